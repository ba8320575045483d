// A random access point or card drawn for the benchmarks; the access point: anywhere on the grid, floors 0 to 4 as the demo
// places them, power 1 to 100, protocol 'g'. Header-only; depends on core/network.h.
#pragma once

#include <random>

#include "core/network.h"

inline AccessPoint random_access_point(std::mt19937& random, int32_t ssid) {
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 4);
  std::uniform_int_distribution<int32_t> power(1, 100);
  AccessPoint ap;
  ap.ssid = ssid;
  ap.x = grid(random);
  ap.y = grid(random);
  ap.floor = floor(random);
  ap.power = static_cast<float>(power(random));
  return ap;
}

// A card of protocol 'g' anywhere on the grid, floors 0 to 4.
inline WifiCard random_card(std::mt19937& random) {
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 4);
  WifiCard card;
  card.x = grid(random);
  card.y = grid(random);
  card.floor = floor(random);
  return card;
}
