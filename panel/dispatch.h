// Command dispatch: the one callback of every panel control. No graphics here, so the batch
// planner runs the same commands without a window.
#pragma once

#include <functional>

extern bool g_show_text;
extern bool g_solid_floors;

void on_control(int id);

// The left strip registers its sync_live here; after a rejected entry the dispatch calls it so
// the fields show the reset values at once.
void set_left_panel_sync(std::function<void()> sync_live);
