// Frees cairo's and fontconfig's process-wide caches at the end of a run.
// Depends on cairo and fontconfig.
#include "maps/drawing_caches.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

void release_drawing_caches() {
  cairo_debug_reset_static_data();  // cairo's font faces first: they hold fontconfig patterns
  FcFini();
}
