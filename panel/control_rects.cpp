// The table of control rectangles, filled as the strips are drawn.
#include "panel/control_rects.h"

#include <imgui.h>

namespace {
std::map<std::string, ControlRect> g_rects;
}  // namespace

void note_control_rect(const std::string& key) {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  g_rects[key] = ControlRect{min.x, min.y, max.x, max.y};
}

const std::map<std::string, ControlRect>& control_rects() { return g_rects; }

void clear_control_rects() { g_rects.clear(); }
