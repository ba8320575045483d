// The banner: a band and its lines in window pixels, unlit.
// Depends on freeglut's bitmap font and the status message's line breaking.
#include "view/status_banner.h"

#include <GL/freeglut.h>

#include "view/status_lines.h"
#include "view/window_pixels.h"

namespace {

constexpr int kPad = 6;
constexpr int kLineStep = 16;
constexpr int kCharWidth = 8;
constexpr int kGlyphAscent = 11;  // of the 8 x 13 font, above its baseline
constexpr float kPanelBackground[3] = {0.94f, 0.94f, 0.94f};
constexpr float kPanelText[3] = {0.0f, 0.0f, 0.0f};
constexpr float kPanelBorder[3] = {0.66f, 0.66f, 0.66f};
constexpr float kAlarmText[3] = {1.0f, 0.0f, 0.0f};

}  // namespace

BannerPlace status_banner_place(int lines, int viewport_width, int viewport_height) {
  const int left = static_cast<int>(kLeftStripWidth);
  // With n lines this is 16n + 9: 25 for one line, 41 for two. The last step is cut by 3, as a
  // glyph needs only 11 pixels above its baseline and 2 below, which leaves kPad under the last
  // line too.
  const int height = 2 * kPad + kLineStep * lines - (kLineStep - kGlyphAscent - 2);
  return {left, viewport_height - height, viewport_width - left, height};
}

std::vector<std::string> status_banner_lines(const std::string& text, int viewport_width) {
  // Both side pads come off the width; when no room is left, status_lines puts each word on its
  // own line.
  const float room = static_cast<float>(viewport_width - static_cast<int>(kLeftStripWidth) - 2 * kPad);
  return status_lines(text, room, [](const std::string& line) { return static_cast<float>(line.size() * kCharWidth); });
}

void draw_status_banner(const StatusMessage& status) {
  const WindowPixels frame;
  // Broken first, as the number of lines sets the banner's height.
  const std::vector<std::string> lines = status_banner_lines(status.status_message, frame.width());
  const BannerPlace place = status_banner_place(static_cast<int>(lines.size()), frame.width(), frame.height());
  glColor3fv(kPanelBackground);
  glRecti(place.left, place.bottom, place.left + place.width, place.bottom + place.height);
  glColor3fv(kPanelBorder);
  glRecti(place.left, place.bottom, place.left + place.width, place.bottom + 1);
  // Set before glRasterPos2i, which takes the current colour for the bitmaps that follow.
  glColor3fv(status.alarm ? kAlarmText : kPanelText);
  const int top = place.bottom + place.height;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The raster position is the baseline: 17 pixels below the top for the first line, 33 for the
    // second.
    glRasterPos2i(place.left + kPad, top - kPad - kGlyphAscent - kLineStep * static_cast<int>(i));
    for (const char c : lines[i]) glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(c));
  }
}
