// The exact capacity plan where cards join the access point they hear strongest and share its air
// time (the indoor model), judged from outside: its count against every subset of the candidate
// cells, with the association and the air time written here; and the plan it gives, added and
// recalculated, giving every planned card the rate.
#include "placement/exact_signal_capacity.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/airtime.h"
#include "core/association.h"
#include "core/link_model.h"
#include "core/random_draws.h"
#include "placement/access_point_placement.h"
#include "placement/cover_problem.h"
#include "placement/exact_capacity.h"
#include "placement/placement_text.h"
#include "placement/signal_capacity.h"
#include "tests/core/console_capture.h"
#include "tests/placement/placement_fixtures.h"

namespace {

// Every card of the request's protocol against the existing access points of the protocol and
// the candidate cells, as link_signal gives them.
struct Reference {
  std::vector<size_t> cards;  // card numbers of the protocol
  // Per site (existing access points by SSID, then the candidates), per card.
  std::vector<std::vector<double>> rssi;
  std::vector<std::vector<uint64_t>> units;
  size_t existing = 0;
};

Reference reference_of(const Network& network, const PlacementRequest& request, const std::vector<Cell>& candidates) {
  Reference reference;
  for (size_t n = 0; n < network.cards().size(); ++n)
    if (network.cards()[n].protocol == request.protocol) reference.cards.push_back(n);
  std::vector<AccessPoint> sites;
  for (const AccessPoint& ap : network.access_points())
    if (ap.protocol == request.protocol) sites.push_back(ap);
  reference.existing = sites.size();
  for (const Cell& cell : candidates) sites.push_back(make_ap(cell.x, cell.y, cell.floor, request.power, request.protocol));
  for (const AccessPoint& ap : sites) {
    std::vector<double> rssi;
    std::vector<uint64_t> units;
    for (const size_t n : reference.cards) {
      const IndoorLink link = link_signal(ap, network.cards()[n], network.environment());
      const bool linked = link.rate_mbps > 0.0f && link.rssi_dbm.has_value();
      rssi.push_back(linked ? *link.rssi_dbm : -std::numeric_limits<double>::infinity());
      units.push_back(linked ? airtime_units(link.alone_mbps) : 0);
    }
    reference.rssi.push_back(std::move(rssi));
    reference.units.push_back(std::move(units));
  }
  return reference;
}

// Per card of the protocol, whether it gets the rate with the existing access points and the
// candidates in `open` (by index, ascending) added in that order: each card on the one it hears
// strongest with a link, the lower SSID on a tie, and every card there gets 1 / (the sum of 1 / T).
std::vector<bool> getting_rate(const Reference& reference, const std::vector<size_t>& open, float rate) {
  std::vector<size_t> sites;
  for (size_t s = 0; s < reference.existing; ++s) sites.push_back(s);
  for (const size_t k : open) sites.push_back(reference.existing + k);
  std::vector<int64_t> on(reference.cards.size(), -1);
  std::vector<uint64_t> load(reference.rssi.size(), 0);
  for (size_t c = 0; c < reference.cards.size(); ++c) {
    double best = -std::numeric_limits<double>::infinity();
    for (const size_t s : sites) {
      if (reference.units[s][c] == 0 || !(reference.rssi[s][c] > best)) continue;
      best = reference.rssi[s][c];
      on[c] = static_cast<int64_t>(s);
    }
    if (on[c] >= 0) load[static_cast<size_t>(on[c])] += reference.units[static_cast<size_t>(on[c])][c];
  }
  std::vector<bool> gets(reference.cards.size(), false);
  for (size_t c = 0; c < reference.cards.size(); ++c) {
    if (on[c] < 0) continue;
    const float share = airtime_share(load[static_cast<size_t>(on[c])]);
    gets[c] = share > 0.0f && share >= rate;
  }
  return gets;
}

bool all_required_get_rate(const Reference& reference, const std::vector<size_t>& open,
                           const std::vector<int32_t>& required, float rate) {
  const std::vector<bool> gets = getting_rate(reference, open, rate);
  for (size_t c = 0; c < reference.cards.size(); ++c) {
    const bool is_required = std::binary_search(required.begin(), required.end(), static_cast<int32_t>(reference.cards[c]));
    if (is_required && !gets[c]) return false;
  }
  return true;
}

// The fewest candidates that give every required card the rate, over every subset.
size_t fewest_by_brute_force(const Reference& reference, size_t candidates, const std::vector<int32_t>& required,
                             float rate) {
  size_t fewest = candidates + 1;
  for (uint32_t mask = 0; mask < (uint32_t{1} << candidates); ++mask) {
    std::vector<size_t> open;
    for (size_t k = 0; k < candidates; ++k)
      if ((mask >> k & 1u) != 0) open.push_back(k);
    if (open.size() < fewest && all_required_get_rate(reference, open, required, rate)) fewest = open.size();
  }
  return fewest;
}

std::vector<size_t> indices_in(const std::vector<Cell>& candidates, const std::vector<Cell>& cells) {
  std::vector<size_t> indices;
  for (const Cell& cell : cells)
    indices.push_back(static_cast<size_t>(std::find(candidates.begin(), candidates.end(), cell) - candidates.begin()));
  return indices;
}

struct SmallCase {
  std::string name;
  std::vector<WifiCard> cards;
  std::vector<AccessPoint> existing;
  std::vector<Cell> candidates;
  float power;
  float rate;
  Protocol protocol = Protocol::kG;
  int walls = 0;
};

// A crowd in one cell that can never have the rate but loads whatever it joins, a slow card that
// pulls a fast cell below the rate unless it is given a cell of its own, a card on an existing
// access point that only a closer cell can take away, cards in one cell (never apart), two
// protocols, walls, ties between cells the same distance from a card.
const std::vector<SmallCase>& small_cases() {
  static const std::vector<SmallCase> cases = {
      {"a slow card joining a fast cell",
       {make_card(4, 4, 0), make_card(5, 4, 0), make_card(12, 4, 0), make_card(8, 9, 1)},
       {},
       {{4, 4, 0}, {5, 4, 0}, {8, 4, 0}, {12, 4, 0}, {10, 4, 0}, {8, 9, 1}, {8, 6, 0}, {6, 6, 1}},
       20, 9.0f},
      {"cards in one cell share whatever stands",
       {make_card(3, 3, 0), make_card(3, 3, 0), make_card(3, 3, 0), make_card(7, 3, 0), make_card(3, 8, 0)},
       {},
       {{3, 3, 0}, {4, 3, 0}, {5, 3, 0}, {7, 3, 0}, {3, 6, 0}, {3, 8, 0}, {5, 5, 0}, {6, 4, 0}, {4, 7, 0}},
       50, 4.0f},
      {"an existing access point and the cells that take its cards",
       {make_card(2, 2, 0), make_card(3, 2, 0), make_card(6, 2, 0), make_card(9, 2, 0), make_card(2, 9, 0)},
       {make_ap(2, 2, 0, 10)},
       {{3, 2, 0}, {6, 2, 0}, {8, 2, 0}, {9, 2, 0}, {2, 6, 0}, {2, 9, 0}, {5, 5, 0}, {4, 2, 1}},
       30, 10.0f},
      {"ties: cells the same distance from the cards",
       {make_card(8, 8, 0), make_card(8, 8, 0), make_card(6, 8, 0), make_card(10, 8, 0)},
       {},
       {{7, 8, 0}, {9, 8, 0}, {8, 7, 0}, {8, 9, 0}, {6, 8, 0}, {10, 8, 0}, {8, 8, 1}},
       20, 6.0f},
      {"protocols: b cards beside g cards",
       {make_card(4, 4, 0, 'b'), make_card(6, 4, 0, 'b'), make_card(9, 4, 0, 'b'), make_card(5, 4, 0),
        make_card(12, 12, 0, 'b')},
       {make_ap(5, 4, 0, 50), make_ap(12, 12, 0, 1, 'b')},
       {{4, 4, 0}, {6, 4, 0}, {9, 4, 0}, {5, 4, 0}, {7, 4, 0}, {11, 11, 0}, {12, 12, 0}, {8, 8, 0}},
       20, 1.5f, Protocol::kB},
      {"walls",
       {make_card(3, 3, 0), make_card(5, 3, 0), make_card(9, 3, 0), make_card(3, 9, 0), make_card(9, 9, 0),
        make_card(6, 6, 0)},
       {},
       {{3, 3, 0}, {5, 3, 0}, {9, 3, 0}, {3, 9, 0}, {9, 9, 0}, {6, 6, 0}, {4, 6, 0}, {6, 4, 0}, {7, 7, 0}, {5, 5, 1}},
       20, 12.0f, Protocol::kG, 25},
      {"a crowd that cannot have the rate needs a cell of its own, or it loads the card's",
       {make_card(4, 4, 0), make_card(7, 4, 0), make_card(7, 4, 0), make_card(7, 4, 0), make_card(7, 4, 0)},
       {},
       {{4, 4, 0}, {5, 4, 0}, {6, 4, 0}, {7, 4, 0}, {10, 4, 0}, {4, 8, 0}},
       20, 8.0f},
      {"a",
       {make_card(2, 2, 0, 'a'), make_card(4, 2, 0, 'a'), make_card(6, 2, 0, 'a'), make_card(8, 2, 0, 'a'),
        make_card(2, 4, 1, 'a')},
       {},
       {{2, 2, 0}, {3, 2, 0}, {4, 2, 0}, {5, 2, 0}, {6, 2, 0}, {7, 2, 0}, {8, 2, 0}, {2, 4, 1}, {3, 3, 1}},
       10, 7.0f, Protocol::kA},
  };
  return cases;
}

TEST(ExactSignalCapacityTest, TheCountIsTheFewestOfEverySubsetOfTheCandidates) {
  for (const SmallCase& c : small_cases()) {
    SCOPED_TRACE(c.name);
    const Network network =
        in_model(with_random_walls(building_of(c.cards, c.existing), 3, c.walls), RadioModel::kIndoor);
    PlacementRequest request = capacity_request_of(c.power, c.rate, PlacementMethod::kExact, c.protocol);
    const Reference reference = reference_of(network, request, c.candidates);
    // The cards the plan is made for: those that get the rate with every candidate placed, which
    // is then a plan that holds and the start.
    std::vector<size_t> every(c.candidates.size());
    for (size_t k = 0; k < every.size(); ++k) every[k] = k;
    const std::vector<bool> gets = getting_rate(reference, every, c.rate);
    std::vector<int32_t> required;
    for (size_t i = 0; i < reference.cards.size(); ++i)
      if (gets[i]) required.push_back(static_cast<int32_t>(reference.cards[i]));
    ASSERT_FALSE(required.empty());
    ASSERT_LT(required.size(), reference.cards.size() + 1);

    const ExactSignalCapacity exact =
        solve_exact_signal_capacity(network, request, c.candidates, required, c.candidates, 10.0);
    ASSERT_TRUE(exact.ran);
    EXPECT_TRUE(exact.proven);
    const size_t fewest = fewest_by_brute_force(reference, c.candidates.size(), required, c.rate);
    EXPECT_EQ(exact.placed.size(), fewest) << cells_text(exact.placed);
    EXPECT_EQ(exact.lower_bound, static_cast<int32_t>(exact.placed.size()));
    EXPECT_TRUE(all_required_get_rate(reference, indices_in(c.candidates, exact.placed), required, c.rate))
        << cells_text(exact.placed);
    EXPECT_LT(fewest, c.candidates.size()) << "a case the start already solves shows nothing";
  }
}

// Cases whose answer a brute force over the whole building can still check: the exact plan of
// plan_placement, added, then recalculated, gives every planned card the rate by the report's
// figure, and no plan of one access point fewer does.
TEST(ExactSignalCapacityTest, ThePlanHoldsAfterRecalculateAndNoFewerCellsDo) {
  struct Case {
    std::string name;
    Network network;
    float power;
    float rate;
  };
  // Hand-made ones, and random buildings (all three protocols, existing access points carrying
  // cards) where the exact plan needs fewer than the greedy one.
  const std::vector<Case> cases = {
      {"two groups and a slow card between",
       building_of({make_card(3, 3, 0), make_card(4, 3, 0), make_card(13, 13, 0), make_card(14, 13, 0),
                    make_card(8, 8, 0)}),
       20, 9.0f},
      {"an existing access point nearly full",
       building_of({make_card(2, 2, 0), make_card(3, 2, 0), make_card(4, 3, 0), make_card(12, 4, 1)},
                   {make_ap(2, 2, 0, 20)}),
       20, 8.0f},
      {"random, 20 cards", associated_building(5, 20, 0), 10, 6.0f},
      {"random, 12 cards", associated_building(9, 12, 0), 50, 12.0f},
      {"random, 25 cards", associated_building(10, 25, 0), 1, 3.0f},
      {"random, 30 cards and existing access points", associated_building(6, 30, 2), 5, 4.0f},
  };
  int fewer_than_greedy = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network network = in_model(c.network, RadioModel::kIndoor);
    const Network before = network;
    PlacementRequest request = capacity_request_of(c.power, c.rate, PlacementMethod::kExact);
    request.time_limit_seconds = 600.0;  // a proof on a slow or busy machine too: these take seconds
    const PlacementResult result = plan_placement(network, request);
    ASSERT_TRUE(result.optimum_proven);
    EXPECT_FALSE(result.bound_from_coverage);
    EXPECT_EQ(result.lower_bound, static_cast<int32_t>(result.placed.size()));
    const PlacementResult greedy = plan_placement(network, capacity_request_of(c.power, c.rate));
    EXPECT_LE(result.placed.size(), greedy.placed.size());
    fewer_than_greedy += result.placed.size() < greedy.placed.size() ? 1 : 0;

    {
      const ConsoleCapture swallowed;
      ASSERT_TRUE(apply_placement(network, result));
      RandomDraws random(1);
      recalculate(network, random);
    }
    // The plan's promise holds before the channels act (the placed access points then take theirs
    // by the rule for a new one); the count the summary gives is measured after them.
    int32_t after_channels = 0;
    for (const PlannedConnection& planned : result.connections) {
      const WifiCard& card = network.cards()[static_cast<size_t>(planned.card)];
      ASSERT_EQ(card.connected_ap, planned.ssid) << "card " << planned.card;
      EXPECT_GE(capacity_before_channels(network, card), c.rate) << "card " << planned.card;
      after_channels += capacity_after_channels(network, card) >= c.rate ? 1 : 0;
    }
    EXPECT_EQ(cards_getting_rate(network, result), after_channels);

    // No placement of one fewer over the whole building gives those cards the rate.
    const std::vector<Cell> building = building_cells();
    const Reference reference = reference_of(before, request, building);
    // The cards the plan is made for: those that get the rate with a new access point in the cell
    // each card hears best (the earlier cell on a tie).
    std::vector<size_t> best_cells;
    for (size_t card = 0; card < reference.cards.size(); ++card) {
      size_t best = building.size();
      for (size_t k = 0; k < building.size(); ++k)
        if (reference.units[reference.existing + k][card] > 0 &&
            (best == building.size() ||
             reference.rssi[reference.existing + k][card] > reference.rssi[reference.existing + best][card]))
          best = k;
      if (best < building.size()) best_cells.push_back(best);
    }
    std::sort(best_cells.begin(), best_cells.end());
    best_cells.erase(std::unique(best_cells.begin(), best_cells.end()), best_cells.end());
    const std::vector<bool> gets = getting_rate(reference, best_cells, c.rate);
    std::vector<int32_t> required;
    for (size_t card = 0; card < reference.cards.size(); ++card)
      if (gets[card]) required.push_back(static_cast<int32_t>(reference.cards[card]));
    for (const int32_t card : required)
      EXPECT_TRUE(std::any_of(result.connections.begin(), result.connections.end(),
                              [card](const PlannedConnection& planned) { return planned.card == card; }))
          << "card " << card << " is not planned";
    ASSERT_GE(result.placed.size(), 1u);
    if (result.placed.size() > 3) continue;  // the brute force below takes pairs at most
    const size_t fewer = result.placed.size() - 1;
    bool found = fewer == 0 && all_required_get_rate(reference, {}, required, c.rate);
    for (size_t a = 0; fewer >= 1 && a < building.size() && !found; ++a) {
      if (fewer == 1) {
        found = all_required_get_rate(reference, {a}, required, c.rate);
        continue;
      }
      for (size_t b = a + 1; b < building.size() && !found; ++b)
        found = all_required_get_rate(reference, {a, b}, required, c.rate);
    }
    EXPECT_FALSE(found) << "a plan of " << fewer << " gives the planned cards the rate";
  }
  EXPECT_GE(fewer_than_greedy, 4) << "the cases no longer show the program beating the greedy plan";
}

// Past the cap the program does not run: the greedy plan stands, and the bound is the cover
// optimum of the cards the plan is made for, which is no more than the plan.
TEST(ExactSignalCapacityTest, OverTheCapTheGreedyPlanStandsWithTheCoverageBound) {
  const Network network = in_model(associated_building(23, 200, 4), RadioModel::kIndoor);
  PlacementRequest request = capacity_request_of(100, 16.0f, PlacementMethod::kExact);
  request.time_limit_seconds = 2.0;
  const SignalCapacityPlan greedy = plan_signal_capacity(network, request);
  const ExactSignalCapacity exact =
      solve_exact_signal_capacity(network, request, building_cells(), greedy.required, greedy.placed, 2.0);
  ASSERT_GT(exact.pairs, kMostExactCapacityPairs);
  EXPECT_FALSE(exact.ran);
  EXPECT_EQ(exact.placed, greedy.placed);

  const PlacementResult result = plan_placement(network, request);
  EXPECT_TRUE(result.bound_from_coverage);
  EXPECT_LE(result.lower_bound, static_cast<int32_t>(result.placed.size()));
  EXPECT_GE(result.lower_bound, 1);
  const std::string summary = placement_summary(result, static_cast<int32_t>(result.connections.size()), {});
  EXPECT_NE(summary.find("too large to solve exactly, best found: " + std::to_string(result.placed.size()) +
                         ", lower bound: " + std::to_string(result.lower_bound) + " (coverage)"),
            std::string::npos)
      << summary;
}

}  // namespace
