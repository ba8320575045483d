// Framed groups: an ImGui group, indented, with a rectangle drawn round it when it ends.
#include "panel/framed_group.h"

#include <imgui.h>

#include <vector>

namespace {

// Open groups form a stack: begin pushes the frame's top-left corner and width,
// width_to_content_edge measures against the innermost entry, and end pops it to draw the border.
// An end without its begin would read an empty stack.
struct OpenGroup {
  ImVec2 start;
  float width;
};

std::vector<OpenGroup> g_open_groups;

}  // namespace

void begin_framed_group(const char* title, float width) {
  ImGui::BeginGroup();
  g_open_groups.push_back({ImGui::GetCursorScreenPos(), width});
  // ImGui adds ItemSpacing.y below the dummy, so taking it off here leaves kGroupPadding in total:
  // with a spacing of 4, the dummy is 2 high.
  ImGui::Dummy(ImVec2(width, kGroupPadding - ImGui::GetStyle().ItemSpacing.y));
  ImGui::Indent(kGroupPadding);
  if (title[0] != '\0') ImGui::TextUnformatted(title);
}

float width_to_content_edge() {
  if (g_open_groups.empty()) return ImGui::GetContentRegionAvail().x;
  const OpenGroup& group = g_open_groups.back();
  return group.start.x + group.width - kGroupPadding - ImGui::GetCursorScreenPos().x;
}

void end_framed_group() {
  const OpenGroup group = g_open_groups.back();
  g_open_groups.pop_back();
  ImGui::Unindent(kGroupPadding);
  ImGui::Dummy(ImVec2(group.width, kGroupPadding - ImGui::GetStyle().ItemSpacing.y));
  ImGui::EndGroup();
  // The height is known only after EndGroup, when the last item's rectangle spans the whole group.
  const ImVec2 max(group.start.x + group.width, ImGui::GetItemRectMax().y);
  ImGui::GetWindowDrawList()->AddRect(group.start, max, ImGui::GetColorU32(ImGuiCol_Border), 3.0f);
}
