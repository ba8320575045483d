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
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

// Every control reaches on_control; the main window is redrawn after any of them.
void on_panel_control(int id) {
  on_control(id);
  glutPostWindowRedisplay(g_main_window);
}

void draw_panel_frame() {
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

// The routing the backend's InstallFuncs would do, minus its takeover of reshape and keyboard.
void route_input_through_panel() {
  glutReshapeFunc(on_panel_reshape);
  glutKeyboardFunc(on_panel_keyboard);
  glutKeyboardUpFunc(ImGui_ImplGLUT_KeyboardUpFunc);
  glutSpecialFunc(ImGui_ImplGLUT_SpecialFunc);
  glutSpecialUpFunc(ImGui_ImplGLUT_SpecialUpFunc);
  // Over the strips the pointer works the controls; over the 3D view ImGui finds nothing there.
  glutMouseFunc(ImGui_ImplGLUT_MouseFunc);
  glutMotionFunc(ImGui_ImplGLUT_MotionFunc);
  glutPassiveMotionFunc(ImGui_ImplGLUT_MotionFunc);
  glutMouseWheelFunc(ImGui_ImplGLUT_MouseWheelFunc);
}

}  // namespace

void on_panel_keyboard(unsigned char key, int x, int y) {
  const bool field_has_focus = ImGui::GetIO().WantCaptureKeyboard;
  ImGui_ImplGLUT_KeyboardFunc(key, x, y);
  if (!field_has_focus) on_keyboard(key, x, y);
}

void build_control_panel() {
  glutIdleFunc(on_idle);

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
}
