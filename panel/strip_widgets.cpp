// The strips' shared widgets on Dear ImGui. The protocol list is ImGui's combo written out
// (BeginCombo and one Selectable per item, each under its index's id, as Combo makes them), so its
// items can be noted for scripted clicks.
#include "panel/strip_widgets.h"

#include <imgui.h>

#include <string>

#include "panel/control_rects.h"
#include "panel/framed_group.h"

namespace {

constexpr const char* kProtocolItems[] = {"a", "b", "g"};
constexpr int kProtocolCount = 3;

}  // namespace

void strip_button(const char* label, int id, const ControlCallback& on_control) {
  const bool pressed = ImGui::Button(label, ImVec2(width_to_content_edge(), 0.0f));
  note_control_rect(label);
  if (pressed) on_control(id);
}

void protocol_list(const char* group, int32_t* live, int id, const ControlCallback& on_control) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Protocol");
  ImGui::SameLine(kLabelColumn);
  ImGui::PushID(group);
  const std::string key = std::string(group) + "/Protocol";
  const int index = *live - 1;
  const char* shown = index >= 0 && index < kProtocolCount ? kProtocolItems[index] : nullptr;
  ImGui::SetNextItemWidth(width_to_content_edge());
  int chosen = -1;
  if (ImGui::BeginCombo("##protocol", shown)) {
    for (int i = 0; i < kProtocolCount; ++i) {
      ImGui::PushID(i);
      if (ImGui::Selectable(kProtocolItems[i], i == index)) chosen = i;
      if (i == index) ImGui::SetItemDefaultFocus();
      note_control_rect(key + "/" + kProtocolItems[i]);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
  note_control_rect(key);
  if (chosen >= 0) {
    *live = chosen + 1;
    on_control(id);
  }
}
