// Demo network: two random access points and ten random cards, added to what exists.
// Draws from the C library's rand(), so a seeded run repeats exactly.
#pragma once

#include "core/network.h"

void generate_demo_network(Network& network);
void generate_demo_network();  // on g_network
