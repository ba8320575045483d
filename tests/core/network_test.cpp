// Network: the start state, clearing (lists go, counters stay) and the "Access Point" range listener.
#include "core/network.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

TEST(NetworkTest, StartsEmptyWithBothFileNumbersAtOne) {
  EXPECT_EQ(g_network.report_count, 1);
  EXPECT_EQ(g_network.topology_count, 1);
  EXPECT_TRUE(g_network.access_points.empty());
  EXPECT_TRUE(g_network.cards.empty());
}

TEST(NetworkTest, ClearRestartsNumberingAndRangeButKeepsFileCounters) {
  std::vector<std::pair<int32_t, int32_t>> ranges;
  set_ap_range_listener([&](int32_t low, int32_t high) { ranges.push_back({low, high}); });
  Network network;
  network.report_count = 4;
  network.topology_count = 7;
  console_lines_of([&] {
    for (int i = 0; i < 3; ++i) add_access_point(network, make_ap(2, 2, 0, 10));
    add_card(network, make_card(2, 3, 0));
  });
  EXPECT_EQ(ranges.back(), std::make_pair(0, 2));

  clear_network(network);
  EXPECT_TRUE(network.access_points.empty());
  EXPECT_TRUE(network.cards.empty());
  EXPECT_EQ(ranges.back(), std::make_pair(0, 0));
  EXPECT_EQ(network.report_count, 4);
  EXPECT_EQ(network.topology_count, 7);

  add_access_point(network, make_ap(5, 5, 1, 10));
  EXPECT_EQ(network.access_points[0].ssid, 0);
  EXPECT_EQ(ranges.back(), std::make_pair(0, 0));
  EXPECT_EQ(ranges.size(), 5u);  // three additions, the clear, one addition
  set_ap_range_listener(nullptr);
}

TEST(NetworkTest, OperationsWorkWithoutAListener) {
  set_ap_range_listener(nullptr);
  Network network;
  add_access_point(network, make_ap(5, 5, 1, 10));
  clear_network(network);
  EXPECT_TRUE(network.access_points.empty());
}

}  // namespace
