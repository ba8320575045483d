// The main window's GLUT callbacks and the frame they draw: the status message or, through the
// camera, the scene; then whatever overlay the panel registered; then the buffer swap.
#pragma once

#include <functional>

void on_reshape(int width, int height);
void on_display();
void on_idle();
void on_keyboard(unsigned char key, int x, int y);
// Mouse buttons and motion over the 3D view do nothing.
void on_mouse_ignored(int button, int state, int x, int y);
void on_motion_ignored(int x, int y);

// The frame without the overlay and the swap: clear, camera, status message or scene.
void draw_view_frame();
// Drawn after the view and before the swap, over it (the control panel's strips).
void set_frame_overlay(std::function<void()> overlay);
