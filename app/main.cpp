// Ardenet's entry point: the start-up script, the GLUT event loop until Escape or Quit stops it,
// then the end of the run. Lives above the panel and the view, the one place that sees both.
#include <GL/freeglut.h>

#include "app/app.h"
#include "app/start_options.h"
#include "app/startup.h"
#include "maps/drawing_caches.h"
#include "view/gl_state.h"

int main(int argc, char** argv) {
  const StartOptions options = take_start_options(argc, argv);  // 0. --no-settings; the rest is GLUT's
  glutInit(&argc, argv);                  // 1. GLUT's options
  App app;                                // 2. the session, its network empty, and the rest of the state
  seed_random(app.session.random);        // 3. the demo generator and the shuffle draw from it
  open_main_window(app.window);           // 4. centred, 1024 x 768, "Ardenet"
  load_models(app.models);                // 5. "antenna" and "wrt54g1", scaled; a missing one ends the program
  register_window_callbacks(app.window);  // 6. reshape, display, keyboard, mouse
  init_gl_state();                        // 7. depth test, colour material, the light
  build_control_panel(app.panel, app.window);  // 8. the strips, over every frame
  start_autosave(app);                    // 9. what the last session left, then every change saved
  keep_lasting_settings(app, options);    // 10. the last start's choices back, then kept as they change
  const int status = run_until_ended(app);  // 11. until Escape (0), Quit (1) or the window is closed (0)
  release_drawing_caches();               // 12. after the last map saved, so a leak checker sees nothing left
  return status;
}
