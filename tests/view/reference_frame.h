// The main window's frame as it was drawn before anything was built once: every character stroke,
// model triangle and ring vertex issued in immediate mode each frame. Kept as the reference the
// built drawing must match pixel for pixel; it reads and steps the same view state.
#pragma once

#include "view/main_loop.h"

namespace reference {

// Clear, camera, then the status message or the scene, exactly as draw_view_frame did.
void draw_view_frame(MainWindow& window);

}  // namespace reference
