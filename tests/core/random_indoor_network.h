// A random plan of the indoor model for the maps' tests: walls, access points of every protocol
// and cards loading them, drawn from a seed. Header-only; depends on the network builders.
#pragma once

#include <cstdint>
#include <random>
#include <span>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/channels.h"
#include "core/network_editing.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

// Walls, access points of every protocol (some on a hand-set channel of any number their protocol
// has, some taking the rule's, some of power 0, some twins) and cards loading them.
inline Network random_indoor_network(uint32_t seed) {
  std::mt19937 random(seed);
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Network network;
  EXPECT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  const ConsoleCapture swallowed;
  for (int i = draw(0, 8); i > 0; --i) {
    const int32_t at = draw(0, 16), from = draw(0, 15), to = draw(from + 1, 16);
    // Drawn one by one: the order of a call's arguments is the compiler's, and clang's is not gcc's.
    const WallMaterial material = kNamedMaterials[static_cast<size_t>(draw(0, 5))];
    const int32_t floor = draw(0, 5);
    EXPECT_TRUE(add_wall(network, wall_of(material, floor, at, from, at, to)));
  }
  for (int i = draw(3, 14); i > 0; --i) {
    const float power = draw(0, 6) == 0 ? 0.0f : static_cast<float>(draw(1, 100));
    const int32_t x = draw(1, 16), y = draw(1, 16), floor = draw(0, 5);
    AccessPoint ap = make_ap(x, y, floor, power, "abg"[draw(0, 2)]);
    const std::span<const int32_t> channels = channels_of(ap.protocol);
    if (draw(0, 1) == 0) ap.channel = channels[static_cast<size_t>(draw(0, static_cast<int>(channels.size()) - 1))];
    add_access_point(network, ap);
    if (draw(0, 4) == 0) add_access_point(network, network.access_points().back());  // a tie
  }
  for (int i = draw(0, 30); i > 0; --i) {
    const int32_t x = draw(1, 16), y = draw(1, 16), floor = draw(0, 5);
    add_card(network, make_card(x, y, floor, "abg"[draw(0, 2)]));
  }
  return network;
}

