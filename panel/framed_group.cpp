// Framed groups: an ImGui group, indented, with a rectangle drawn round it when it ends.
#include "panel/framed_group.h"

#include <imgui.h>

#include <vector>

#include "panel/strip_layout.h"

namespace {

// Groups are drawn inside the strips only, which always have their layout.
std::vector<StripLayout::OpenGroup>& open_groups() { return current_strip_layout()->open_groups; }

}  // namespace

void begin_framed_group(const char* title, float width) {
  ImGui::BeginGroup();
  open_groups().push_back({ImGui::GetCursorScreenPos(), width});
  ImGui::Dummy(ImVec2(width, kGroupPadding - ImGui::GetStyle().ItemSpacing.y));
  ImGui::Indent(kGroupPadding);
  if (title[0] != '\0') ImGui::TextUnformatted(title);
}

float width_to_content_edge() {
  const StripLayout* const layout = current_strip_layout();
  if (layout == nullptr || layout->open_groups.empty()) return ImGui::GetContentRegionAvail().x;
  const StripLayout::OpenGroup& group = layout->open_groups.back();
  return group.start.x + group.width - kGroupPadding - ImGui::GetCursorScreenPos().x;
}

void end_framed_group() {
  const StripLayout::OpenGroup group = open_groups().back();
  open_groups().pop_back();
  ImGui::Unindent(kGroupPadding);
  ImGui::Dummy(ImVec2(group.width, kGroupPadding - ImGui::GetStyle().ItemSpacing.y));
  ImGui::EndGroup();
  const ImVec2 max(group.start.x + group.width, ImGui::GetItemRectMax().y);
  ImGui::GetWindowDrawList()->AddRect(group.start, max, ImGui::GetColorU32(ImGuiCol_Border), 3.0f);
}
