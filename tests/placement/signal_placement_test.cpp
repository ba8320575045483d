// The signal target in the indoor model: after placing, every card the plan counts as served hears
// some access point of its protocol at the target or more, and no cell could have given an
// unservable one that (both judged with link_signal on the result, not the planner's numbers);
// greedy and exact on small cases whose counts are known by hand.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "placement/access_point_placement.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "tests/placement/placement_fixtures.h"

namespace {

bool hears(const AccessPoint& ap, const WifiCard& card, float dbm, const RadioEnvironment& environment) {
  if (ap.protocol != card.protocol) return false;
  const std::optional<double> rssi = link_signal(ap, card, environment).rssi_dbm;
  return rssi && *rssi >= dbm;
}

bool heard_in(const Network& network, const WifiCard& card, float dbm) {
  for (const AccessPoint& ap : network.access_points())
    if (hears(ap, card, dbm, network.environment())) return true;
  return false;
}

bool any_cell_gives(const WifiCard& card, const PlacementRequest& request, const RadioEnvironment& environment) {
  for (int32_t floor = 0; floor <= 4; ++floor)
    for (int32_t y = 1; y <= 16; ++y)
      for (int32_t x = 1; x <= 16; ++x)
        if (hears(make_ap(x, y, floor, request.power, request.protocol), card, request.signal_dbm, environment))
          return true;
  return false;
}

TEST(SignalPlacementTest, EveryCardCountedServedHearsAnAccessPointAtTheTargetAndTheRestCannot) {
  const struct {
    uint32_t seed;
    int cards;
    int access_points;
    float power;
    float dbm;
    Protocol protocol;
  } buildings[] = {
      {1, 60, 0, 100, -67.0f, Protocol::kG}, {2, 120, 4, 20, -55.0f, Protocol::kG}, {3, 150, 8, 100, -80.0f, Protocol::kA},
      {4, 80, 2, 60, -40.0f, Protocol::kB},  {5, 40, 3, 1, -90.0f, Protocol::kG},   {6, 60, 0, 100, -30.0f, Protocol::kG},
  };
  for (const PlacementMethod method : {PlacementMethod::kGreedy, PlacementMethod::kExact}) {
    for (const auto& b : buildings) {
      for (const int walls : {0, 25}) {
        SCOPED_TRACE("seed " + std::to_string(b.seed) + (method == PlacementMethod::kExact ? " exact" : " greedy") +
                     " walls " + std::to_string(walls));
        Network network = in_model(with_random_walls(random_building(b.seed, b.cards, b.access_points), b.seed, walls),
                                   RadioModel::kIndoor);
        const PlacementRequest request = signal_request_of(b.power, b.dbm, method, b.protocol);
        const PlacementResult result = plan_placement(network, request);
        console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); });

        int32_t of_protocol = 0;
        std::vector<int32_t> unheard;
        for (size_t n = 0; n < network.cards().size(); ++n) {
          const WifiCard& card = network.cards()[n];
          if (card.protocol != b.protocol) continue;
          ++of_protocol;
          if (heard_in(network, card, b.dbm)) continue;
          unheard.push_back(static_cast<int32_t>(n));
          EXPECT_FALSE(any_cell_gives(card, request, network.environment())) << "card " << n << " could have been served";
        }
        EXPECT_EQ(result.unservable, unheard);
        EXPECT_EQ(result.cards_of_protocol, of_protocol);
        EXPECT_GT(of_protocol, 0);
        expect_network_invariants(network);
      }
    }
  }
}

// At 100 mW two cells apart on one floor is -49.7 dBm, three cells -55.0 dBm: at -50 dBm an
// access point serves only cards within two cells of it.
TEST(SignalPlacementTest, SmallCasesTakeTheCountsWorkedByHandGreedyAndExact) {
  const struct {
    const char* name;
    std::vector<WifiCard> cards;
    std::vector<AccessPoint> existing;
    float dbm;
    size_t placed;
    int32_t already_served;
  } cases[] = {
      {"one card", {make_card(5, 5, 1)}, {}, -50.0f, 1, 0},
      {"four cells apart: one between them", {make_card(2, 8, 0), make_card(6, 8, 0)}, {}, -50.0f, 1, 0},
      {"five cells apart: one each", {make_card(2, 8, 0), make_card(7, 8, 0)}, {}, -50.0f, 2, 0},
      {"five cells apart at -56 dBm: one", {make_card(2, 8, 0), make_card(7, 8, 0)}, {}, -56.0f, 1, 0},
      {"corners of the floor", {make_card(1, 1, 0), make_card(16, 1, 0), make_card(1, 16, 0), make_card(16, 16, 0)},
       {}, -50.0f, 4, 0},
      {"heard already by an existing access point", {make_card(5, 5, 1), make_card(14, 14, 3)},
       {make_ap(5, 7, 1, 100)}, -50.0f, 1, 1},
      {"an access point of another protocol does not count", {make_card(5, 5, 1)}, {make_ap(5, 5, 1, 100, 'a')},
       -50.0f, 1, 0},
  };
  for (const auto& c : cases) {
    for (const PlacementMethod method : {PlacementMethod::kGreedy, PlacementMethod::kExact}) {
      SCOPED_TRACE(std::string(c.name) + (method == PlacementMethod::kExact ? " exact" : " greedy"));
      Network network = in_model(building_of(c.cards, c.existing), RadioModel::kIndoor);
      const PlacementResult result = plan_placement(network, signal_request_of(100, c.dbm, method));
      EXPECT_EQ(result.placed.size(), c.placed) << cells_text(result.placed);
      EXPECT_EQ(result.already_served, c.already_served);
      EXPECT_TRUE(result.unservable.empty());
      if (method == PlacementMethod::kExact) {
        EXPECT_TRUE(result.optimum_proven);
      }
      console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); });
      for (const WifiCard& card : network.cards()) EXPECT_TRUE(heard_in(network, card, c.dbm));
    }
  }
}

// Stronger than any cell can give (at 1 mW a card in the access point's own cell, 1 m away, hears
// -39.7 dBm), nothing is placed and the card is named.
TEST(SignalPlacementTest, ATargetNoCellReachesLeavesTheCardUnservable) {
  Network network = in_model(building_of({make_card(5, 5, 1)}), RadioModel::kIndoor);
  const PlacementResult result = plan_placement(network, signal_request_of(1, -10.0f, PlacementMethod::kExact));
  EXPECT_TRUE(result.placed.empty());
  EXPECT_EQ(result.unservable, std::vector<int32_t>{0});
}

}  // namespace
