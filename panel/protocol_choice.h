// The protocol lists' values and the letters they stand for: 1 'a', 2 'b', 3 'g'.
#pragma once

#include <cstdint>

// The letter of a list value; the lists hold only 1 to 3, anything else is taken as the default 'g'.
char protocol_letter(int32_t list_value);
// The list value of 'a', 'b' or 'g'; 0 for any other byte.
int32_t protocol_list_value(char letter);
