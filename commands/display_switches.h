// The display switches the "Toggle Text", "Solid Floors?" and "Toggle Map" buttons flip and the
// scene reads.
// Plain flags, so the scene depends on nothing above it.
#pragma once

extern bool g_show_text;     // draw the labels of access points and cards
extern bool g_solid_floors;  // draw the floors as filled slabs under blue grids
extern bool g_show_map;      // colour the floors' cells by the coverage map, with its legend
