// Drawing in window pixels over the current viewport: an orthographic frame from its bottom left,
// unlit, untextured and without the depth test, for as long as the object lives; the attributes
// pushed, both matrices and the matrix mode come back when it goes. Needs a current GL context.
#pragma once

#include <GL/gl.h>

class WindowPixels {
 public:
  // `attributes`: what else the drawing changes and must be put back (GL_ENABLE_BIT, GL_CURRENT_BIT
  // and GL_TRANSFORM_BIT always are).
  explicit WindowPixels(GLbitfield attributes = 0);
  ~WindowPixels();
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;

  int left() const { return viewport_[0]; }
  int bottom() const { return viewport_[1]; }
  int width() const { return viewport_[2]; }
  int height() const { return viewport_[3]; }

 private:
  GLint viewport_[4] = {0, 0, 0, 0};
};
