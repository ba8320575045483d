// Platform glue of the panel: ImGui's GLUT and OpenGL2 backends, the forwarding GLUT callbacks
// and the per-frame overlay. The layout itself is in control_strips.cpp.
#include "panel/control_panel.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>

#include "panel/control_ids.h"
#include "view/glut_targets.h"
#include "view/main_loop.h"

namespace {

constexpr int kSettleFrames = 3;
// GLUT hands Ctrl and a letter over as the letter's control character.
constexpr unsigned char kCtrlY = 25;
constexpr unsigned char kCtrlZ = 26;

void queue_input(const InputEvent& event) {
  ControlPanel* const panel = g_glut_targets.panel;
  if (panel == nullptr) return;
  panel->input.push(event);
  request_frame();
}

void draw_panel_frame(ControlPanel& panel) {
  // Every control reaches on_control; the main window is redrawn after any of them.
  const auto on_panel_control = [&panel](int id) {
    panel.on_control(id);
    glutPostWindowRedisplay(panel.window->id);
  };
  panel.feed_queued_input();
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplGLUT_NewFrame();  // 1.86's GLUT backend also starts the ImGui frame
  // Before the strips, so they show what it left. Its status is posted after this frame's view
  // was drawn, and no input asks for the next one, so the frame that shows it is asked for here.
  if (panel.dispatch.finish_long_work()) request_frame();
  panel.offer_pointer_input();
  draw_control_strips(panel.strips, on_panel_control);
  if (panel.restore_question && draw_restore_dialog(*panel.restore_question)) {
    panel.restore_question.reset();
    glutPostWindowRedisplay(panel.window->id);
  }
  ImGui::Render();
  // The models leave object-linear texture generation on, which would scramble the font atlas
  // coordinates; the enables are put back so the scene keeps the state it left itself.
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_TEXTURE_GEN_S);
  glDisable(GL_TEXTURE_GEN_T);
  ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
  glPopAttrib();
}

void on_panel_reshape(int width, int height) {
  ImGui_ImplGLUT_ReshapeFunc(width, height);
  on_reshape(width, height);
}

InputEvent with_modifiers(InputEvent event) {
  const int mods = glutGetModifiers();  // only valid inside an input callback
  event.ctrl = (mods & GLUT_ACTIVE_CTRL) != 0;
  event.shift = (mods & GLUT_ACTIVE_SHIFT) != 0;
  event.alt = (mods & GLUT_ACTIVE_ALT) != 0;
  return event;
}

void on_panel_keyboard_up(unsigned char key, int /*x*/, int /*y*/) {
  queue_input(with_modifiers({.kind = InputEvent::Kind::kKey, .code = key, .down = false}));
}


void on_panel_special_up(int key, int /*x*/, int /*y*/) {
  queue_input(with_modifiers({.kind = InputEvent::Kind::kSpecialKey, .code = key, .down = false}));
}

void on_panel_mouse(int glut_button, int state, int x, int y) {
  int button = -1;
  if (glut_button == GLUT_LEFT_BUTTON) button = 0;
  if (glut_button == GLUT_RIGHT_BUTTON) button = 1;
  if (glut_button == GLUT_MIDDLE_BUTTON) button = 2;
  if (button == -1) {
    queue_input({.kind = InputEvent::Kind::kMove, .x = x, .y = y});
    return;
  }
  queue_input({.kind = InputEvent::Kind::kButton, .x = x, .y = y, .code = button, .down = state == GLUT_DOWN});
}

void on_panel_motion(int x, int y) { queue_input({.kind = InputEvent::Kind::kMove, .x = x, .y = y}); }

void on_panel_wheel(int /*wheel*/, int direction, int x, int y) {
  queue_input({.kind = InputEvent::Kind::kWheel, .x = x, .y = y, .code = direction});
}

// The routing the backend's InstallFuncs would do, minus its takeover of reshape and keyboard,
// and through the queue, so no press, release or key is lost however long a frame takes.
void route_input_through_panel() {
  glutReshapeFunc(on_panel_reshape);
  glutKeyboardFunc(on_panel_keyboard);
  glutKeyboardUpFunc(on_panel_keyboard_up);
  glutSpecialFunc(on_panel_special_key);
  glutSpecialUpFunc(on_panel_special_up);
  // Over the strips the pointer works the controls; what the panel does not want goes to the view.
  glutMouseFunc(on_panel_mouse);
  glutMotionFunc(on_panel_motion);
  glutPassiveMotionFunc(on_panel_motion);
  glutMouseWheelFunc(on_panel_wheel);
}

}  // namespace

void on_panel_keyboard(unsigned char key, int /*x*/, int /*y*/) {
  const ControlPanel* const panel = g_glut_targets.panel;
  if (panel == nullptr) return;
  InputEvent event = with_modifiers({.kind = InputEvent::Kind::kKey, .code = key, .down = true});
  // With nothing queued ahead of it, the key meets the focus the panel has now; otherwise the
  // view is offered the key when the panel takes it, after the clicks before it.
  if (panel->input.empty()) {
    if (!ImGui::GetIO().WantCaptureKeyboard) on_view_key(key, event.shift);
  } else {
    event.offer_to_view = true;
  }
  queue_input(event);
}

// As a key: Home reaches the view (Reset View) only while no field has the keyboard.
void on_panel_special_key(int key, int x, int y) {
  const ControlPanel* const panel = g_glut_targets.panel;
  if (panel == nullptr) return;
  InputEvent event = with_modifiers({.kind = InputEvent::Kind::kSpecialKey, .code = key, .down = true});
  if (panel->input.empty()) {
    if (!ImGui::GetIO().WantCaptureKeyboard) on_special_key(key, x, y);
  } else {
    event.offer_to_view = true;
  }
  queue_input(event);
}

void ControlPanel::ask(RestoreQuestion question) {
  restore_question = std::move(question);
  settle_frames = kSettleFrames;
}

ControlPanel::~ControlPanel() {
  if (g_glut_targets.panel == this) g_glut_targets.panel = nullptr;
}

void ControlPanel::feed_queued_input() {
  if (!input.empty()) {
    settle_frames = kSettleFrames;
  } else if (settle_frames > 0) {
    --settle_frames;
  }
  fed_pointer_ = input.feed_next_frame([](unsigned char key, bool shift) { ::on_view_key(key, shift); },
                                       [](int key) { on_special_key(key, 0, 0); });
}

void ControlPanel::offer_pointer_input() {
  const bool panel_wants = ImGui::GetIO().WantCaptureMouse;
  for (const ViewPointerEvent& event : fed_pointer_) {
    const bool button = event.kind == ViewPointerEvent::Kind::kButton && event.button >= 0 &&
                        event.button < static_cast<int>(view_holds_.size());
    const bool view_release = button && !event.down && view_holds_[static_cast<size_t>(event.button)];
    if (panel_wants && !view_release) {
      // The pointer went over a strip: the view's outline and readout go.
      if (view_has_pointer_) ::on_view_pointer({.kind = ViewPointerEvent::Kind::kLeave});
      view_has_pointer_ = false;
      continue;
    }
    if (button) view_holds_[static_cast<size_t>(event.button)] = event.down;
    view_has_pointer_ = true;
    ::on_view_pointer(event);
  }
  fed_pointer_.clear();
}

bool ControlPanel::on_view_key(unsigned char key, bool shift) {
  if (key == kCtrlZ) {
    on_control(shift ? ID_REDO : ID_UNDO);
    return true;
  }
  if (key == kCtrlY) {
    on_control(ID_REDO);
    return true;
  }
  return editor.on_key(key);
}

void ControlPanel::on_view_pointer(const ViewPointerEvent& event) {
  if (!camera_mouse.on_pointer(event)) editor.on_pointer(event);
}

bool ControlPanel::wants_frames() const {
  const ImGuiIO& io = ImGui::GetIO();
  return !input.empty() || settle_frames > 0 || io.WantTextInput || ImGui::IsAnyItemActive() ||
         dispatch.long_work().running();
}

void attach_control_panel(ControlPanel& panel, MainWindow& window) {
  g_glut_targets.panel = &panel;
  panel.window = &window;
  window.on_pointer = [&panel](const ViewPointerEvent& event) { panel.on_view_pointer(event); };
  window.on_key = [&panel](unsigned char key, bool shift) { return panel.on_view_key(key, shift); };
  PanelFields& fields = panel.strips.fields;
  // A signal target is no rate for the capacity legend.
  window.legend_rate = [&fields]() -> std::optional<float> {
    if (fields.placement_target == kSignalTargetItem) return std::nullopt;
    return fields.target_rate;
  };
  panel.dispatch.end_program = end_program;
  panel.dispatch.clock = [&window] { return window.clock(); };
  panel.dispatch.follow_network({});
}

void build_control_panel(ControlPanel& panel, MainWindow& window) {
  attach_control_panel(panel, window);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  configure_panel_context();
  ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(kWindowWidth), static_cast<float>(kWindowHeight));
  ImGui_ImplGLUT_Init();
  ImGui_ImplOpenGL2_Init();
  route_input_through_panel();
  panel.dispatch.long_work_off_frame = true;
  // ImGui lays out a tab bar and a popup in the frames after they first show: a few frames at
  // start, with no input to ask for them.
  panel.settle_frames = kSettleFrames;

  window.overlay = [&panel] { draw_panel_frame(panel); };
  window.demand = [&panel] { return panel.wants_frames(); };
}
