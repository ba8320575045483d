// Issues a loaded model in immediate mode at the current modelview transformation.
#pragma once

#include "assets/obj_model.h"

void draw_model(const ObjModel& model);
