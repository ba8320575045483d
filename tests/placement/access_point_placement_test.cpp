// Planning and applying a placement: every servable card served afterwards (judged with the link
// model on the resulting network), existing access points counted, the same answer every run, and
// the trace and association of the usual add_access_point.
#include "placement/access_point_placement.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "tests/placement/placement_fixtures.h"

namespace {

using Lines = std::vector<std::string>;

struct Building {
  uint32_t seed;
  int cards;
  int access_points;
  float power;
  float rate;
  char protocol;
};

TEST(PlacementTest, AfterPlacingEveryServableCardIsServedAndTheRestCannotBe) {
  const Building buildings[] = {
      {1, 60, 0, 100, 0.05f, 'g'}, {2, 120, 4, 20, 0.5f, 'g'},  {3, 200, 8, 100, 0.002f, 'a'},
      {4, 80, 2, 60, 2.0f, 'b'},   {5, 150, 6, 100, 54.0f, 'g'}, {6, 40, 3, 1, 0.0f, 'g'},
  };
  for (const PlacementMethod method : {PlacementMethod::kGreedy, PlacementMethod::kExact}) {
    for (const Building& b : buildings) {
      SCOPED_TRACE("seed " + std::to_string(b.seed) + (method == PlacementMethod::kExact ? " exact" : " greedy"));
      Network network = random_building(b.seed, b.cards, b.access_points);
      const PlacementRequest request = request_of(b.power, b.rate, method, b.protocol);
      const PlacementResult result = plan_placement(network, request);
      const size_t aps_before = network.access_points().size();
      console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); });
      ASSERT_EQ(network.access_points().size(), aps_before + result.placed.size());

      int32_t of_protocol = 0;
      std::vector<int32_t> unserved;
      for (size_t n = 0; n < network.cards().size(); ++n) {
        const WifiCard& card = network.cards()[n];
        if (card.protocol != b.protocol) continue;
        ++of_protocol;
        if (served_in(network, card, b.rate)) continue;
        unserved.push_back(static_cast<int32_t>(n));
        EXPECT_FALSE(any_cell_serves(card, request)) << "card " << n << " could have been served";
      }
      EXPECT_EQ(result.unservable, unserved);
      EXPECT_EQ(result.cards_of_protocol, of_protocol);
      for (const GridCell& cell : result.placed) {
        EXPECT_GE(cell.x, 1);
        EXPECT_LE(cell.x, 16);
        EXPECT_GE(cell.y, 1);
        EXPECT_LE(cell.y, 16);
        EXPECT_GE(cell.floor, 0);
        EXPECT_LE(cell.floor, 4);
      }
      expect_network_invariants(network);

      const PlacementResult again = plan_placement(random_building(b.seed, b.cards, b.access_points), request);
      EXPECT_EQ(again.placed, result.placed) << "the same building must give the same answer";
    }
  }
}

TEST(PlacementTest, ExistingAccessPointsCountSoServedCardsNeedNothing) {
  // Cards 0 and 1 are served by the existing access point although it carries both; card 2 is
  // out of its reach and gets the first cell within one unit of it; card 3 has another letter.
  Network network;
  add_access_point(network, make_ap(4, 4, 0, 100));
  console_lines_of([&] {
    add_card(network, make_card(4, 5, 0));
    add_card(network, make_card(4, 4, 0));
    add_card(network, make_card(14, 14, 0));
    add_card(network, make_card(14, 14, 0, 'a'));
  });
  const PlacementResult result = plan_placement(network, request_of(100, 1.0f));
  EXPECT_EQ(result.placed, (std::vector<GridCell>{{14, 13, 0}}));
  EXPECT_EQ(result.already_served, 2);
  EXPECT_EQ(result.cards_of_protocol, 3);
  EXPECT_EQ(result.served(), 3);

  Network all_served = network;
  add_access_point(all_served, make_ap(14, 13, 0, 100));
  EXPECT_TRUE(plan_placement(all_served, request_of(100, 1.0f)).placed.empty());
}

TEST(PlacementTest, PlanningLeavesTheNetworkAsItWasAndPrintsNothing) {
  const Network network = random_building(9, 50, 3);
  Network planned = network;
  EXPECT_EQ(console_lines_of([&] { plan_placement(planned, request_of(50, 0.05f, PlacementMethod::kExact)); }), Lines{});
  EXPECT_EQ(planned.access_points().size(), network.access_points().size());
  for (size_t n = 0; n < network.cards().size(); ++n) {
    EXPECT_EQ(planned.cards()[n].connected_ap, network.cards()[n].connected_ap);
    EXPECT_EQ(planned.cards()[n].candidates.size(), network.cards()[n].candidates.size());
  }
}

TEST(PlacementTest, ApplyingAddsTheAccessPointsInOrderWithTheUsualTrace) {
  Network network;
  add_access_point(network, make_ap(1, 1, 4, 100, 'a'));
  console_lines_of([&] {
    add_card(network, make_card(2, 2, 0));
    add_card(network, make_card(15, 15, 3));
    add_card(network, make_card(16, 15, 3));
  });
  PlacementResult result;
  result.request = request_of(20, 0.5f);
  result.placed = {{2, 2, 0}, {15, 15, 3}};
  result.first_ssid = 1;
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); }),
            (Lines{"Placed AP: SSID=1 (2,2,0) Power=20 Protocol=g", "WC 0 connected to AP 1",
                   "Placed AP: SSID=2 (15,15,3) Power=20 Protocol=g", "WC 1 connected to AP 2",
                   "WC 2 connected to AP 2"}));
  ASSERT_EQ(network.access_points().size(), 3u);
  const AccessPoint& placed = network.access_points()[2];
  EXPECT_EQ(placed.ssid, 2);
  EXPECT_EQ(placed.power, 20.0f);
  EXPECT_EQ(placed.protocol, 'g');
  EXPECT_EQ(placed.max_rate, 54);
  EXPECT_EQ(placed.connected_cards.size(), 2u);
  expect_network_invariants(network);
}

}  // namespace
