// Platform glue of the panel: ImGui's GLUT and OpenGL2 backends, the forwarding GLUT callbacks
// and the per-frame overlay. The layout itself is in control_strips.cpp.
#include "panel/control_panel.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <backends/imgui_impl_glut.h>
#include <backends/imgui_impl_opengl2.h>

#include "commands/dispatch.h"
#include "panel/ap_spinner.h"
#include "panel/control_strips.h"
#include "panel/input_queue.h"
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

// ImGui shows what an input did in the frames after the one that took it (hover, a released
// button, a popup); the panel asks for this many more frames after its last input.
constexpr int kSettleFrames = 3;

int g_settle_frames = 0;

// Every control reaches on_control; the main window is redrawn after any of them.
void on_panel_control(int id) {
  on_control(id);
  glutPostWindowRedisplay(g_main_window);
}

void offer_key_to_view(unsigned char key) { on_keyboard(key, 0, 0); }

void queue_input(const InputEvent& event) {
  g_input_queue.push(event);
  request_frame();
}

void draw_panel_frame() {
  feed_queued_input();
  ImGui_ImplOpenGL2_NewFrame();
  ImGui_ImplGLUT_NewFrame();  // 1.86's GLUT backend also starts the ImGui frame
  draw_control_strips(on_panel_control);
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

void on_panel_special(int key, int /*x*/, int /*y*/) {
  queue_input(with_modifiers({.kind = InputEvent::Kind::kSpecialKey, .code = key, .down = true}));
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
  glutSpecialFunc(on_panel_special);
  glutSpecialUpFunc(on_panel_special_up);
  // Over the strips the pointer works the controls; over the 3D view ImGui finds nothing there.
  glutMouseFunc(on_panel_mouse);
  glutMotionFunc(on_panel_motion);
  glutPassiveMotionFunc(on_panel_motion);
  glutMouseWheelFunc(on_panel_wheel);
}

}  // namespace

void on_panel_keyboard(unsigned char key, int x, int y) {
  InputEvent event = with_modifiers({.kind = InputEvent::Kind::kKey, .code = key, .down = true});
  // With nothing queued ahead of it, the key meets the focus the panel has now; otherwise the
  // view is offered the key when the panel takes it, after the clicks before it.
  if (g_input_queue.empty()) {
    if (!ImGui::GetIO().WantCaptureKeyboard) on_keyboard(key, x, y);
  } else {
    event.offer_to_view = true;
  }
  queue_input(event);
}

void feed_queued_input() {
  if (!g_input_queue.empty()) {
    g_settle_frames = kSettleFrames;
  } else if (g_settle_frames > 0) {
    --g_settle_frames;
  }
  g_input_queue.feed_next_frame(offer_key_to_view);
}

bool panel_wants_frames() {
  const ImGuiIO& io = ImGui::GetIO();
  return !g_input_queue.empty() || g_settle_frames > 0 || io.WantTextInput || ImGui::IsAnyItemActive();
}

void build_control_panel() {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  configure_panel_context();
  ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(kWindowWidth), static_cast<float>(kWindowHeight));
  ImGui_ImplGLUT_Init();
  ImGui_ImplOpenGL2_Init();
  route_input_through_panel();

  register_ap_range_listener();
  g_ap_spinner.set_int_limits(0, 0);
  set_left_panel_sync(sync_left_strip);

  set_frame_overlay(draw_panel_frame);
  set_frame_demand(panel_wants_frames);
}
