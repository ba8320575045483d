// Where each control of the strips was drawn in the last frame, in window pixels, by a key (its
// label, or "group/label" where a label repeats). Scripted clicks in tests and tools use it.
#pragma once

#include <map>
#include <string>

struct ControlRect {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  float centre_x() const { return (x0 + x1) / 2.0f; }
  float centre_y() const { return (y0 + y1) / 2.0f; }
};

// The table is the current ImGui context's strips' (panel/strip_layout.h).
// Records the last ImGui item under key; needs a current ImGui frame.
void note_control_rect(const std::string& key);
// Called as the strips start a frame, so controls not drawn (a collapsed group's) drop out.
void clear_control_rects();
// Empty without a context or before its strips were drawn.
const std::map<std::string, ControlRect>& control_rects();
