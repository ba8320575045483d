// Adding and removing the building's walls. A wall changes no stored capacity and no connection by
// itself: the offers a card holds were made when they were made, as for any other change of the
// building; the next evaluation (a new device, a report's refresh, Recalculate) meets the walls.
// Console lines as the devices' operations write them (core/console.h).
#pragma once

#include <cstdint>
#include <string>

#include "core/network.h"
#include "core/result.h"

// Refused with check_wall's message; "Wall 0 added: concrete, 12 dB, floor 1 from (4,0) to (4,9)".
Status add_wall(Network& network, const Wall& wall);
// Refused with "No wall 3" when there is none of that number (its position in the list); later
// walls' numbers drop by one. "Wall 3 removed".
Status remove_wall(Network& network, int32_t number);
Status wall_exists(const Network& network, int32_t number);

// "concrete, 12 dB, floor 1 from (4,0) to (4,9)", as the console and the readout name a wall.
std::string describe_wall(const Wall& wall);
