// The display switches the "Toggle Text" and "Solid Floors?" buttons flip and the scene reads.
// Plain flags, so the scene depends on nothing above it.
#pragma once

extern bool g_show_text;     // draw the labels of access points and cards
extern bool g_solid_floors;  // draw the floors as filled slabs under blue grids
