// Opens the GLUT window behind GlTestContext; glutInit is shared by every context of the process.
// Depends on freeglut (glutMainLoopEvent, glutSetOption are freeglut extensions).
#include "tests/support/gl_test_context.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>

namespace ardenet_test {
namespace {

void init_glut_once() {
  static bool done = false;
  if (done) return;
  if (std::getenv("DISPLAY") == nullptr) {
    std::fprintf(stderr, "GlTestContext: no DISPLAY; run GUI tests through tools/with-display.sh\n");
    std::exit(2);
  }
  int argc = 1;
  char name[] = "ardenet-test";
  char* argv[] = {name, nullptr};
  glutInit(&argc, argv);
  // Closing a test window must not end the test program.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  done = true;
}

}  // namespace

GlTestContext::GlTestContext(int width, int height, const char* title) : width_(width), height_(height) {
  init_glut_once();
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutInitWindowSize(width, height);
  glutInitWindowPosition(0, 0);
  window_ = glutCreateWindow(title);
  // freeglut draws nothing without a display callback, but it insists on having one.
  glutDisplayFunc([] {});
  process_events();
  glutSetWindow(window_);
  glViewport(0, 0, width, height);
}

GlTestContext::~GlTestContext() {
  if (window_ != 0) glutDestroyWindow(window_);
  process_events();
}

void GlTestContext::make_current() const { glutSetWindow(window_); }

void GlTestContext::process_events() {
  for (int i = 0; i < 3; ++i) glutMainLoopEvent();
}

}  // namespace ardenet_test
