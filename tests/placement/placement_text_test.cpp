// Placement texts: the placed access point's line, the summary for each method and outcome, and
// the cards that cannot be served.
#include "placement/placement_text.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/placement/placement_fixtures.h"

namespace {

PlacementResult result_of(PlacementMethod method, float rate, size_t placed, int32_t cards,
                          std::vector<int32_t> unservable = {}) {
  PlacementResult result;
  result.request = request_of(20, rate, method);
  result.placed.assign(placed, GridCell{3, 4, 1});
  result.cards_of_protocol = cards;
  result.unservable = std::move(unservable);
  return result;
}

TEST(PlacementTextTest, PlacedAccessPointLineReadsLikeTheImportTrace) {
  EXPECT_EQ(placed_access_point_line(5, make_ap(3, 4, 1, 20)), "Placed AP: SSID=5 (3,4,1) Power=20 Protocol=g");
  EXPECT_EQ(placed_access_point_line(0, make_ap(16, 1, 0, 2.5f, 'a')), "Placed AP: SSID=0 (16,1,0) Power=2.5 Protocol=a");
}

TEST(PlacementTextTest, SummaryForEachMethodAndOutcome) {
  PlacementResult proven = result_of(PlacementMethod::kExact, 0.5f, 3, 120, {7, 9});
  proven.optimum_proven = true;
  proven.lower_bound = 3;
  PlacementResult stopped = result_of(PlacementMethod::kExact, 0.5f, 4, 120);
  stopped.lower_bound = 3;
  PlacementResult none_needed = result_of(PlacementMethod::kExact, 12.0f, 0, 5);
  none_needed.optimum_proven = true;
  struct Case {
    const char* name;
    PlacementResult result;
    std::string summary;
  };
  const Case cases[] = {
      {"greedy claims no optimum", result_of(PlacementMethod::kGreedy, 0.5f, 3, 120, {7, 9}),
       "Placed 3 access points: 118 of 120 cards of protocol g served at 0.5 Mbit/s or more; 2 cannot be served"},
      {"one access point", result_of(PlacementMethod::kGreedy, 1e-05f, 1, 1),
       "Placed 1 access point: 1 of 1 cards of protocol g served at 1e-05 Mbit/s or more; 0 cannot be served"},
      {"exact, proven", proven,
       "Placed 3 access points: 118 of 120 cards of protocol g served at 0.5 Mbit/s or more; 2 cannot be served; "
       "optimum proven: 3"},
      {"exact, stopped by the time limit", stopped,
       "Placed 4 access points: 120 of 120 cards of protocol g served at 0.5 Mbit/s or more; 0 cannot be served; "
       "time limit reached, best found: 4, lower bound: 3"},
      {"nothing to place", none_needed,
       "Placed 0 access points: 5 of 5 cards of protocol g served at 12 Mbit/s or more; 0 cannot be served; "
       "optimum proven: 0"},
      {"no cards of the protocol", result_of(PlacementMethod::kExact, 0.5f, 0, 0),
       "Placed 0 access points: no cards of protocol g"},
  };
  for (const Case& c : cases) EXPECT_EQ(placement_summary(c.result), c.summary) << c.name;
}

TEST(PlacementTextTest, UnservableCardsAreNamedOrNothingIsSaid) {
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 0.5f, 1, 10, {3, 17})),
            "Cannot be served at 0.5 Mbit/s: WC 3, WC 17");
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 0.5f, 1, 10, {4})), "Cannot be served at 0.5 Mbit/s: WC 4");
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 0.5f, 1, 10)), "");
}

TEST(PlacementTextTest, UnservableLineNamesTheFirstTenAndCountsTheRest) {
  std::vector<int32_t> ten;
  for (int32_t n = 0; n < 10; ++n) ten.push_back(2 * n);
  const std::string first_ten = "Cannot be served at 54 Mbit/s: WC 0, WC 2, WC 4, WC 6, WC 8, WC 10, WC 12, WC 14, WC 16, WC 18";
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 54.0f, 0, 30, ten)), first_ten);
  std::vector<int32_t> twelve = ten;
  twelve.push_back(20);
  twelve.push_back(22);
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 54.0f, 0, 30, twelve)), first_ten + " and 2 more");
}

}  // namespace
