// The restore dialog: a modal popup, so nothing else of the panel or the view takes input until
// it is answered.
#include "panel/restore_dialog.h"

#include <imgui.h>

#include "panel/control_rects.h"

namespace {

// Meant to be called every frame while the question stands: it opens its own popup, shows the
// question's text and runs at most one of the two callbacks, then closes the popup and returns
// true. Nothing here remembers the answer, so the caller has to stop calling once it gets true; a
// further call would find the popup closed and open it again.
constexpr const char* kTitle = "Last session";
constexpr float kTextWidth = 460.0f;
constexpr float kButtonWidth = 120.0f;

}  // namespace

bool draw_restore_dialog(const RestoreQuestion& question) {
  if (!ImGui::IsPopupOpen(kTitle)) ImGui::OpenPopup(kTitle);
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  // Set every frame with a pivot of one half, so the popup stays centred as its height follows the
  // text.
  ImGui::SetNextWindowPos(ImVec2(display.x / 2.0f, display.y / 2.0f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  bool answered = false;
  if (ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove)) {
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + kTextWidth);
    ImGui::TextUnformatted(question.text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    if (question.can_restore) {
      const bool restore = ImGui::Button("Restore", ImVec2(kButtonWidth, 0.0f));
      note_control_rect("Restore");
      ImGui::SameLine();
      if (restore) {
        question.restore();
        answered = true;
      }
    }
    const bool start_empty = ImGui::Button("Start empty", ImVec2(kButtonWidth, 0.0f));
    note_control_rect("Start empty");
    if (start_empty && !answered) {
      question.start_empty();
      answered = true;
    }
    if (answered) ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
  }
  return answered;
}
