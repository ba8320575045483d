// Whole-number field and spinner on Dear ImGui's InputText and arrow buttons.
#include "panel/int_field.h"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "panel/control_rects.h"

namespace {

// "-2147483648" and a spare digit, so an overlong entry still saturates.
constexpr int kFieldChars = 13;

int whole_number_filter(ImGuiInputTextCallbackData* data) {
  const ImWchar c = data->EventChar;
  return (c >= '0' && c <= '9') || c == '-' ? 0 : 1;
}

}  // namespace

int32_t parse_whole_number(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool int_field(const char* id, int32_t* value, float width) {
  char text[kFieldChars];
  std::snprintf(text, sizeof text, "%d", *value);
  ImGui::SetNextItemWidth(width);
  if (!ImGui::InputText(id, text, sizeof text, ImGuiInputTextFlags_CallbackCharFilter, whole_number_filter)) {
    return false;
  }
  const int32_t parsed = parse_whole_number(text);
  if (parsed == *value) return false;
  *value = parsed;
  return true;
}

bool int_spinner(const char* id, IntSpinner& spinner, float width) {
  int32_t* live = spinner.live();
  const int32_t before = *live;
  const float arrow = ImGui::GetFrameHeight();
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  ImGui::PushID(id);
  int32_t typed = *live;
  if (int_field("##value", &typed, width - 2.0f * (arrow + spacing))) *live = spinner.clamp(typed);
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
