// The control panel's two strips, drawn every frame inside the main window over the 3D view:
// the left one (network editing, files, commands) and the bottom one (camera). Dear ImGui only;
// the program and the headless layout draw the same strips.
#pragma once

#include <functional>

#include "core/network.h"
#include "panel/ap_spinner.h"
#include "panel/panel_fields.h"
#include "panel/strip_layout.h"
#include "view/view_state.h"

using ControlCallback = std::function<void(int id)>;

// What the strips show and write (the program's live variables, camera, switches and the
// spinner bound to the selection), and the one thing they keep between frames themselves.
class Editor;
class LongWork;

struct Strips {
  Strips(PanelFields& fields, ViewState& view, IntSpinner& ap_spinner, Editor& editor)
      : fields(fields), view(view), ap_spinner(ap_spinner), editor(editor) {}
  PanelFields& fields;
  ViewState& view;
  IntSpinner& ap_spinner;
  Editor& editor;
  // The work running off the window's thread, which takes the Planning tab's place; none in a
  // strip that runs none.
  const LongWork* long_work = nullptr;
  // The network whose radio model the Model tab shows; none shows the default.
  const Network* network = nullptr;
  bool left_sync_pending = false;  // a field being edited drops its text in the next frame
  StripLayout layout;
};


// Settings both the program and the headless layout use: no ini or log file, light colours,
// opaque square strips.
void configure_panel_context();
// Between ImGui::NewFrame and ImGui::Render. Every control passes its id to on_control after it
// wrote its live variable (buttons when pressed).
void draw_control_strips(Strips& strips, const ControlCallback& on_control);
// The left strip's sync_live: from the next frame its fields show their live variables, even the
// one being edited. Safe to call with no ImGui context.
void sync_left_strip(Strips& strips);
