// The window-pixel frame's pushes and pops. Fixed-function OpenGL.
#include "view/window_pixels.h"

// Pushes attributes, then projection, then modelview, and the destructor pops them in reverse; its
// first pop acts on the current matrix mode, so drawing in between must leave modelview selected
// and both stacks balanced.
WindowPixels::WindowPixels(GLbitfield attributes) {
  glGetIntegerv(GL_VIEWPORT, viewport_);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT | attributes);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, viewport_[2], 0.0, viewport_[3], -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

WindowPixels::~WindowPixels() {
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();  // the matrix mode too
}
