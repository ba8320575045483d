// Networks for the plan file tests: random ones that hold every kind of value a plan may (positions
// far off the grid, powers from negative zero and the smallest subnormal to the largest float,
// capacities of any bits from 0 to the most the model offers and, in the basic model, NaN of either
// sign, connections in any order, channels set by hand or by the rule). The tests compare them with describe_network, every float to
// the bit. Header-only; depends on core/network.h and core/radio_models.h.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/channels.h"
#include "core/network.h"
#include "core/radio_models.h"
#include "tests/core/network_checks.h"  // describe_network: every field to the bit

inline int32_t random_whole(std::mt19937& random) {
  constexpr int32_t kSpecial[] = {std::numeric_limits<int32_t>::min(), -1, 0, 1, 16, 17,
                                  std::numeric_limits<int32_t>::max()};
  if (random() % 3 == 0) return kSpecial[random() % std::size(kSpecial)];
  return static_cast<int32_t>(random());
}

// A power a plan may hold: any finite float of 0 or more, negative zero included.
inline float random_power(std::mt19937& random) {
  constexpr float kSpecial[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                                std::numeric_limits<float>::max(), 54.0f, 0.1f, 16777217.0f, 1e10f};
  if (random() % 3 == 0) return kSpecial[random() % std::size(kSpecial)];
  const float value = std::bit_cast<float>(static_cast<uint32_t>(random()) & 0x7fffffffu);
  return std::isfinite(value) ? value : 2.5f;
}

// An offer the model can make: a NaN of either sign where it makes those, else 0 up to its most,
// the special values or any bit pattern between.
inline float random_offer(std::mt19937& random, const RadioModelEntry& model, Protocol protocol) {
  const float most = model.most_alone_mbps(protocol);
  const float special[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(),
                           0.1f, most, std::nextafter(most, 0.0f)};
  switch (random() % 4) {
    case 0: return special[random() % std::size(special)];
    case 1:
      if (model.offers_nan) return random() % 2 == 0 ? std::numeric_limits<float>::quiet_NaN()
                                                     : -std::numeric_limits<float>::quiet_NaN();
      [[fallthrough]];
    default: return std::bit_cast<float>(static_cast<uint32_t>(random() % (std::bit_cast<uint32_t>(most) + 1)));
  }
}

// Up to `most_aps` access points and `most_cards` cards in `model`, every invariant held:
// candidates an ascending choice of the access points of the card's protocol, each connection on
// both sides, an access point's cards in a random order.
inline Network random_plan_network(std::mt19937& random, int most_aps, int most_cards,
                                   RadioModel model = RadioModel::kBasic) {
  constexpr Protocol kLetters[] = {Protocol::kA, Protocol::kB, Protocol::kG};
  std::vector<AccessPoint> aps(random() % (most_aps + 1));
  for (size_t i = 0; i < aps.size(); ++i) {
    AccessPoint& ap = aps[i];
    ap.ssid = static_cast<int32_t>(i);
    ap.cell = {random_whole(random), random_whole(random), random_whole(random)};
    ap.power = random_power(random);
    ap.protocol = kLetters[random() % 3];
    // Half of them on a channel of their own choosing, the rest on the rule's.
    const std::span<const int32_t> channels = channels_of(ap.protocol);
    if (random() % 2 == 0) ap.channel = channels[random() % channels.size()];
  }
  std::vector<WifiCard> cards(random() % (most_cards + 1));
  for (size_t n = 0; n < cards.size(); ++n) {
    WifiCard& card = cards[n];
    card.cell = {random_whole(random), random_whole(random), random_whole(random)};
    card.protocol = kLetters[random() % 3];
    for (size_t k = 0; k < aps.size(); ++k) {
      if (aps[k].protocol == card.protocol && random() % 2 == 0)
        card.candidates.push_back({static_cast<int32_t>(k), random_offer(random, radio_model_entry(model), card.protocol)});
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
  if (!replace_network(network, std::move(aps), std::move(cards), std::move(walls), model)) std::abort();
  return network;
}
