// A program with a GL window, for the sanitizer build's leak check: it draws one frame through
// Mesa, leaves GLUT's loop and ends; with the argument "leak" it first loses an allocation of its
// own, which LeakSanitizer must still report under the suppressions that quiet Mesa's.
#include <GL/freeglut.h>

#include <cstring>

namespace {

char* volatile g_kept = nullptr;

// Not inlined, so the report names it.
__attribute__((noinline)) void leak_on_purpose() {
  g_kept = new char[4096];
  g_kept = nullptr;
}

void draw_once() {
  glClear(GL_COLOR_BUFFER_BIT);
  glutSwapBuffers();
  glutLeaveMainLoop();
}

}  // namespace

int main(int argc, char** argv) {
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  glutCreateWindow("leak probe");
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutDisplayFunc(draw_once);
  glutMainLoop();
  if (argc > 1 && std::strcmp(argv[1], "leak") == 0) leak_on_purpose();
  return 0;
}
