// Stroke text: coloured through colour material, which it leaves enabled.
// Depends on freeglut's GLUT_STROKE_ROMAN and fixed-function OpenGL.
#include "view/stroke_text.h"

#include <GL/freeglut.h>

void draw_stroke_text(const std::string& text, const StrokeTextStyle& style) {
  glColor3f(style.colour[0], style.colour[1], style.colour[2]);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glTranslatef(style.offset_x, style.offset_y, 0.0f);
  glScalef(style.scale, style.scale, style.scale);
  glLineWidth(style.line_width);
  // The tiny scale magnifies the current normal (left by the last model) by its inverse; with the
  // model's shininess the specular term overflows and black or yellow text turns white.
  glEnable(GL_NORMALIZE);
  for (const char c : text) {
    glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(c));
  }
  glDisable(GL_NORMALIZE);
  glPopMatrix();
  glLineWidth(1.0f);
}
