// The spinner on Dear ImGui's InputText and arrow buttons.
#include "panel/int_field.h"

#include <imgui.h>

#include <string>

#include "panel/control_rects.h"

bool int_spinner(const char* id, IntSpinner& spinner, float width, UnreadableTexts& unreadable) {
  int32_t* live = spinner.live();
  const int32_t before = *live;
  const float arrow = ImGui::GetFrameHeight();
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  ImGui::PushID(id);
  int32_t typed = *live;
  if (whole_number_field("##value", &typed, width - 2.0f * (arrow + spacing), unreadable, id)) {
    *live = spinner.clamp(typed);
  }
  ImGui::PopID();
  note_control_rect(id);
  ImGui::PushID(id);
  // Held arrows repeat; the limits keep the value inside the range at both ends.
  ImGui::PushButtonRepeat(true);
  ImGui::SameLine(0.0f, spacing);
  if (ImGui::ArrowButton("##down", ImGuiDir_Down)) *live = spinner.clamp(*live - 1);
  note_control_rect(std::string(id) + "/down");
  ImGui::SameLine(0.0f, spacing);
  if (ImGui::ArrowButton("##up", ImGuiDir_Up)) *live = spinner.clamp(*live + 1);
  note_control_rect(std::string(id) + "/up");
  ImGui::PopButtonRepeat();
  ImGui::PopID();
  return *live != before;
}
