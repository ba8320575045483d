// Greedy set cover: the tie rule, the largest gain at each step, the pass that drops redundant
// picks, and hand-built buildings whose optimum is known, through the whole plan for both methods.
#include "placement/greedy_cover.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "placement/access_point_placement.h"
#include "tests/core/console_capture.h"
#include "tests/placement/placement_fixtures.h"

namespace {

std::vector<Cell> cells_of(const CoverProblem& problem, const std::vector<int32_t>& picks) {
  std::vector<Cell> cells;
  for (const int32_t c : picks) cells.push_back(problem.cells[static_cast<size_t>(c)]);
  return cells;
}

// Power 100 and 0.18 Mbit/s reach two grid units on the card's floor.
constexpr float kTwoUnitsRate = 0.18f;

TEST(GreedyCoverTest, TiesGoToTheLowestFloorThenRowThenColumn) {
  // One card on floor 1 at a rate every cell within eight units offers: the first of them in
  // the order is on floor 0, row 1, and the lowest column still in range (8 - 3).
  const CoverProblem problem = build_cover_problem(building_of({make_card(8, 8, 1)}), request_of(100, 1e-6f));
  ASSERT_GT(problem.cells.size(), 100u);
  EXPECT_EQ(cells_of(problem, greedy_cover(problem)), (std::vector<Cell>{{5, 1, 0}}));
}

TEST(GreedyCoverTest, PruningDropsTheFirstPickTheLaterOnesMakeRedundant) {
  // Every cell serves at most two of the four cards. (7,5) comes first of those that do and
  // takes the middle pair; the outer cards then need (5,6) and (10,6), which serve the middle
  // pair as well.
  const Network network = building_of({make_card(5, 8, 0), make_card(8, 6, 0), make_card(6, 6, 0), make_card(10, 8, 0)});
  const CoverProblem problem = build_cover_problem(network, request_of(100, kTwoUnitsRate));
  const std::vector<int32_t> picks = greedy_picks(problem);
  EXPECT_EQ(cells_of(problem, picks), (std::vector<Cell>{{7, 5, 0}, {5, 6, 0}, {10, 6, 0}}));
  EXPECT_EQ(cells_of(problem, drop_redundant(problem, picks)), (std::vector<Cell>{{5, 6, 0}, {10, 6, 0}}));
  EXPECT_EQ(cells_of(problem, greedy_cover(problem)), (std::vector<Cell>{{5, 6, 0}, {10, 6, 0}}));
}

TEST(GreedyCoverTest, PruningVisitsTheLastPickFirst) {
  // Three picks of which either of the first two is redundant given the other and the third:
  // going from the last back, the second goes and the first stays.
  CoverProblem problem;
  problem.cards = {0, 1, 2};
  problem.cells = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}};
  problem.served_by_cell = {{0, 1}, {0, 1}, {2}};
  EXPECT_EQ(drop_redundant(problem, {0, 1, 2}), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(drop_redundant(problem, {1, 0, 2}), (std::vector<int32_t>{1, 2}));
}

TEST(GreedyCoverTest, TwoPicksWhoseOwnCardsOneCellServesBecomeThatCell) {
  // (5,6) takes (4,6) and (5,8); (8,6) and (4,11) then need a cell each, and (4,9) serves (5,8)
  // too. Only (4,6) and (8,6) are left to the first two picks, and (6,6) serves both.
  const Network network = building_of({make_card(4, 6, 0), make_card(5, 8, 0), make_card(4, 11, 0), make_card(8, 6, 0)});
  const CoverProblem problem = build_cover_problem(network, request_of(100, kTwoUnitsRate));
  const std::vector<int32_t> picks = greedy_picks(problem);
  EXPECT_EQ(cells_of(problem, picks), (std::vector<Cell>{{5, 6, 0}, {8, 4, 0}, {4, 9, 0}}));
  EXPECT_EQ(drop_redundant(problem, picks), picks) << "no pick is redundant by itself";
  EXPECT_EQ(cells_of(problem, merge_pairs(problem, picks)), (std::vector<Cell>{{6, 6, 0}, {4, 9, 0}}));
  EXPECT_EQ(cells_of(problem, greedy_cover(problem)), (std::vector<Cell>{{6, 6, 0}, {4, 9, 0}}));
}

TEST(GreedyCoverTest, MergingTakesTheFirstCellThatServesThePairsCardsAndRepeats) {
  // Cards 0 to 3 on cells 0 to 3 one each. Cells 4 and 5 serve cards 0 and 1: the pair (0, 1)
  // becomes cell 4, the earlier. With cell 6 serving 0, 1 and 2 as well, (4, 2) then becomes 6.
  CoverProblem problem;
  problem.cards = {0, 1, 2, 3};
  for (int32_t x = 1; x <= 7; ++x) problem.cells.push_back({x, 1, 0});
  problem.served_by_cell = {{0}, {1}, {2}, {3}, {0, 1}, {0, 1}, {3}};
  EXPECT_EQ(merge_pairs(problem, {0, 1, 2, 3}), (std::vector<int32_t>{4, 2, 3}));
  problem.served_by_cell[6] = {0, 1, 2};
  EXPECT_EQ(merge_pairs(problem, {0, 1, 2, 3}), (std::vector<int32_t>{6, 3}));
  // Nothing to merge: every cell serves one card.
  problem.served_by_cell = {{0}, {1}, {2}, {3}, {0}, {1}, {2}};
  EXPECT_EQ(merge_pairs(problem, {3, 0, 1, 2}), (std::vector<int32_t>{3, 0, 1, 2}));
}

TEST(GreedyCoverTest, MergedCellNeedNotServeWhatAnotherPickServes) {
  // Picks 0 {0, 1}, 1 {2} and 2 {1, 3}: card 1 stays with pick 2, so cell 3 {0, 2} replaces the
  // first two picks; without cell 3 nothing merges.
  CoverProblem problem;
  problem.cards = {0, 1, 2, 3};
  problem.cells = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}};
  problem.served_by_cell = {{0, 1}, {2}, {1, 3}, {0, 2}};
  EXPECT_EQ(merge_pairs(problem, {0, 1, 2}), (std::vector<int32_t>{3, 2}));
  problem.served_by_cell[3] = {0};
  EXPECT_EQ(merge_pairs(problem, {0, 1, 2}), (std::vector<int32_t>{0, 1, 2}));
}

TEST(GreedyCoverTest, EachPickServesTheMostCardsLeftAndNoEarlierCellAsMany) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    const CoverProblem problem = build_cover_problem(random_building(seed, 150, 0), request_of(20.0f + 7 * seed, 0.004f * seed));
    std::vector<bool> served(problem.cards.size(), false);
    for (const int32_t pick : greedy_picks(problem)) {
      std::vector<int32_t> gain;
      for (const std::vector<int32_t>& cards : problem.served_by_cell) {
        int32_t g = 0;
        for (const int32_t card : cards) g += served[static_cast<size_t>(card)] ? 0 : 1;
        gain.push_back(g);
      }
      const auto best = std::max_element(gain.begin(), gain.end());  // the first of the largest
      ASSERT_GT(*best, 0) << "a pick was made with nothing left to serve";
      ASSERT_EQ(pick, best - gain.begin());
      for (const int32_t card : problem.served_by_cell[static_cast<size_t>(pick)]) served[static_cast<size_t>(card)] = true;
    }
    EXPECT_TRUE(std::all_of(served.begin(), served.end(), [](bool s) { return s; }));
  }
}

struct KnownOptimum {
  const char* name;
  std::vector<WifiCard> cards;
  float rate;
  std::vector<Cell> cells;  // the unique optimum where the case has one, else empty
  size_t count;
  size_t greedy_count;
};

std::vector<KnownOptimum> known_optima() {
  const float ring_rate = link_capacity(make_ap(8, 8, 0, 100), make_card(8, 11, 0));  // three units
  return {
      {"two clusters out of each other's reach",
       {make_card(2, 2, 0), make_card(3, 2, 0), make_card(2, 3, 0), make_card(14, 14, 2), make_card(15, 15, 2)},
       kTwoUnitsRate,
       {},
       2,
       2},
      {"one central cell serves a ring",
       {make_card(5, 8, 0), make_card(11, 8, 0), make_card(8, 5, 0), make_card(8, 11, 0), make_card(6, 6, 0),
        make_card(10, 10, 0), make_card(6, 10, 0), make_card(10, 6, 0)},
       ring_rate,
       {{8, 8, 0}},
       1,
       1},
      {"the cap needs a cell of its own per position",
       {make_card(3, 3, 1), make_card(3, 3, 1), make_card(4, 3, 1)},
       54.0f,
       {{3, 3, 1}, {4, 3, 1}},
       2,
       2},
      // (8,7) serves three cards, one of the lower pair and two of the upper trio; the rest then
      // need two more cells. (7,4) for the pair and (7,8) for the trio do it with two.
      {"greedy's broad first pick spans two groups",
       {make_card(6, 9, 0), make_card(7, 5, 0), make_card(8, 5, 0), make_card(8, 9, 0), make_card(9, 8, 0)},
       kTwoUnitsRate,
       {},
       2,
       3},
      // Merging greedy's first two picks gives an optimum.
      {"two picks whose own cards one cell serves",
       {make_card(4, 6, 0), make_card(5, 8, 0), make_card(4, 11, 0), make_card(8, 6, 0)},
       kTwoUnitsRate,
       {},
       2,
       2},
  };
}

TEST(KnownOptimumTest, ExactFindsAndProvesTheOptimumAndGreedyGetsItWhereExpected) {
  for (const KnownOptimum& c : known_optima()) {
    SCOPED_TRACE(c.name);
    Network network = building_of(c.cards);
    const PlacementResult greedy = plan_placement(network, request_of(100, c.rate));
    const PlacementResult exact = plan_placement(network, request_of(100, c.rate, PlacementMethod::kExact));
    EXPECT_EQ(greedy.placed.size(), c.greedy_count) << cells_text(greedy.placed);
    EXPECT_EQ(exact.placed.size(), c.count) << cells_text(exact.placed);
    if (!c.cells.empty()) {
      EXPECT_EQ(greedy.placed, c.cells) << cells_text(greedy.placed);
      EXPECT_EQ(exact.placed, c.cells) << cells_text(exact.placed);
    }
    EXPECT_TRUE(exact.optimum_proven);
    EXPECT_EQ(exact.lower_bound, static_cast<int32_t>(c.count));
    EXPECT_FALSE(greedy.optimum_proven);
    EXPECT_TRUE(exact.unservable.empty());

    console_lines_of([&] { ASSERT_TRUE(apply_placement(network, exact)); });
    for (const WifiCard& card : network.cards()) EXPECT_TRUE(served_in(network, card, c.rate)) << card.cell.x << "," << card.cell.y;
  }
}

}  // namespace
