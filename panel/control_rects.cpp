// The table of control rectangles, filled as the strips are drawn, in their layout.
#include "panel/control_rects.h"

#include <imgui.h>

#include "panel/strip_layout.h"

// Files the rectangle of the item ImGui drew last under a key in the current strip layout; with no
// current layout, recording and clearing do nothing and readers get one shared empty map.
void note_control_rect(const std::string& key) {
  StripLayout* const layout = current_strip_layout();
  if (layout == nullptr) return;
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  // A key noted again overwrites its earlier rectangle.
  layout->rects[key] = ControlRect{min.x, min.y, max.x, max.y};
}

const std::map<std::string, ControlRect>& control_rects() {
  static const std::map<std::string, ControlRect> none;
  const StripLayout* const layout = current_strip_layout();
  return layout == nullptr ? none : layout->rects;
}

void clear_control_rects() {
  if (StripLayout* const layout = current_strip_layout()) layout->rects.clear();
}
