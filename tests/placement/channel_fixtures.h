// Buildings for the channel plan's tests, and the air a plan shares computed from the network
// directly with core's hear_each_other, pair by pair, so no figure is judged by the planner's own
// pairs. Header-only; depends on core/ and the console capture.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/channels.h"
#include "core/network.h"
#include "core/network_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/placement/placement_fixtures.h"

struct ChannelBuilding {
  uint32_t seed = 1;
  std::string protocols;  // one letter per access point
  int cards = 0;
  int walls = 0;
  int32_t span = 8;  // the access points stand in the first `span` cells of x and y
};

// The access points of `b` added one by one in the indoor model (each takes the rule's channel),
// then every other one put on a random channel of its protocol, so the sum before a plan is
// rarely the rule's; then the cards, each joining its best offer.
inline Network channel_network(const ChannelBuilding& b) {
  std::mt19937 random(b.seed);
  std::uniform_int_distribution<int32_t> near(1, b.span), grid(1, 16), floor(0, 1), power(20, 100);
  Network network = in_model(with_random_walls(Network{}, b.seed, b.walls), RadioModel::kIndoor);
  const ConsoleCapture swallowed;
  for (const char letter : b.protocols) {
    add_access_point(network, make_ap(near(random), near(random), floor(random), static_cast<float>(power(random)), letter));
  }
  for (size_t k = 0; k < network.access_points().size(); k += 2) {
    const std::span<const int32_t> channels = channels_of(network.access_points()[k].protocol);
    std::uniform_int_distribution<size_t> pick(0, channels.size() - 1);
    if (!set_access_point_channel(network, static_cast<int32_t>(k), channels[pick(random)])) ADD_FAILURE();
  }
  for (int n = 0; n < b.cards; ++n) {
    const char letter = b.protocols[static_cast<size_t>(n) % b.protocols.size()];
    add_card(network, make_card(grid(random), grid(random), floor(random), letter));
  }
  return network;
}

// Whether a and b would hear each other were they on one channel of their band.
inline bool would_hear(const Network& network, const AccessPoint& a, const AccessPoint& b) {
  if ((a.protocol == Protocol::kA) != (b.protocol == Protocol::kA)) return false;
  AccessPoint on_a = a, on_b = b;
  on_a.channel = on_b.channel = a.protocol == Protocol::kA ? 36 : 1;
  return hear_each_other(network.environment(), on_a, on_b);
}

struct ReferenceAir {
  double sum = 0.0;
  int32_t pairs_sharing = 0;
};

// The sum over every pair that would hear each other of (1 + the cards of both) times the overlap
// of their channels in `channels` (by SSID).
inline ReferenceAir reference_air(const Network& network, std::span<const int32_t> channels) {
  ReferenceAir air;
  const std::vector<AccessPoint>& aps = network.access_points();
  for (size_t a = 0; a < aps.size(); ++a) {
    for (size_t b = a + 1; b < aps.size(); ++b) {
      if (!would_hear(network, aps[a], aps[b])) continue;
      const double overlap = channel_overlap(channels[a], channels[b]);
      air.sum += static_cast<double>(1 + aps[a].connected_cards.size() + aps[b].connected_cards.size()) * overlap;
      if (overlap > 0.0) ++air.pairs_sharing;
    }
  }
  return air;
}

inline std::vector<int32_t> channels_in(const Network& network) {
  std::vector<int32_t> channels;
  for (const AccessPoint& ap : network.access_points()) channels.push_back(ap.channel);
  return channels;
}
