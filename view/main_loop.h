// The main window's GLUT callbacks and the frame they draw: the status message or, through the
// camera, the scene; then whatever overlay the panel registered; then the buffer swap. Frames are
// paced: at most 60 a second, and none while nothing can change (view/frame_pacing.h).
#pragma once

#include <functional>
#include <optional>

void on_reshape(int width, int height);
// Draws a frame, then asks for the next one when the frame shows something that moves by itself.
void on_display();
// What a due frame's timer does: make the main window current (a panel may have left another
// one current) and post its redisplay.
void on_frame_due();
// Input or a change wants the window redrawn: a frame at the next free slot, at once when the last
// frame is more than a period ago. Never waits in the caller.
void request_frame();
// When the next frame is due, in elapsed_ms() time, or none while the window waits for input.
std::optional<double> pending_frame_time();
void on_keyboard(unsigned char key, int x, int y);
// Mouse buttons and motion over the 3D view do nothing.
void on_mouse_ignored(int button, int state, int x, int y);
void on_motion_ignored(int x, int y);

// The frame without the overlay and the swap: clear, camera, status message or scene.
void draw_view_frame();
// Drawn after the view and before the swap, over it (the control panel's strips).
void set_frame_overlay(std::function<void()> overlay);
// Asked after every frame whether the overlay needs more frames (input queued or settling).
void set_frame_demand(std::function<bool()> demand);
