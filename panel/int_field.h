// The "Access Point" spinner: a whole-number field and two arrow buttons, every change clamped to
// its limits. Needs a current ImGui frame.
#pragma once

#include <cstdint>

#include "panel/ap_spinner.h"
#include "panel/number_text.h"

// True when the live value changed. Text that holds no whole number stays in the field, marked.
bool int_spinner(const char* id, IntSpinner& spinner, float width, UnreadableTexts& unreadable);
