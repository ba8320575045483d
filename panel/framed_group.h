// A framed group of controls with an optional title: the strips' embossed panels on Dear ImGui.
// Begin and end in pairs inside an ImGui window.
#pragma once

// Space between the frame and the controls inside it.
inline constexpr float kGroupPadding = 6.0f;

// width is the frame's outer width.
void begin_framed_group(const char* title, float width);
void end_framed_group();
// The width from the cursor to where controls end: the inner edge of the innermost open group,
// or the window's content edge outside groups.
float width_to_content_edge();
