// Demo network: two random access points and ten random cards, added to what exists.
// Draws from the session's generator, so a seeded run repeats exactly.
#pragma once

#include "core/network.h"
#include "core/random_draws.h"

void generate_demo_network(Network& network, RandomDraws& random);
