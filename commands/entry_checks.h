// Entry checks of the two add groups: the ranges an access point or card entry must lie in
// before it reaches the network. The fields themselves have no limits. No graphics.
#pragma once

#include <cstdint>

// X and Y 1 to 16, floor 0 to 5 (one more than the view draws), power 0 or more.
bool ap_entry_accepted(int32_t x, int32_t y, int32_t floor, int32_t power);
// As for an access point; a card has no power.
bool card_entry_accepted(int32_t x, int32_t y, int32_t floor);
