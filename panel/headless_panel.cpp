// Headless strips: an ImGui context with a built font atlas and fixed frame time; input goes in
// through ImGuiIO the way the GLUT backend puts it there.
#include "panel/headless_panel.h"

#include <imgui.h>
#include <backends/imgui_impl_glut.h>  // the backend's key map, so keys mean what they mean in the program

#include <stdexcept>

#include "view/view_state.h"

namespace {
constexpr int kDragSteps = 8;
}  // namespace

HeadlessPanel::HeadlessPanel(ControlPanel& panel) : panel_(panel) {
  ImGui::CreateContext();
  configure_panel_context();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(kWindowWidth), static_cast<float>(kWindowHeight));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui_ImplGLUT_Init();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  io.MousePos = ImVec2(-1.0f, -1.0f);
}

HeadlessPanel::~HeadlessPanel() {
  ImGui_ImplGLUT_Shutdown();
  ImGui::DestroyContext();
}

// Queued input reaches headless frames too.
void HeadlessPanel::frame(const ControlCallback& on_control) {
  panel_.feed_queued_input();
  ImGui::NewFrame();
  panel_.offer_pointer_input();
  draw_control_strips(panel_.strips, on_control);
  if (panel_.restore_question && draw_restore_dialog(*panel_.restore_question)) panel_.restore_question.reset();
  ImGui::Render();
}

ControlCallback HeadlessPanel::dispatching() {
  return [this](int id) { panel_.on_control(id); };
}

void HeadlessPanel::move_to(float x, float y) { ImGui::GetIO().MousePos = ImVec2(x, y); }

void HeadlessPanel::set_button(bool down) { ImGui::GetIO().MouseDown[0] = down; }

void HeadlessPanel::click(const std::string& key, const ControlCallback& on_control) {
  const ControlRect r = rect(key);
  move_to(r.centre_x(), r.centre_y());
  frame(on_control);
  set_button(true);
  frame(on_control);
  set_button(false);
  frame(on_control);
}

void HeadlessPanel::drag(const std::string& key, float dx, float dy, const ControlCallback& on_control) {
  const ControlRect r = rect(key);
  move_to(r.centre_x(), r.centre_y());
  frame(on_control);
  set_button(true);
  frame(on_control);
  for (int step = 1; step <= kDragSteps; ++step) {
    move_to(r.centre_x() + dx * step / kDragSteps, r.centre_y() + dy * step / kDragSteps);
    frame(on_control);
  }
  set_button(false);
  frame(on_control);
}

// Characters and keys go in as the backend's keyboard callbacks put them, without asking GLUT
// for the modifiers, so no GLUT is needed here.
void HeadlessPanel::type(const std::string& text, const ControlCallback& on_control) {
  for (const char c : text) {
    ImGui::GetIO().AddInputCharacter(static_cast<unsigned char>(c));
    frame(on_control);
  }
}

void HeadlessPanel::press_key(unsigned char key, const ControlCallback& on_control) {
  ImGuiIO& io = ImGui::GetIO();
  io.KeysDown[key] = true;
  frame(on_control);
  io.KeysDown[key] = false;
  frame(on_control);
}

ControlRect HeadlessPanel::rect(const std::string& key) const {
  const auto found = control_rects().find(key);
  if (found == control_rects().end()) throw std::out_of_range("no control drawn as \"" + key + "\"");
  return found->second;
}
