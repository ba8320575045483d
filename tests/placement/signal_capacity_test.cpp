// Capacity placement where cards choose by signal and share air time (the indoor model), judged
// from outside: after the plan is added and a Recalculate, every card is where an all-pairs
// reference written here puts it, and every planned card gets the rate at the loads that gives.
#include "placement/signal_capacity.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/link_model.h"
#include "core/random_draws.h"
#include "placement/access_point_placement.h"
#include "placement/cover_problem.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "tests/placement/placement_fixtures.h"

namespace {

// Each card of the protocol on the access point it hears strongest among those of its protocol
// whose signal carries a rate, the lower SSID on a tie; -1 for one that hears none.
std::vector<int32_t> strongest_by_reference(const Network& network) {
  std::vector<int32_t> choice;
  for (const WifiCard& card : network.cards()) {
    int32_t best = -1;
    double strongest = -std::numeric_limits<double>::infinity();
    for (const AccessPoint& ap : network.access_points()) {
      if (ap.protocol != card.protocol) continue;
      const IndoorLink link = link_signal(ap, card, network.environment());
      if (link.rate_mbps > 0.0f && link.rssi_dbm && *link.rssi_dbm > strongest) {
        strongest = *link.rssi_dbm;
        best = ap.ssid;
      }
    }
    choice.push_back(best);
  }
  return choice;
}

// What each card gets with every card where `choice` puts it: 1 / (the sum of 1 / T there).
std::vector<float> shares_by_reference(const Network& network, const std::vector<int32_t>& choice) {
  std::vector<uint64_t> units(network.access_points().size(), 0);
  for (size_t n = 0; n < choice.size(); ++n)
    if (choice[n] >= 0)
      units[static_cast<size_t>(choice[n])] += airtime_units(
          link_signal(network.access_points()[static_cast<size_t>(choice[n])], network.cards()[n], network.environment())
              .alone_mbps);
  std::vector<float> shares;
  for (const int32_t ssid : choice) shares.push_back(ssid < 0 ? 0.0f : airtime_share(units[static_cast<size_t>(ssid)]));
  return shares;
}

std::vector<int32_t> connections_of(const Network& network) {
  std::vector<int32_t> connected;
  for (const WifiCard& card : network.cards()) connected.push_back(card.connected_ap);
  return connected;
}

struct Case {
  uint32_t seed;
  int cards;
  int access_points;
  float power;
  float rate;
  Protocol protocol;
  int walls;
  PlacementMethod method;
};

// Sparse and dense, slow and fast targets (one past what two cards at the top rate share), the
// three protocols, existing access points, walls.
constexpr Case kCases[] = {
    {21, 60, 0, 50, 5.0f, Protocol::kG, 0, PlacementMethod::kGreedy},
    {22, 150, 6, 20, 2.0f, Protocol::kG, 25, PlacementMethod::kGreedy},
    {23, 200, 4, 100, 16.0f, Protocol::kG, 0, PlacementMethod::kGreedy},
    {24, 120, 8, 100, 0.5f, Protocol::kA, 25, PlacementMethod::kGreedy},
    {25, 100, 3, 60, 1.0f, Protocol::kB, 0, PlacementMethod::kGreedy},
    {26, 90, 10, 30, 8.0f, Protocol::kG, 25, PlacementMethod::kExact},
    {27, 250, 0, 1, 3.0f, Protocol::kG, 0, PlacementMethod::kGreedy},
};

TEST(SignalCapacityTest, RecalculateKeepsThePlanAndEveryPlannedCardGetsTheRate) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    Network network = in_model(with_random_walls(associated_building(c.seed, c.cards, c.access_points), c.seed, c.walls),
                               RadioModel::kIndoor);
    const Network before = network;
    PlacementRequest request = capacity_request_of(c.power, c.rate, c.method, c.protocol);
    request.time_limit_seconds = 1.0;
    const PlacementResult result = plan_placement(network, request);
    const ConsoleCapture swallowed;
    ASSERT_TRUE(apply_placement(network, result));
    expect_network_invariants(network);
    const std::vector<int32_t> applied = connections_of(network);

    // The same connections every time, and the ones the plan gave.
    RandomDraws random(c.seed);
    for (int run = 0; run < 2; ++run) {
      recalculate(network, random);
      EXPECT_EQ(connections_of(network), applied) << "Recalculate " << run + 1 << " moved a card";
    }
    const std::vector<int32_t> choice = strongest_by_reference(network);
    const std::vector<float> shares = shares_by_reference(network, choice);

    std::vector<bool> planned(network.cards().size(), false);
    for (const PlannedConnection& connection : result.connections) {
      const auto n = static_cast<size_t>(connection.card);
      planned[n] = true;
      const WifiCard& card = network.cards()[n];
      EXPECT_EQ(card.connected_ap, choice[n]) << "card " << n;
      EXPECT_EQ(connection.ssid, choice[n]) << "card " << n;
      EXPECT_GE(shares[n], c.rate) << "card " << n;
      ASSERT_GE(card.connected_ap, 0) << "card " << n;
      const float capacity = link_capacity(network.access_points()[static_cast<size_t>(card.connected_ap)], card,
                                           network.environment());
      EXPECT_GE(capacity, c.rate) << "the report's figure for card " << n;
    }
    EXPECT_EQ(cards_getting_rate(network, result), static_cast<int32_t>(result.connections.size()));

    std::vector<int32_t> unplanned;
    for (size_t n = 0; n < network.cards().size(); ++n) {
      const WifiCard& card = network.cards()[n];
      if (card.protocol != c.protocol) {
        EXPECT_EQ(card.connected_ap, before.cards()[n].connected_ap) << "a card of another protocol moved: " << n;
        continue;
      }
      EXPECT_EQ(card.connected_ap, choice[n]) << "card " << n;
      if (planned[n]) continue;
      unplanned.push_back(static_cast<int32_t>(n));
      EXPECT_FALSE(shares[n] > 0.0f && shares[n] >= c.rate) << "card " << n << " gets the rate unplanned";
    }
    EXPECT_EQ(result.unservable, unplanned);
    EXPECT_FALSE(result.connections.empty()) << "a case that plans nothing shows nothing";
  }
}

// Two desks in one cell cannot both have 20 Mbit/s (30.50 alone, 15.25 shared); a third two
// cells away can, but only on an access point of its own, since the two join the one they hear
// strongest wherever it stands and their air time counts there.
TEST(SignalCapacityTest, CardsThatCannotHaveTheRateStillLoadTheAccessPointTheyJoin) {
  const Network network = in_model(
      building_of({make_card(2, 2, 0), make_card(2, 2, 0), make_card(4, 2, 0)}), RadioModel::kIndoor);
  const PlacementResult result = plan_placement(network, capacity_request_of(100, 20.0f));
  EXPECT_EQ(result.placed, (std::vector<Cell>{{2, 2, 0}, {4, 2, 0}}));
  EXPECT_EQ(result.connections, (std::vector<PlannedConnection>{{2, 1}}));
  EXPECT_EQ(result.joined_by_signal, (std::vector<PlannedConnection>{{0, 0}, {1, 0}}));
  EXPECT_EQ(result.unservable, (std::vector<int32_t>{0, 1}));
}

// The plan's association, kept as access points come and go, against the reference over the same
// access points added to a copy of the network: ties to the lower SSID (two in one cell, an
// existing one beside a placed one of its power), protocols, walls.
TEST(SignalCapacityTest, ThePlansAssociationIsTheOneTheNetworkMakes) {
  struct Step {
    bool remove;
    size_t placed;  // where it goes, or which goes
    Cell cell;
  };
  struct Steps {
    std::string name;
    std::vector<Step> steps;
  };
  const std::vector<Steps> sequences = {
      {"two in one cell", {{false, 0, {5, 5, 0}}, {false, 1, {5, 5, 0}}, {false, 2, {9, 5, 0}}}},
      {"beside the existing one", {{false, 0, {3, 3, 0}}, {false, 1, {12, 12, 1}}}},
      {"taken away and put back", {{false, 0, {5, 5, 0}}, {false, 1, {9, 5, 0}}, {false, 2, {7, 5, 0}},
                                   {true, 1, {}}, {false, 0, {9, 5, 0}}, {true, 2, {}}, {false, 2, {5, 5, 0}}}},
  };
  for (const int walls : {0, 30}) {
    Network network = in_model(
        with_random_walls(building_of({make_card(5, 5, 0), make_card(7, 5, 0), make_card(8, 6, 0), make_card(3, 3, 0),
                                       make_card(4, 3, 0, 'a'), make_card(12, 12, 1), make_card(16, 1, 2),
                                       make_card(40, 3, 0)},
                                      {make_ap(3, 3, 0, 20), make_ap(3, 3, 0, 20, 'a')}),
                          7, walls),
        RadioModel::kIndoor);
    const PlacementRequest request = capacity_request_of(20, 1.0f);
    for (const Steps& sequence : sequences) {
      SCOPED_TRACE(sequence.name + ", walls " + std::to_string(walls));
      SignalPlan plan(network, request);
      std::vector<Cell> cells;
      for (const Step& step : sequence.steps) {
        if (step.remove) {
          plan.remove(step.placed);
          cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(step.placed));
        } else {
          plan.insert(step.placed, step.cell, plan.links_from(step.cell));
          cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(step.placed), step.cell);
        }
        Network added = network;
        {
          const ConsoleCapture swallowed;
          for (const Cell& cell : cells) add_access_point(added, access_point_at(cell, request));
        }
        const std::vector<int32_t> choice = strongest_by_reference(added);
        const std::vector<float> shares = shares_by_reference(added, choice);
        ASSERT_EQ(plan.placed(), cells);
        for (size_t c = 0; c < plan.card_count(); ++c) {
          const auto n = static_cast<size_t>(plan.card_number(c));
          const int32_t site = plan.site_of(c);
          int32_t ssid = -1;
          if (site >= 0 && static_cast<size_t>(site) < plan.existing_count())
            ssid = plan.existing_ssid(static_cast<size_t>(site));
          else if (site >= 0)
            ssid = static_cast<int32_t>(network.access_points().size() + static_cast<size_t>(site) - plan.existing_count());
          EXPECT_EQ(ssid, choice[n]) << "card " << n;
          EXPECT_EQ(plan.capacity_of(c), shares[n]) << "card " << n;
        }
      }
    }
  }
}

}  // namespace
