// The start-up steps main runs in order, each a named function.
#pragma once

#include <array>

void seed_random();
// Centres the window on the screen; a smaller screen gives a negative position, used as it is.
std::array<int, 2> centred_window_position(int screen_width, int screen_height);
void open_main_window();
// Reads "antenna" and "wrt54g1" from the working directory and scales them; a missing file ends
// the program (the window is already open then).
void load_models();
void register_window_callbacks();
