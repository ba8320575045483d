// Lines of text in GLUT's 8 x 13 bitmap font on a dark band, in window pixels over the view: the
// pointing readout and the map's floor list. Fixed-function OpenGL; leaves the state it found.
#pragma once

#include <string>
#include <vector>

inline constexpr int kTextBandLineStep = 16;
inline constexpr int kTextBandCharWidth = 8;

// The first line on top, the last one's baseline at `bottom` (GL's pixels, from the bottom left).
void draw_text_band(const std::vector<std::string>& lines, int left, int bottom);
