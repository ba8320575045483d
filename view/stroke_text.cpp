// Stroke text from one display list per character (and one per advance), so a text is one call.
// Coloured through colour material, which it leaves enabled. Depends on freeglut's
// GLUT_STROKE_ROMAN and fixed-function OpenGL.
#include "view/stroke_text.h"

#include <GL/freeglut.h>

#include <algorithm>

namespace {

constexpr GLsizei kCharacterCodes = 256;  // every byte a text may hold

}  // namespace

StrokeFont build_stroke_font() {
  StrokeFont font;
  font.lists = glGenLists(2 * kCharacterCodes);
  if (font.lists == 0) return font;
  font.advances = font.lists + kCharacterCodes;
  // Each list holds what glutStrokeCharacter issues for its code, strokes and the advance to the
  // next character alike, so replaying them runs the same vertices through the same matrices.
  // The advance is the same glTranslatef by the glyph's width; a code with no glyph has none.
  for (GLsizei c = 0; c < kCharacterCodes; ++c) {
    glNewList(font.lists + static_cast<GLuint>(c), GL_COMPILE);
    glutStrokeCharacter(GLUT_STROKE_ROMAN, c);
    glEndList();
    glNewList(font.advances + static_cast<GLuint>(c), GL_COMPILE);
    const GLfloat width = glutStrokeWidthf(GLUT_STROKE_ROMAN, c);
    if (width != 0.0f) glTranslatef(width, 0.0f, 0.0f);
    glEndList();
  }
  return font;
}

void draw_stroke_text(const StrokeFont& font, const std::string& text, const StrokeTextStyle& style,
                      std::size_t drawn_already) {
  drawn_already = std::min(drawn_already, text.size());
  glColor3f(style.colour[0], style.colour[1], style.colour[2]);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glTranslatef(style.offset_x, style.offset_y, 0.0f);
  glScalef(style.scale, style.scale, style.scale);
  glLineWidth(style.line_width);
  // The tiny scale magnifies the current normal (left by the last model) by its inverse; with the
  // model's shininess the specular term overflows and black or yellow text turns white.
  glEnable(GL_NORMALIZE);
  if (font.lists != 0) {
    glListBase(font.advances);
    glCallLists(static_cast<GLsizei>(drawn_already), GL_UNSIGNED_BYTE, text.data());
    glListBase(font.lists);
    glCallLists(static_cast<GLsizei>(text.size() - drawn_already), GL_UNSIGNED_BYTE, text.data() + drawn_already);
  }
  glDisable(GL_NORMALIZE);
  glPopMatrix();
  glLineWidth(1.0f);
}

void set_stroke_text_state(const StrokeFont& font, const StrokeTextStyle& style) {
  glColor3f(style.colour[0], style.colour[1], style.colour[2]);
  glEnable(GL_COLOR_MATERIAL);
  glDisable(GL_NORMALIZE);
  if (font.lists != 0) glListBase(font.lists);
  glLineWidth(1.0f);
}
