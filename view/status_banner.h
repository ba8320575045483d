// "Messages over the view": the status message as a banner across the top of the 3D view, the
// scene still drawn under the rest of it. In the panel's colours (ImGui's light style): its text
// colour on its window colour, red for a refused entry or a file that could not be read or
// written. Long messages break into lines, as the message in place of the view does.
#pragma once

#include <string>
#include <vector>

#include "view/view_state.h"

// In GL's window pixels, from the bottom left: from the left strip to the window's right edge,
// down from its top.
struct BannerPlace {
  int left;
  int bottom;
  int width;
  int height;
};
BannerPlace status_banner_place(int lines, int viewport_width, int viewport_height);
// The message in lines of the 8 x 13 bitmap font that fit across the banner.
std::vector<std::string> status_banner_lines(const std::string& text, int viewport_width);

// Over whatever is drawn, in window pixels of the current viewport; leaves the state it found.
void draw_status_banner(const StatusMessage& status);
