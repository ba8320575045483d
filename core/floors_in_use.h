// The floors a plan uses: those with a device or a wall, as the view's Fit View frames them.
// Reads the network only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network.h"

// Floors 0 to 5 holding an access point, a card or a wall, lowest first.
std::vector<int32_t> floors_in_use(const Network& network);
