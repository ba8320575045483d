// What the scene builds once instead of issuing it again every frame: display lists of the two
// models and of the stroke font's characters, and the screen labels' glyph texture. Needs the window's GL context to be current.
#pragma once

#include "view/view_state.h"

// Compiles the card and access point models (a missing one gets no list) and the font into lists
// of the current context. Call after the models are loaded and scaled, and again in each new
// context (the lists of one context mean nothing in another); a model changed later keeps its old
// list until this runs again.
void build_scene_geometry(SceneModels& models);
