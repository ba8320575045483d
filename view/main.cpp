// Ardenet's entry point: the start-up script, then the GLUT event loop, which never returns.
#include <GL/freeglut.h>

#include "panel/control_panel.h"
#include "view/gl_state.h"
#include "view/startup.h"

int main(int argc, char** argv) {
  seed_random();                // 1. the demo generator and the shuffle draw from rand()
  glutInit(&argc, argv);        // 2. the command line is GLUT's alone
  open_main_window();           // 3-5. centred, 1024 x 768, "Ardenet"
  load_models();                // 6-7. "antenna" and "wrt54g1", scaled
  register_window_callbacks();  // 8.
  init_gl_state();              // 9.
  build_control_panel();        // 10. also registers the idle callback
  glutMainLoop();               // 11.
  return 0;
}
