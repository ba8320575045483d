// Ardenet's entry point: the start-up script, the GLUT event loop until Escape or Quit stops it,
// then the end of the run. Lives above the panel and the view, the one place that sees both.
#include <GL/freeglut.h>

#include "app/app.h"
#include "app/start_options.h"
#include "app/startup.h"
#include "app/window_options.h"
#include "maps/drawing_caches.h"
#include "view/gl_state.h"

int main(int argc, char** argv) {
  // 1. --help and --version before GLUT, which would want a display
  if (const WindowRequest request = window_request(argc, argv); request != WindowRequest::kRun) {
    return print_window_answer(request);
  }
  const StartOptions options = take_start_options(argc, argv);  // 2. --no-settings; the rest is GLUT's
  glutInit(&argc, argv);                  // 3. GLUT's options
  App app;                                // 4. the session, its network empty, and the rest of the state
  seed_random(app.session);               // 5. the demo generator and the shuffle draw from it
  open_main_window(app.window);           // 6. centred, 1024 x 768, "Ardenet"
  load_models(app.models);                // 7. "antenna" and "wrt54g1" from the first folder holding both, scaled
  register_window_callbacks(app.window);  // 8. reshape, display, keyboard, mouse
  init_gl_state();                        // 9. depth test, colour material, the light
  build_control_panel(app.panel, app.window);  // 10. the strips, over every frame
  start_autosave(app);                    // 11. what the last session left, then every change saved
  keep_lasting_settings(app, options);    // 12. the last start's choices back, then kept as they change
  const int status = run_until_ended(app);  // 13. until Escape (0), Quit (1) or the window is closed (0)
  release_drawing_caches();               // 14. after the last map saved, so a leak checker sees nothing left
  return status;
}
