// Planning and applying a placement: for coverage every servable card offered the rate afterwards,
// for capacity every planned card getting it at its access point's final load (both judged with the
// link model on the resulting network), existing access points counted, the same answer every run,
// and the trace and association of the usual add_access_point.
#include "placement/access_point_placement.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/link_model.h"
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
  Protocol protocol;
};

// Each building as it is, behind random walls, and both again in the indoor model, which has no
// fixed reach and offers the throughput of an 802.11 rate.
struct Setting {
  int walls;
  RadioModel model;
};
constexpr Setting kSettings[] = {
    {0, RadioModel::kBasic}, {25, RadioModel::kBasic}, {0, RadioModel::kIndoor}, {25, RadioModel::kIndoor}};

TEST(PlacementTest, AfterPlacingEveryServableCardIsServedAndTheRestCannotBe) {
  const Building buildings[] = {
      {1, 60, 0, 100, 0.05f, Protocol::kG}, {2, 120, 4, 20, 0.5f, Protocol::kG},   {3, 200, 8, 100, 0.002f, Protocol::kA},
      {4, 80, 2, 60, 2.0f, Protocol::kB},   {5, 150, 6, 100, 54.0f, Protocol::kG}, {6, 40, 3, 1, 0.0f, Protocol::kG},
  };
  for (const PlacementMethod method : {PlacementMethod::kGreedy, PlacementMethod::kExact}) {
    for (const Building& b : buildings) {
      for (const Setting& setting : kSettings) {
        const int walls = setting.walls;  // named, not bound: a lambda below captures them
        const RadioModel model = setting.model;
        SCOPED_TRACE("seed " + std::to_string(b.seed) + (method == PlacementMethod::kExact ? " exact" : " greedy") +
                     " walls " + std::to_string(walls) + " " + std::string(radio_model_name(model)));
        const auto build = [&] {
          return in_model(with_random_walls(random_building(b.seed, b.cards, b.access_points), b.seed, walls), model);
        };
        Network network = build();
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
          EXPECT_FALSE(any_cell_serves(card, request, network.environment()))
              << "card " << n << " could have been served";
        }
        EXPECT_EQ(result.unservable, unserved);
        EXPECT_EQ(result.cards_of_protocol, of_protocol);
        for (const Cell& cell : result.placed) {
          EXPECT_GE(cell.x, 1);
          EXPECT_LE(cell.x, 16);
          EXPECT_GE(cell.y, 1);
          EXPECT_LE(cell.y, 16);
          EXPECT_GE(cell.floor, 0);
          EXPECT_LE(cell.floor, 4);
        }
        expect_network_invariants(network);

        const PlacementResult again = plan_placement(build(), request);
        EXPECT_EQ(again.placed, result.placed) << "the same building must give the same answer";
      }
    }
  }
}

// Two cards four cells apart on floor 0: only an access point halfway offers both 0.08 Mbit/s, even
// shared (0.18 alone at two cells, 0.036 at three), and a metal wall there splits them, for either
// target.
TEST(PlacementTest, AWallBetweenTwoCardsTakesASecondAccessPoint) {
  const Network open = building_of({make_card(2, 8, 0), make_card(6, 8, 0)});
  const Network walled = with_random_walls(open, 1, 0);
  Network metal = open;
  ASSERT_TRUE(replace_network(metal, open.access_points(), open.cards(), {wall_of(WallMaterial::kMetal, 0, 4, 0, 4, 16)}));
  for (const PlacementTarget target : {PlacementTarget::kCoverage, PlacementTarget::kCapacity}) {
    for (const PlacementMethod method : {PlacementMethod::kGreedy, PlacementMethod::kExact}) {
      PlacementRequest request = request_of(100, 0.08f, method);
      request.target = target;
      EXPECT_EQ(plan_placement(walled, request).placed.size(), 1u);
      Network network = metal;
      const PlacementResult result = plan_placement(network, request);
      EXPECT_EQ(result.placed.size(), 2u);
      console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); });
      for (const WifiCard& card : network.cards()) EXPECT_TRUE(served_in(network, card, 0.08f));
    }
  }
}

// Followed from another thread: the work ends at done 1, an exact search tells its best count and
// bound as they move, and a request to stop cuts the work short.
TEST(PlacementTest, ProgressFollowsTheWorkAndCancelCutsItShort) {
  const Network network = random_building(3, 200, 0);
  for (const PlacementTarget target : {PlacementTarget::kCoverage, PlacementTarget::kCapacity}) {
    SCOPED_TRACE(target == PlacementTarget::kCoverage ? "coverage" : "capacity");
    PlacementRequest request = request_of(100, 0.05f, PlacementMethod::kExact, Protocol::kG);
    request.target = target;
    request.time_limit_seconds = 2.0;
    WorkProgress progress;
    const PlacementResult result = plan_placement(network, request, &progress);
    EXPECT_EQ(progress.done, 1.0);
    EXPECT_FALSE(result.placed.empty());
    if (!std::isnan(progress.best.load())) {
      EXPECT_GE(progress.best.load(), static_cast<double>(result.placed.size()) - 0.5);
    }
    if (!std::isnan(progress.bound.load())) {
      EXPECT_LE(progress.bound.load(), static_cast<double>(result.placed.size()));
    }

    WorkProgress stopped;
    stopped.cancel = true;
    const PlacementResult cut = plan_placement(network, request, &stopped);
    EXPECT_LT(cut.placed.size(), result.placed.size()) << "a plan cut short before it began";
  }
  WorkProgress followed;
  plan_placement(network, request_of(100, 0.05f, PlacementMethod::kExact, Protocol::kG), &followed);
  EXPECT_FALSE(std::isnan(followed.bound.load())) << "the exact cover's search told its bound";
}

TEST(PlacementTest, ExistingAccessPointsCountSoServedCardsNeedNothing) {
  // Cards 0 and 1 are served by the existing access point although it carries both; card 2 is
  // out of its reach: greedy takes the first cell within one unit of it, and the access point then
  // moves onto the card's own, where it is offered most; card 3 has another letter.
  Network network;
  add_access_point(network, make_ap(4, 4, 0, 100));
  console_lines_of([&] {
    add_card(network, make_card(4, 5, 0));
    add_card(network, make_card(4, 4, 0));
    add_card(network, make_card(14, 14, 0));
    add_card(network, make_card(14, 14, 0, 'a'));
  });
  const PlacementResult result = plan_placement(network, request_of(100, 1.0f));
  EXPECT_EQ(result.placed, (std::vector<Cell>{{14, 14, 0}}));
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
  EXPECT_EQ(console_lines_of([&] { plan_placement(planned, request_of(50, 0.05f, PlacementMethod::kExact)); }),
            Lines{});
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
  EXPECT_EQ(
      console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); }),
      (Lines{"Placed AP: SSID=1 (2,2,0) Power=20 Protocol=g", "WC 0 connected to AP 1",
             "Placed AP: SSID=2 (15,15,3) Power=20 Protocol=g", "WC 1 connected to AP 2", "WC 2 connected to AP 2"}));
  ASSERT_EQ(network.access_points().size(), 3u);
  const AccessPoint& placed = network.access_points()[2];
  EXPECT_EQ(placed.ssid, 2);
  EXPECT_EQ(placed.power, 20.0f);
  EXPECT_EQ(placed.protocol, Protocol::kG);
  EXPECT_EQ(placed.max_rate, 54);
  EXPECT_EQ(placed.connected_cards.size(), 2u);
  expect_network_invariants(network);
}

}  // namespace

namespace {

// What a card gets now from its access point at that access point's load, as the report computes it.
float capacity_now(const Network& network, const WifiCard& card) {
  if (card.connected_ap < 0) return 0.0f;
  return link_capacity(network.access_points()[static_cast<size_t>(card.connected_ap)], card, network.environment());
}

TEST(CapacityPlacementTest, EveryPlannedCardGetsTheRateFromItsAccessPointAtItsFinalLoad) {
  const Building buildings[] = {
      {11, 80, 0, 100, 0.05f, Protocol::kG}, {12, 150, 5, 20, 0.5f, Protocol::kG},   {13, 120, 8, 100, 0.01f, Protocol::kA},
      {14, 100, 3, 60, 2.0f, Protocol::kB},  {15, 200, 6, 100, 20.0f, Protocol::kG}, {16, 60, 4, 1, 0.0f, Protocol::kG},
      {17, 300, 12, 50, 0.2f, Protocol::kG}, {18, 90, 20, 100, 10.0f, Protocol::kG},
  };
  for (const PlacementMethod method : {PlacementMethod::kGreedy, PlacementMethod::kExact}) {
    for (const Building& b : buildings) {
      for (const Setting& setting : kSettings) {
        const int walls = setting.walls;  // named, not bound: a lambda below captures them
        const RadioModel model = setting.model;
        SCOPED_TRACE("seed " + std::to_string(b.seed) + (method == PlacementMethod::kExact ? " exact" : " greedy") +
                     " walls " + std::to_string(walls) + " " + std::string(radio_model_name(model)));
        Network network =
            in_model(with_random_walls(associated_building(b.seed, b.cards, b.access_points), b.seed, walls), model);
        const Network before = network;
        PlacementRequest request = capacity_request_of(b.power, b.rate, method, b.protocol);
        request.time_limit_seconds = 2.0;
        const PlacementResult result = plan_placement(network, request);
        console_lines_of([&] { ASSERT_TRUE(apply_placement(network, result)); });
        ASSERT_EQ(network.access_points().size(), before.access_points().size() + result.placed.size());
        expect_network_invariants(network);

        // Judged here, from the records the placement left, with the link model itself.
        std::vector<bool> planned(network.cards().size(), false);
        for (const PlannedConnection& connection : result.connections) {
          const WifiCard& card = network.cards()[static_cast<size_t>(connection.card)];
          planned[static_cast<size_t>(connection.card)] = true;
          EXPECT_EQ(card.connected_ap, connection.ssid) << "card " << connection.card;
          const float capacity = capacity_now(network, card);
          EXPECT_GT(capacity, 0.0f) << "card " << connection.card;
          EXPECT_GE(capacity, b.rate) << "card " << connection.card;
        }
        EXPECT_EQ(cards_getting_rate(network, result), static_cast<int32_t>(result.connections.size()));

        std::vector<int32_t> unplanned;
        for (size_t n = 0; n < network.cards().size(); ++n) {
          const WifiCard& card = network.cards()[n];
          const WifiCard& was = before.cards()[n];
          if (card.protocol != b.protocol) {
            EXPECT_EQ(card.connected_ap, was.connected_ap) << "a card of another protocol moved: " << n;
            continue;
          }
          if (planned[n]) continue;
          unplanned.push_back(static_cast<int32_t>(n));
          if (network.environment().model_entry().association == Association::kStrongestSignal) {
            // By signal, a card the plan cannot give the rate joins the access point it hears
            // strongest, as a Recalculate would (tests/placement/signal_capacity_test.cpp).
            const float capacity = capacity_now(network, card);
            EXPECT_FALSE(capacity > 0.0f && capacity >= b.rate) << "card " << n << " gets the rate unplanned";
            continue;
          }
          EXPECT_FALSE(any_cell_serves(card, request, network.environment()))
              << "card " << n << " could have been served";
          EXPECT_EQ(card.connected_ap, was.connected_ap) << "an unplanned card keeps its access point, or none: " << n;
        }
        EXPECT_EQ(result.unservable, unplanned);
        EXPECT_EQ(result.served(), static_cast<int32_t>(result.connections.size()));

        const PlacementResult again = plan_placement(before, request);
        if (method == PlacementMethod::kGreedy) {
          EXPECT_EQ(again.placed, result.placed) << "the same building must give the same answer";
          EXPECT_EQ(again.connections, result.connections);
        }
      }
    }
  }
}

// Five desks around a point at 0.18 Mbit/s: two cells offer all of them the rate alone, but
// shared, three access points are needed; then every one reads the rate at its final load. The
// a card keeps its access point; the card beyond the grid is reached by none.
TEST(CapacityPlacementTest, ThePlacedAccessPointsConnectTheirCardsAsPlannedWithTheUsualTrace) {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(7, 7, 0, 100, 'a'));
    for (const WifiCard& card : {make_card(6, 9, 0), make_card(7, 5, 0), make_card(8, 5, 0), make_card(8, 9, 0),
                                 make_card(9, 8, 0), make_card(7, 7, 0, 'a'), make_card(40, 7, 0)})
      add_card(network, card);
  });
  const PlacementResult result = plan_placement(network, capacity_request_of(100, 0.18f));
  EXPECT_EQ(result.placed, (std::vector<Cell>{{7, 5, 0}, {7, 9, 0}, {9, 8, 0}}));
  EXPECT_EQ(result.unservable, (std::vector<int32_t>{6}));
  EXPECT_EQ(result.connections, (std::vector<PlannedConnection>{{0, 2}, {1, 1}, {2, 1}, {3, 2}, {4, 3}}));
  Status applied;
  const Lines lines = console_lines_of([&] { applied = apply_placement(network, result); });
  ASSERT_TRUE(applied);
  EXPECT_EQ(lines,
            (Lines{"Placed AP: SSID=1 (7,5,0) Power=100 Protocol=g", "WC 0 connected to AP 1", "WC 1 connected to AP 1",
                   "WC 2 connected to AP 1", "WC 3 connected to AP 1", "WC 4 connected to AP 1",
                   "Placed AP: SSID=2 (7,9,0) Power=100 Protocol=g", "Placed AP: SSID=3 (9,8,0) Power=100 Protocol=g",
                   "WC 0 connected to AP 2", "WC 1 connected to AP 1", "WC 2 connected to AP 1",
                   "WC 3 connected to AP 2", "WC 4 connected to AP 3"}));
  for (const PlannedConnection& connection : result.connections)
    EXPECT_GE(capacity_now(network, network.cards()[static_cast<size_t>(connection.card)]), 0.18f);
  EXPECT_EQ(network.cards()[5].connected_ap, 0);
  EXPECT_EQ(network.cards()[6].connected_ap, -1);

  const PlacementResult exact = plan_placement(network, capacity_request_of(100, 0.18f, PlacementMethod::kExact));
  EXPECT_TRUE(exact.placed.empty()) << "the cards get the rate now: nothing more to place";
  EXPECT_TRUE(exact.optimum_proven);
}

// A card no cell can serve, without an access point, connects to a placed one as any waiting card
// does; the plan lets it go again, so it takes no share from the planned ones.
TEST(CapacityPlacementTest, AnUnservableCardWithoutAnAccessPointIsLeftWithout) {
  Network network;
  console_lines_of([&] {
    add_card(network, make_card(4, 4, 4));
    add_card(network, make_card(4, 4, 4));
    add_card(network, make_card(4, 4, 5));  // a floor up: a cell below offers it 7.6 at most
  });
  const PlacementResult result = plan_placement(network, capacity_request_of(100, 27.0f));
  EXPECT_EQ(result.unservable, (std::vector<int32_t>{2}));
  EXPECT_EQ(result.kept_unconnected, (std::vector<int32_t>{2}));
  Status applied;
  const Lines lines = console_lines_of([&] { applied = apply_placement(network, result); });
  ASSERT_TRUE(applied);
  EXPECT_EQ(lines, (Lines{"Placed AP: SSID=0 (4,4,4) Power=100 Protocol=g", "WC 0 connected to AP 0",
                          "WC 1 connected to AP 0", "WC 2 connected to AP 0", "WC 0 connected to AP 0",
                          "WC 1 connected to AP 0", "WC 2 found no suitable AP to connect"}));
  EXPECT_EQ(network.cards()[2].connected_ap, -1);
  EXPECT_EQ(capacity_now(network, network.cards()[0]), 27.0f);
}

TEST(CapacityPlacementTest, APlanForAnotherNetworkIsRefusedAndChangesNothing) {
  Network network;
  console_lines_of([&] { add_card(network, make_card(4, 4, 0)); });
  const PlacementResult result = plan_placement(network, capacity_request_of(100, 1.0f));
  console_lines_of([&] { add_access_point(network, make_ap(16, 16, 4, 1)); });
  const std::string before = describe_network(network);
  Status applied;
  EXPECT_TRUE(console_lines_of([&] { applied = apply_placement(network, result); }).empty());
  ASSERT_FALSE(applied.ok());
  EXPECT_EQ(applied.error().message, "The placement was planned for 0 access points, but there are 1");
  EXPECT_EQ(describe_network(network), before);
}

}  // namespace
