// Issues a loaded model at the current modelview transformation: in immediate mode, or once into
// a GL display list that later frames replay with one call.
#pragma once

#include <cstdint>

#include "assets/obj_model.h"

void draw_model(const ObjModel& model);

// Records exactly what draw_model issues into a new display list of the current context and
// returns its name (0 when GL has none to give). The list copies the model's numbers, so a later
// change to the model does not reach it; it lives as long as the context.
uint32_t compile_model(const ObjModel& model);
// A display list that leaves the GL state compile_model's list leaves (texture, material,
// texture-coordinate generation, the current normal and texture coordinate) and draws nothing:
// what a frame that keeps the model's pixels from an earlier one still owes the parts after it.
uint32_t compile_model_state(const ObjModel& model);
// Replays a list from compile_model_state so its state takes effect where the model's would.
void set_compiled_model_state(uint32_t list);
// Replays a list from compile_model; 0 draws nothing.
void draw_compiled_model(uint32_t list);
