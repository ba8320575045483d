// Sets the OpenGL state that never changes after start-up. Fixed-function OpenGL only.
#include "view/gl_state.h"

#include <GL/gl.h>

void init_gl_state() {
  glEnable(GL_DEPTH_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_COLOR_MATERIAL);
  // Makes glColor set the front faces' ambient and diffuse material, so lit surfaces take the
  // current colour.
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

  // The last value, 1, makes this a point light at a position; 0 would make it a direction.
  const GLfloat position[] = {50.0f, 50.0f, -50.0f, 1.0f};
  const GLfloat ambient[] = {0.5f, 0.5f, 0.5f, 1.0f};
  const GLfloat diffuse[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);

  glClearDepth(1.0);
  glClearColor(0.29f, 0.49f, 0.89f, 1.0f);
}
