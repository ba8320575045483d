// The fixed OpenGL state of the whole run: depth test, colour material, the one light, clear values.
#pragma once

// Call once, while the modelview matrix is the identity, so the light stays fixed to the viewer.
void init_gl_state();
