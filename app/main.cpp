// Ardenet's entry point: the start-up script, then the GLUT event loop, which never returns.
// Lives above the panel and the view, the one place that sees both.
#include <GL/freeglut.h>

#include "app/startup.h"
#include "panel/control_panel.h"
#include "view/gl_state.h"

int main(int argc, char** argv) {
  seed_random();                // 1. the demo generator and the shuffle draw from rand()
  glutInit(&argc, argv);        // 2. the command line is GLUT's alone
  open_main_window();           // 3. centred, 1024 x 768, "Ardenet"
  load_models();                // 4. "antenna" and "wrt54g1", scaled; a missing one ends the program
  register_window_callbacks();  // 5. reshape, display, keyboard, mouse
  init_gl_state();              // 6. depth test, colour material, the light
  build_control_panel();        // 7. also registers the idle callback
  glutMainLoop();               // 8. never returns
  return 0;
}
