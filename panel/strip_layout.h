// What the strips keep from one drawing call to the next besides their live variables: where each
// control was drawn, the framed groups open while a frame is laid out and the rotation being
// dragged. Each panel owns one (Strips::layout); the widgets reach it through the ImGui context
// the strips are drawn in, as ImGui's backends keep their data on it.
#pragma once

#include <imgui.h>

#include <map>
#include <string>
#include <vector>

#include "panel/arcball.h"
#include "panel/control_rects.h"

struct StripLayout {
  struct OpenGroup {
    ImVec2 start;
    float width;
  };

  std::map<std::string, ControlRect> rects;  // by key, from the last frame drawn
  std::vector<OpenGroup> open_groups;        // innermost last
  Arcball arcball;
};

// The current context draws its strips with `layout` from now on (draw_control_strips says so
// each frame).
void use_strip_layout(StripLayout& layout);
// The layout of the current context's strips; none without a context or before it drew any.
StripLayout* current_strip_layout();
