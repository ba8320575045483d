// Labels and the status message in GLUT's stroke font, in the x-y plane of the current frame.
// Needs a current GL context and an initialised GLUT.
#pragma once

#include <string>

void draw_stroke_text(const std::string& text, float scale, float line_width, float offset_x, float offset_y,
                      float red, float green, float blue);
