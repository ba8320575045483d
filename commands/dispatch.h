// The panel's dispatch: on_control, the one callback of every panel control. It reads the live
// variables a command needs, runs the command on g_network and applies the outcome: a refused
// entry puts its group's fields back, a status text is posted. No graphics here.
#pragma once

#include <functional>

// Ids without an action (fields, lists, the spinner, the view controls, any other number) do
// nothing; ID_QUIT ends the program with status 1.
void on_control(int id);

// The left strip registers its sync_live here; after a refused entry the dispatch calls it so
// the fields show the reset values at once.
void set_left_panel_sync(std::function<void()> sync_live);
