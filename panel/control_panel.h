// The control panel in the main window: Dear ImGui on its GLUT and OpenGL2 backends, the two
// strips drawn over the 3D view each frame, and the input routing between the panel and the view.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "commands/session.h"
#include "panel/ap_spinner.h"
#include "panel/control_strips.h"
#include "panel/camera_mouse.h"
#include "panel/dispatch.h"
#include "panel/editor.h"
#include "panel/input_queue.h"
#include "panel/panel_fields.h"
#include "panel/restore_dialog.h"
#include "view/view_state.h"

struct MainWindow;

// The panel's own state, one for the window: the strips and what they are bound to, the dispatch
// their controls call, and the input held for the panel's next frame.
class ControlPanel {
 public:
  ControlPanel(Session& session, PanelFields& fields, ViewState& view)
      : ap_spinner(&view.selected_ap),
        dispatch(session, fields, view, ap_spinner),
        editor(session, fields, view, dispatch),
        camera_mouse(view),
        strips(fields, view, ap_spinner, editor) {
    dispatch.sync_left_strip = [this] { sync_left_strip(strips); };
    dispatch.editor = &editor;
    dispatch.network_followed = [this](const CommandOutcome& outcome) { editor.follow_network(outcome); };
    strips.long_work = &dispatch.long_work();
    strips.network = &session.network;
  }
  ~ControlPanel();
  ControlPanel(const ControlPanel&) = delete;
  ControlPanel& operator=(const ControlPanel&) = delete;

  IntSpinner ap_spinner;  // bound to the view's selected access point
  ControlDispatch dispatch;
  Editor editor;
  CameraMouse camera_mouse;
  Strips strips;
  InputQueue input;
  // ImGui shows what an input did in the frames after the one that took it (hover, a released
  // button, a popup); after its last input the panel asks for this many more.
  int settle_frames = 0;
  // The question about the last session, while it waits for its answer.
  std::optional<RestoreQuestion> restore_question;
  // Asks it, in the next frames.
  void ask(RestoreQuestion question);
  // The window it is attached to, redrawn after each control; none before it is attached.
  MainWindow* window = nullptr;

  // Every control's callback: the dispatch's table runs it (the editing buttons on the editor).
  void on_control(int id) { dispatch.on_control(id); }
  // A key no field took: Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, the rest go to the editor;
  // true when the key was used.
  bool on_view_key(unsigned char key, bool shift);
  // Mouse input over the view: the camera's buttons and wheel, the editor's left button.
  void on_view_pointer(const ViewPointerEvent& event);

  // Hands the panel's next frame what the window's input callbacks queued since the last one;
  // call before each ImGui frame starts. A key no field wants goes to the view as well.
  void feed_queued_input();
  // Once the frame has started (ImGui::NewFrame), when ImGui knows whether the pointer is over
  // a strip: the pointer input just fed goes to the view unless the panel wants it. The release
  // of a button the view heard pressed goes to the view wherever it happens, so the view hears
  // the end of a drag that left it.
  void offer_pointer_input();
  // Whether the panel needs more frames: input still queued, the few frames ImGui takes to show
  // what the last input did, a field being edited (its cursor blinks) or a control being held.
  bool wants_frames() const;

 private:
  std::vector<ViewPointerEvent> fed_pointer_;  // since the last feed, not yet offered
  std::array<bool, 3> view_holds_{};           // buttons the view heard pressed and not released
  bool view_has_pointer_ = false;              // the last pointer input went to the view
};

// Starts ImGui, routes the window's input through the panel (every input asks for a frame), ends
// the program on Quit, and adds the strips to every frame with the frames they need after input.
// Call once, after the main window exists and its callbacks are registered.
void build_control_panel(ControlPanel& panel, MainWindow& window);
// The part of that which needs no ImGui backend: the panel the keyboard callback serves, its
// dispatch's clock and Quit. The headless tests attach a panel this way.
void attach_control_panel(ControlPanel& panel, MainWindow& window);

// The main window's keyboard callback once the panel exists: while a field has keyboard focus
// the key goes to the field only; otherwise it also goes to on_keyboard.
void on_panel_keyboard(unsigned char key, int x, int y);
// Its special-key callback, the same way: while no field has keyboard focus the key also goes to
// on_special_key (Home is Reset View).
void on_panel_special_key(int key, int x, int y);
