// Networks for the plan file tests: random ones that hold every kind of value a network can
// (positions far off the grid, powers down to the smallest subnormal, capacities that are NaN of
// either sign, infinite or negative zero, connections in any order). The tests compare them with
// describe_network, every float to the bit. Header-only; depends on core/network.h.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/network.h"
#include "tests/core/network_checks.h"  // describe_network: every field to the bit

inline int32_t random_whole(std::mt19937& random) {
  constexpr int32_t kSpecial[] = {std::numeric_limits<int32_t>::min(), -1, 0, 1, 16, 17,
                                  std::numeric_limits<int32_t>::max()};
  if (random() % 3 == 0) return kSpecial[random() % std::size(kSpecial)];
  return static_cast<int32_t>(random());
}

// Any float, NaNs only as the quiet NaN of either sign: a plan keeps a NaN's sign, not its payload.
inline float random_float(std::mt19937& random, bool finite) {
  constexpr float kSpecial[] = {0.0f,
                                -0.0f,
                                std::numeric_limits<float>::denorm_min(),
                                -std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(),
                                std::numeric_limits<float>::lowest(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN(),
                                -std::numeric_limits<float>::quiet_NaN(),
                                54.0f,
                                0.1f,
                                16777217.0f,
                                1e10f};
  float value = random() % 3 == 0 ? kSpecial[random() % std::size(kSpecial)]
                                  : std::bit_cast<float>(static_cast<uint32_t>(random()));
  if (std::isnan(value)) value = std::copysign(std::numeric_limits<float>::quiet_NaN(), value);
  if (finite && !std::isfinite(value)) value = std::signbit(value) ? -2.5f : 2.5f;
  return value;
}

// Up to `most_aps` access points and `most_cards` cards, every invariant held: candidates an
// ascending choice of the access points of the card's protocol, each connection on both sides, an
// access point's cards in a random order.
inline Network random_plan_network(std::mt19937& random, int most_aps, int most_cards) {
  constexpr Protocol kLetters[] = {Protocol::kA, Protocol::kB, Protocol::kG};
  std::vector<AccessPoint> aps(random() % (most_aps + 1));
  for (size_t i = 0; i < aps.size(); ++i) {
    AccessPoint& ap = aps[i];
    ap.ssid = static_cast<int32_t>(i);
    ap.cell = {random_whole(random), random_whole(random), random_whole(random)};
    ap.power = random_float(random, true);
    ap.protocol = kLetters[random() % 3];
    ap.max_rate = random() % 2 == 0 ? 54 : random_whole(random);
  }
  std::vector<WifiCard> cards(random() % (most_cards + 1));
  for (size_t n = 0; n < cards.size(); ++n) {
    WifiCard& card = cards[n];
    card.cell = {random_whole(random), random_whole(random), random_whole(random)};
    card.protocol = kLetters[random() % 3];
    for (size_t k = 0; k < aps.size(); ++k) {
      if (aps[k].protocol == card.protocol && random() % 2 == 0)
        card.candidates.push_back({static_cast<int32_t>(k), random_float(random, false)});
    }
    if (!aps.empty() && random() % 3 != 0) {
      card.connected_ap = static_cast<int32_t>(random() % aps.size());
      aps[static_cast<size_t>(card.connected_ap)].connected_cards.push_back(static_cast<int32_t>(n));
    }
  }
  for (AccessPoint& ap : aps) std::shuffle(ap.connected_cards.begin(), ap.connected_cards.end(), random);
  // Walls after everything else, so the devices of a seed are the ones they always were. A custom
  // loss is any float the range holds, to the last bit.
  std::vector<Wall> walls(random() % 4);
  for (Wall& wall : walls) {
    const auto corner = [&random] { return static_cast<int32_t>(random() % 17); };
    wall.floor = static_cast<int32_t>(random() % 6);
    wall.x1 = wall.x2 = corner();
    wall.y1 = corner();
    do wall.y2 = corner();
    while (wall.y2 == wall.y1);
    if (random() % 2 == 0) std::swap(wall.x1, wall.y1), std::swap(wall.x2, wall.y2);
    wall.material = static_cast<WallMaterial>(random() % 7);
    if (wall.material == WallMaterial::kCustom) {
      do wall.loss_db = std::bit_cast<float>(static_cast<uint32_t>(0x3dcccccd + random() % 0x06000000));
      while (!(wall.loss_db >= kLowestWallLoss && wall.loss_db <= kHighestWallLoss));
    } else {
      wall.loss_db = *material_loss_db(wall.material);
    }
  }
  Network network;
  if (!replace_network(network, std::move(aps), std::move(cards), std::move(walls))) std::abort();
  return network;
}
