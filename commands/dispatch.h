// Command dispatch: the one callback of every panel control. No graphics here, so the batch
// planner runs the same commands without a window.
#pragma once

#include <functional>

void on_control(int id);

// The left strip registers its sync_live here; after a rejected entry the dispatch calls it so
// the fields show the reset values at once.
void set_left_panel_sync(std::function<void()> sync_live);

// The actions behind the ids, each on g_network and the live variables.
void command_add_access_point();
void command_add_card();
void command_toggle_text();
[[noreturn]] void command_quit();
void command_clear();
void command_recalculate();
void command_demo_nodes();
void command_toggle_solid_floors();
void command_export();
void command_import();
void command_result_txt();
