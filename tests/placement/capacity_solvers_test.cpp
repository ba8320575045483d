// The capacity solvers: greedy and exact plans that hold on random buildings, the exact one
// against a brute-force optimum, hand-built buildings where capacity needs more access points
// than coverage, and what a size or time limit leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "placement/capacity_greedy.h"
#include "placement/capacity_plan.h"
#include "placement/capacity_problem.h"
#include "placement/cover_problem.h"
#include "placement/exact_capacity.h"
#include "placement/exact_cover.h"
#include "placement/greedy_cover.h"
#include "tests/placement/placement_fixtures.h"

namespace {

// The fewest new access points by dynamic programming over sets of cards: a set can share one
// when some cell leaves every card in it room for all of them (a dozen cards at most; no
// existing access points).
size_t brute_force_optimum(const CapacityProblem& problem) {
  const size_t count = problem.cards.size();
  const size_t full = (size_t{1} << count) - 1;
  const RoomTable rooms(problem);
  std::vector<bool> shares(full + 1, false);
  for (size_t set = 1; set <= full; ++set) {
    const auto load = static_cast<int32_t>(__builtin_popcountll(set));
    for (size_t site = problem.existing_sites; site < problem.sites.size() && !shares[set]; ++site) {
      bool all = true;
      for (size_t card = 0; card < count && all; ++card)
        if ((set >> card & 1) != 0) all = rooms.room(static_cast<int32_t>(site), static_cast<int32_t>(card)) >= load;
      shares[set] = all;
    }
  }
  std::vector<size_t> fewest(full + 1, SIZE_MAX);
  fewest[0] = 0;
  for (size_t done = 1; done <= full; ++done) {
    // The lowest card of the set goes with some subset of the others.
    const size_t lowest = done & (~done + 1);
    for (size_t part = done; part != 0; part = (part - 1) & done) {
      if ((part & lowest) == 0 || !shares[part] || fewest[done ^ part] == SIZE_MAX) continue;
      fewest[done] = std::min(fewest[done], fewest[done ^ part] + 1);
    }
  }
  return fewest[full];
}

CapacityProblem problem_of(const std::vector<WifiCard>& cards, float power, float rate) {
  return build_capacity_problem(building_of(cards), capacity_request_of(power, rate));
}

TEST(CapacitySolversTest, GreedyAndExactPlansHoldOnRandomBuildings) {
  const struct {
    uint32_t seed;
    int cards;
    int access_points;
    float power;
    float rate;
  } buildings[] = {
      {1, 60, 0, 100, 0.05f}, {2, 120, 4, 20, 0.5f},  {3, 90, 8, 100, 0.01f}, {4, 80, 2, 60, 2.0f},
      {5, 150, 6, 100, 20.0f}, {6, 40, 3, 1, 0.0f},    {7, 200, 10, 50, 0.2f},
  };
  for (const auto& b : buildings) {
    SCOPED_TRACE(b.seed);
    const CapacityProblem problem =
        build_capacity_problem(associated_building(b.seed, b.cards, b.access_points), capacity_request_of(b.power, b.rate));
    const CapacityPlan greedy = greedy_capacity_plan(problem);
    EXPECT_TRUE(plan_holds(problem, greedy));
    EXPECT_EQ(greedy.access_points, greedy_capacity_plan(problem).access_points) << "the same plan every run";

    const ExactCapacity exact = solve_exact_capacity(problem, greedy, 5.0);
    EXPECT_TRUE(exact.ran);
    EXPECT_TRUE(plan_holds(problem, exact.plan));
    EXPECT_LE(exact.plan.new_access_points(problem), greedy.new_access_points(problem));
    EXPECT_LE(exact.lower_bound, static_cast<int32_t>(exact.plan.new_access_points(problem)));
    EXPECT_EQ(exact.proven, exact.lower_bound == static_cast<int32_t>(exact.plan.new_access_points(problem)));
  }
}

TEST(CapacitySolversTest, ExactMatchesTheBruteForceOptimumOnSmallBuildings) {
  size_t beat_greedy = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<WifiCard> cards = random_cards(seed, 10, 5, 9, 2);
    // Rates at which one access point carries a few of them, many or all.
    const float rates[] = {0.3f, 0.05f, 0.01f, 2.0f};
    const CapacityProblem problem = problem_of(cards, 100, rates[seed % 4]);
    ASSERT_EQ(problem.cards.size(), 10u);
    const CapacityPlan greedy = greedy_capacity_plan(problem);
    ASSERT_TRUE(plan_holds(problem, greedy));
    const ExactCapacity exact = solve_exact_capacity(problem, greedy, 20.0);
    EXPECT_TRUE(plan_holds(problem, exact.plan));
    EXPECT_TRUE(exact.proven);
    const size_t optimum = brute_force_optimum(problem);
    EXPECT_EQ(exact.plan.new_access_points(problem), optimum);
    EXPECT_EQ(exact.lower_bound, static_cast<int32_t>(optimum));
    beat_greedy += greedy.new_access_points(problem) > optimum ? 1 : 0;
  }
  EXPECT_GT(beat_greedy, 0u) << "the table should hold buildings where greedy is not optimal";
}

// Coverage asks an offer before sharing; capacity asks it at the load, so it can need more.
TEST(CapacitySolversTest, CapacityNeedsMoreAccessPointsThanCoverageWhereCardsShare) {
  const struct {
    const char* name;
    std::vector<WifiCard> cards;
    float rate;
    size_t coverage;
    size_t capacity;
  } cases[] = {
      // One cell offers all three the cap; shared by three it is 18.
      {"three desks in one cell at 20", {make_card(4, 4, 0), make_card(4, 4, 0), make_card(4, 4, 0)}, 20.0f, 1, 2},
      // Two cells offer all five 0.18 alone; shared, the far ones fall below.
      {"five desks around a point at 0.18",
       {make_card(6, 9, 0), make_card(7, 5, 0), make_card(8, 5, 0), make_card(8, 9, 0), make_card(9, 8, 0)},
       0.18f, 2, 3},
      // Cards a cell apart: one access point offers each 1 alone, two share to 1.37 at one unit.
      {"a row of desks at 1", {make_card(2, 2, 1), make_card(3, 2, 1), make_card(4, 2, 1), make_card(5, 2, 1)}, 1.0f, 2,
       2},
      // Ten in one cell at 10: the cap shared by five is 10.8, by six 9.
      {"ten in one cell at 10", std::vector<WifiCard>(10, make_card(9, 9, 2)), 10.0f, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Network network = building_of(c.cards);
    const CoverProblem cover = build_cover_problem(network, request_of(100, c.rate));
    const ExactCover cover_optimum = solve_exact_cover(cover, greedy_cover(cover), 10.0);
    ASSERT_TRUE(cover_optimum.proven);
    EXPECT_EQ(cover_optimum.cells.size(), c.coverage);

    const CapacityProblem problem = build_capacity_problem(network, capacity_request_of(100, c.rate));
    const ExactCapacity exact = solve_exact_capacity(problem, greedy_capacity_plan(problem), 10.0);
    ASSERT_TRUE(exact.proven);
    EXPECT_EQ(exact.plan.new_access_points(problem), c.capacity);
    EXPECT_EQ(brute_force_optimum(problem), c.capacity);
  }
}

TEST(CapacitySolversTest, AProgramTooLargeIsNotRunAndTheStartStands) {
  // 300 cards at 0.002 Mbit/s: each is reached by a few hundred cells, and few cells are outdone.
  const CapacityProblem problem = problem_of(random_cards(11, 300, 1, 16, 4), 100, 0.002f);
  const CapacityPlan greedy = greedy_capacity_plan(problem);
  const ExactCapacity exact = solve_exact_capacity(problem, greedy, 10.0);
  EXPECT_FALSE(exact.ran);
  EXPECT_FALSE(exact.proven);
  EXPECT_EQ(exact.plan.access_points, greedy.access_points);
}

TEST(CapacitySolversTest, AnExhaustedTimeLimitStillGivesAPlanThatHoldsAndAnHonestBound) {
  const CapacityProblem problem = problem_of(random_cards(5, 50, 3, 12, 2), 50, 0.01f);
  const CapacityPlan greedy = greedy_capacity_plan(problem);
  const ExactCapacity solved = solve_exact_capacity(problem, greedy, 60.0);
  ASSERT_TRUE(solved.proven);
  const auto optimum = static_cast<int32_t>(solved.plan.new_access_points(problem));
  for (const double limit : {0.0, 0.01, 0.05, 0.2}) {
    SCOPED_TRACE(limit);
    const ExactCapacity stopped = solve_exact_capacity(problem, greedy, limit);
    EXPECT_TRUE(plan_holds(problem, stopped.plan));
    EXPECT_LE(stopped.plan.new_access_points(problem), greedy.new_access_points(problem));
    EXPECT_GE(stopped.lower_bound, 0);
    EXPECT_LE(stopped.lower_bound, optimum);
    EXPECT_EQ(stopped.proven, stopped.lower_bound == static_cast<int32_t>(stopped.plan.new_access_points(problem)));
  }
}

TEST(CapacitySolversTest, AnAccessPointCarryingOneCardStandsWhereThatCardHasTheMostRoom) {
  // Alone, any cell in reach would do; its own cell gives it the cap.
  const std::vector<WifiCard> cards = {make_card(9, 8, 0), make_card(2, 2, 3)};
  const CapacityProblem problem = problem_of(cards, 100, 0.18f);
  for (const CapacityPlan& plan : {greedy_capacity_plan(problem),
                                   solve_exact_capacity(problem, greedy_capacity_plan(problem), 10.0).plan}) {
    ASSERT_EQ(plan.access_points.size(), 2u);
    for (const PlannedAccessPoint& ap : plan.access_points) {
      ASSERT_EQ(ap.cards.size(), 1u);
      const WifiCard& card = cards[static_cast<size_t>(ap.cards[0])];
      EXPECT_EQ(problem.sites[static_cast<size_t>(ap.site)].cell, (card.cell));
    }
  }
}

}  // namespace
