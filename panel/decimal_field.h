// A decimal-number field for the strips: digits, a point and a minus sign, written to a float as
// typed. Needs a current ImGui frame.
#pragma once

// Reads a decimal number the way the field does: the leading number, 0 when there is none.
float parse_decimal_number(const char* text);

// Writes the value as it is typed; true when the value changed.
bool decimal_field(const char* id, float* value, float width);
