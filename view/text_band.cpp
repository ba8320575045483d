// A band of bitmap text: in window pixels over the viewport, the band, then the lines, with
// lighting off (a lit raster position would take the scene's colours).
#include "view/text_band.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "view/window_pixels.h"

void draw_text_band(const std::vector<std::string>& lines, int left, int bottom) {
  if (lines.empty()) return;
  const WindowPixels frame;
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int count = static_cast<int>(lines.size());
  glColor3f(0.1f, 0.1f, 0.15f);
  glRecti(left - 6, bottom - 5, left + static_cast<int>(widest) * kTextBandCharWidth + 6,
          bottom + kTextBandLineStep * count - 2);
  glColor3f(1.0f, 1.0f, 1.0f);
  for (int i = 0; i < count; ++i) {
    glRasterPos2i(left, bottom + kTextBandLineStep * (count - 1 - i));
    for (const char c : lines[static_cast<size_t>(i)]) glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(c));
  }
}
