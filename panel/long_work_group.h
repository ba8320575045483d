// What stands in the Planning tab while access points are being placed: what is being done, a
// progress bar, the best count and the bound of an exact search as they are known, and "Cancel".
// Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/long_work.h"

// Draws it where the cursor is, at the Planning group's width.
void draw_long_work_group(const LongWork& work, const ControlCallback& on_control);
