// The control panel in the main window: Dear ImGui on its GLUT and OpenGL2 backends, the two
// strips drawn over the 3D view each frame, and the input routing between the panel and the view.
#pragma once

// Starts ImGui, routes the window's input through the panel (every input asks for a frame), sets
// the "Access Point" range listener and the left strip's sync, and adds the strips to every frame,
// with the frames they need after input.
// Call once, after the main window exists and its callbacks are registered.
void build_control_panel();

// The main window's keyboard callback once the panel exists: while a field has keyboard focus
// the key goes to the field only; otherwise it also goes to on_keyboard.
void on_panel_keyboard(unsigned char key, int x, int y);

// Hands the panel's next frame what the window's input callbacks queued since the last one;
// call before each ImGui frame starts.
void feed_queued_input();

// Whether the panel needs more frames: input still queued, the few frames ImGui takes to show
// what the last input did, a field being edited (its cursor blinks) or a control being held.
bool panel_wants_frames();
