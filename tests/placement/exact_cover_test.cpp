// Exact set cover: the dominance reduction, the greedy start reaching GLPK, agreement with a
// brute-force optimum, and what a time limit leaves.
#include "placement/exact_cover.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "placement/cover_reduction.h"
#include "placement/greedy_cover.h"
#include "tests/placement/placement_fixtures.h"

namespace {

bool covers(const CoverProblem& problem, const std::vector<int32_t>& cells) {
  std::vector<bool> served(problem.cards.size(), false);
  for (const int32_t c : cells)
    for (const int32_t card : problem.served_by_cell[static_cast<size_t>(c)]) served[static_cast<size_t>(card)] = true;
  return std::all_of(served.begin(), served.end(), [](bool s) { return s; });
}

// The smallest cover by dynamic programming over sets of cards (a dozen cards at most).
size_t brute_force_optimum(const CoverProblem& problem) {
  const size_t full = (size_t{1} << problem.cards.size()) - 1;
  std::vector<size_t> masks;
  for (const std::vector<int32_t>& served : problem.served_by_cell) {
    size_t mask = 0;
    for (const int32_t card : served) mask |= size_t{1} << card;
    masks.push_back(mask);
  }
  std::vector<size_t> fewest(full + 1, SIZE_MAX);
  fewest[0] = 0;
  for (size_t done = 0; done <= full; ++done) {
    if (fewest[done] == SIZE_MAX) continue;
    for (const size_t mask : masks) fewest[done | mask] = std::min(fewest[done | mask], fewest[done] + 1);
  }
  return fewest[full];
}

TEST(CoverReductionTest, DropsDominatedCellsAndImpliedCardsAndNamesStandIns) {
  struct Case {
    const char* name;
    int32_t card_count;
    std::vector<std::vector<int32_t>> served_by_cell;
    std::vector<int32_t> cells;
    std::vector<int32_t> cards;
    std::vector<std::vector<int32_t>> reduced_served;
    std::vector<int32_t> stand_in;
  };
  const Case cases[] = {
      // Cells 1 and 2 serve strict subsets of cell 0's cards; then both cards are served by cell
      // 0 alone and the later one goes.
      {"strict subsets", 2, {{0, 1}, {0}, {1}}, {0}, {0}, {{0}}, {0, 0, 0}},
      // Cell 1 serves a subset of cell 0's cards, cell 3 the same as cell 2. Then card 1 can be
      // served by cell 0 or 2, a superset of card 0's {0}: serving card 0 serves it.
      {"subset and equal cells, implied card", 3, {{0, 1}, {0}, {1, 2}, {1, 2}}, {0, 2}, {0, 2}, {{0}, {1}}, {0, 0, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoverProblem problem;
    for (size_t i = 0; i < c.served_by_cell.size(); ++i) problem.cells.push_back({static_cast<int32_t>(i) + 1, 1, 0});
    problem.served_by_cell = c.served_by_cell;
    for (int32_t i = 0; i < c.card_count; ++i) problem.cards.push_back(10 + i);
    const ReducedCover reduced = reduce_cover(problem);
    EXPECT_EQ(reduced.cells, c.cells);
    EXPECT_EQ(reduced.cards, c.cards);
    EXPECT_EQ(reduced.served_by_cell, c.reduced_served);
    EXPECT_EQ(reduced.stand_in, c.stand_in);
  }
}

CoverProblem random_problem(uint32_t seed, int cards, float power, float rate) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 4);
  std::vector<WifiCard> list;
  for (int i = 0; i < cards; ++i) list.push_back(make_card(grid(random), grid(random), floor(random)));
  return build_cover_problem(building_of(list), request_of(power, rate));
}

TEST(ExactCoverTest, TheGreedyCoverReachesTheSolverAsItsFirstIncumbent) {
  // A building whose relaxation is fractional, so the search branches and asks for a heuristic.
  const CoverProblem problem = random_problem(3, 100, 50, 0.01f);
  const std::vector<int32_t> greedy = greedy_cover(problem);
  const ExactCover exact = solve_exact_cover(problem, greedy, 30.0);
  EXPECT_TRUE(exact.start_used);
  EXPECT_TRUE(exact.proven);
  EXPECT_LT(exact.cells.size(), greedy.size());
}

TEST(ExactCoverTest, MatchesTheBruteForceOptimumOnSmallBuildings) {
  size_t beat_greedy = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int32_t> grid(4, 11);
    std::uniform_int_distribution<int32_t> floor(0, 2);
    std::vector<WifiCard> cards;
    for (int i = 0; i < 12; ++i) cards.push_back(make_card(grid(random), grid(random), floor(random)));
    const float rates[] = {0.7f, 0.18f, 0.05f};
    const CoverProblem problem = build_cover_problem(building_of(cards), request_of(100, rates[seed % 3]));
    ASSERT_LE(problem.cards.size(), 12u);
    const std::vector<int32_t> greedy = greedy_cover(problem);
    ASSERT_TRUE(covers(problem, greedy));
    const ExactCover exact = solve_exact_cover(problem, greedy, 10.0);
    EXPECT_TRUE(covers(problem, exact.cells));
    EXPECT_TRUE(exact.proven);
    EXPECT_EQ(exact.cells.size(), brute_force_optimum(problem));
    EXPECT_TRUE(std::is_sorted(exact.cells.begin(), exact.cells.end()));
    beat_greedy += exact.cells.size() < greedy.size() ? 1 : 0;
  }
  EXPECT_GT(beat_greedy, 0u) << "the table should hold buildings where greedy is not optimal";
}

TEST(ExactCoverTest, WithoutCardsToServeNothingIsPlacedAndThatIsOptimal) {
  const ExactCover exact = solve_exact_cover(CoverProblem{}, {}, 10.0);
  EXPECT_TRUE(exact.cells.empty());
  EXPECT_TRUE(exact.proven);
  EXPECT_EQ(exact.lower_bound, 0);
}

TEST(ExactCoverTest, AnExhaustedTimeLimitStillGivesACoverAndAnHonestBound) {
  const CoverProblem problem = random_problem(3, 200, 50, 0.01f);
  const std::vector<int32_t> greedy = greedy_cover(problem);
  const ExactCover solved = solve_exact_cover(problem, greedy, 60.0);
  ASSERT_TRUE(solved.proven);
  // Limits from before the relaxation is solved to well into the search; wherever each falls,
  // the answer is a cover no worse than greedy and the bound never passes the optimum.
  for (const double limit : {0.0, 0.01, 0.03, 0.06, 0.1, 0.2}) {
    SCOPED_TRACE(limit);
    const ExactCover stopped = solve_exact_cover(problem, greedy, limit);
    EXPECT_TRUE(covers(problem, stopped.cells));
    EXPECT_LE(stopped.cells.size(), greedy.size());
    EXPECT_GE(stopped.lower_bound, 0);
    EXPECT_LE(stopped.lower_bound, static_cast<int32_t>(solved.cells.size()));
    EXPECT_EQ(stopped.proven, stopped.lower_bound == static_cast<int32_t>(stopped.cells.size()));
  }
}

}  // namespace
