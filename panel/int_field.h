// Whole-number controls for the strips: a field that takes digits and a minus sign only, and the
// spinner built from such a field and two arrow buttons. Need a current ImGui frame.
#pragma once

#include <cstdint>

#include "panel/ap_spinner.h"

// Reads a whole number the way the fields do: leading digits with an optional minus sign,
// 0 when there are none, held inside the 32-bit range.
int32_t parse_whole_number(const char* text);

// Writes the value as it is typed; true when the value changed.
bool int_field(const char* id, int32_t* value, float width);
// The spinner's field and arrows; every change is clamped to its limits. True when it changed.
bool int_spinner(const char* id, IntSpinner& spinner, float width);
