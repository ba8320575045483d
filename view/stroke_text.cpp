// Stroke text: coloured through colour material, which it leaves enabled.
// Depends on freeglut's GLUT_STROKE_ROMAN and fixed-function OpenGL.
#include "view/stroke_text.h"

#include <GL/freeglut.h>

void draw_stroke_text(const std::string& text, float scale, float line_width, float offset_x, float offset_y,
                      float red, float green, float blue) {
  glColor3f(red, green, blue);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glTranslatef(offset_x, offset_y, 0.0f);
  glScalef(scale, scale, scale);
  glLineWidth(line_width);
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
