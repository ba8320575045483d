// Stroke text: coloured through colour material, which it leaves enabled. Each character of the
// font is compiled once into a display list, so a whole text is one glCallLists.
// Depends on freeglut's GLUT_STROKE_ROMAN and fixed-function OpenGL.
#include "view/stroke_text.h"

#include <GL/freeglut.h>

namespace {

constexpr GLsizei kCharacterCodes = 256;  // every byte a text may hold

GLuint g_font_lists = 0;  // list of character code 0; code c is g_font_lists + c

}  // namespace

void build_stroke_font() {
  g_font_lists = glGenLists(kCharacterCodes);
  if (g_font_lists == 0) return;
  // Each list holds what glutStrokeCharacter issues for its code, strokes and the advance to the
  // next character alike, so replaying them runs the same vertices through the same matrices.
  for (GLsizei c = 0; c < kCharacterCodes; ++c) {
    glNewList(g_font_lists + static_cast<GLuint>(c), GL_COMPILE);
    glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
    glEndList();
  }
}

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
  if (g_font_lists != 0) {
    glListBase(g_font_lists);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
  }
  glDisable(GL_NORMALIZE);
  glPopMatrix();
  glLineWidth(1.0f);
}
