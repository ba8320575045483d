// The main window: what its GLUT callbacks work on, the frame they draw (the status message or,
// through the camera, the scene; then whatever overlay the panel registered; then the buffer
// swap) and how the program ends. Frames are paced: at most 60 a second, and none while nothing
// can change (view/frame_pacing.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/network.h"
#include "view/camera.h"
#include "view/coverage_drawing.h"
#include "view/floor_image_drawing.h"
#include "view/frame_pacing.h"
#include "view/pointer_event.h"
#include "view/static_layer.h"
#include "view/survey_drawing.h"
#include "view/view_state.h"

// Everything the window's callbacks reach: the network and view state it shows (the program's
// own, handed in), and the window's frame loop state, which lives here.
struct MainWindow {
  MainWindow(const Network& network, ViewState& view, const SceneModels& models)
      : network(network), view(view), models(models) {}
  // The callbacks stop serving a window that is gone (a timer may still fire after it).
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  const Network& network;
  ViewState& view;
  const SceneModels& models;
  CoverageDrawing coverage;
  SurveyDrawing survey;
  FloorImageDrawing floor_images;
  // The scene's unchanging part between frames (view/static_layer.h).
  StaticLayer layer;

  int id = 0;  // GLUT's number for the window; 0 before it exists
  std::function<int32_t()> clock = elapsed_ms;
  // Drawn after the view and before the swap, over it (the control panel's strips).
  std::function<void()> overlay;
  // Asked after every frame whether the overlay needs more frames (input queued or settling).
  std::function<bool()> demand;
  // Mouse input over the view that the panel did not want (the editor and the camera's mouse).
  std::function<void(const ViewPointerEvent&)> on_pointer;
  // A key no field took, before the window's own keys: true when it was used (the editor's Escape
  // clears a selection before a second one ends the program). `shift` tells Ctrl+Shift+Z from
  // Ctrl+Z, which GLUT delivers as one character.
  std::function<bool(unsigned char key, bool shift)> on_key;
  // The rate the map's legend gives each floor's share served at (the Planning tab's target rate);
  // none without a panel, or while the target is a signal.
  std::function<std::optional<float>()> legend_rate;
  // Run after every frame is drawn and shown (the autosave notices a change there).
  std::function<void()> after_frame;
  // Set when the program is to end; main returns it once the event loop has stopped.
  std::optional<int> exit_status;

  FramePacer pacer;
  // GLUT cannot cancel a timer: each one carries a number, and only the newest one counts.
  int frame_timer = 0;
  std::optional<double> frame_due;
};

// The window the GLUT callbacks below work on, until another is attached.
void attach_main_window(MainWindow& window);

void on_reshape(int width, int height);
// Draws a frame, then asks for the next one when the frame shows something that moves by itself.
void on_display();
// What a due frame's timer does: make the main window current (a panel may have left another
// one current) and post its redisplay.
void on_frame_due();
// Input or a change wants the window redrawn: a frame at the next free slot, at once when the last
// frame is more than a period ago. Never waits in the caller.
void request_frame();
// When the next frame is due, in the window clock's time, or none while it waits for input.
std::optional<double> pending_frame_time();
// A key for the view, Shift held or not: on_key first; then Escape ends the program with status
// 0, and other keys only ask for a redraw.
void on_view_key(unsigned char key, bool shift);
// GLUT's keyboard callback before the panel takes the keyboard: on_view_key without Shift.
void on_keyboard(unsigned char key, int x, int y);
// GLUT's special keys: Home is Reset View (the camera in use back to its start); others do nothing.
void on_special_key(int key, int x, int y);
// Hands a mouse event over the view to the window's on_pointer.
void on_view_pointer(const ViewPointerEvent& event);

// The cell under the pointer over the view, as the frame outlines it; none while the pointer is
// elsewhere or over no shown floor's grid.
std::optional<Cell> pointed_cell(const ViewState& view);

// Stops the event loop; main then runs its end-of-run steps and returns `status`.
void end_program(int status);

// The frame without the overlay and the swap: clear, camera, the status message in place of the
// scene, or the scene through the view's choices (its floor images after the devices, its walls
// last) with its screen labels, the
// map's legend, the walls' key, the readout and the status banner over it.
void draw_view_frame(MainWindow& window);
