// The network's invariants, checked after a sequence of operations.
// Header-only; depends on core/network.h and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include "core/network.h"

inline void expect_network_invariants(const Network& network) {
  for (size_t i = 0; i < network.access_points.size(); ++i) {
    const AccessPoint& ap = network.access_points[i];
    EXPECT_EQ(ap.ssid, static_cast<int32_t>(i));
    size_t naming = 0;
    for (const WifiCard& card : network.cards) naming += card.connected_ap == ap.ssid ? 1 : 0;
    EXPECT_EQ(ap.connected_cards.size(), naming) << "AP " << i;
  }
  for (size_t n = 0; n < network.cards.size(); ++n) {
    const WifiCard& card = network.cards[n];
    EXPECT_GE(card.connected_ap, -1);
    EXPECT_LT(card.connected_ap, static_cast<int32_t>(network.access_points.size()));
    int32_t previous = -1;
    for (const ApCandidate& candidate : card.candidates) {
      EXPECT_GT(candidate.ssid, previous) << "card " << n << " candidates not ascending";
      previous = candidate.ssid;
      ASSERT_LT(candidate.ssid, static_cast<int32_t>(network.access_points.size()));
      EXPECT_EQ(network.access_points[candidate.ssid].protocol, card.protocol) << "card " << n;
    }
  }
}
