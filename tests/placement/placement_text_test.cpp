// Placement texts: the placed access point's line, the summary for each target, method and
// outcome, and the cards that cannot be served.
#include "placement/placement_text.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "placement/card_margin.h"
#include "tests/placement/placement_fixtures.h"

namespace {

// Builds a plan's outcome by hand, with no planning run, so each row controls exactly what the
// text functions read. The coverage target is the default; a row for another target has to pass
// the unservable list first, hence the {} in many capacity rows.
PlacementResult result_of(PlacementMethod method, float rate, size_t placed, int32_t cards,
                          std::vector<int32_t> unservable = {},
                          PlacementTarget target = PlacementTarget::kCoverage) {
  PlacementResult result;
  result.request = request_of(20, rate, method);
  // request_of takes no target, so it is set afterwards. The signal threshold is not set here; the
  // signal test fills it in itself.
  result.request.target = target;
  // Every entry is the same cell: the expected texts give only how many were placed, never where.
  result.placed.assign(placed, Cell{3, 4, 1});
  // This total includes the unservable cards: 120 with {7, 9} unservable reads as "118 of 120".
  result.cards_of_protocol = cards;
  result.unservable = std::move(unservable);
  return result;
}

// Adds the exact method's findings to a result taken by value, so it can wrap result_of inside a
// table row. It does not touch the method, so the caller must have passed kExact. The bound is
// expected in the text only when the optimum is not proven.
PlacementResult exact_result(PlacementResult result, bool proven, int32_t lower_bound, bool bound_from_coverage = false) {
  result.optimum_proven = proven;
  result.lower_bound = lower_bound;
  result.bound_from_coverage = bound_from_coverage;
  return result;
}

TEST(PlacementTextTest, PlacedAccessPointLineReadsLikeTheImportTrace) {
  // The SSID comes from the first argument, apart from the access point record, and a whole power
  // reads as 20, with no decimals.
  EXPECT_EQ(placed_access_point_line(5, make_ap(3, 4, 1, 20)), "Placed AP: SSID=5 (3,4,1) Power=20 Protocol=g");
  // SSID 0 and floor 0 are ordinary values and must be printed; a fractional power keeps its
  // digits.
  EXPECT_EQ(placed_access_point_line(0, make_ap(16, 1, 0, 2.5f, 'a')), "Placed AP: SSID=0 (16,1,0) Power=2.5 Protocol=a");
}

// One row of a summary table: the inputs of placement_summary and the complete text expected from
// them. The lowest figure stands last with a default, so rows without one can simply omit it.
struct SummaryCase {
  const char* name;
  PlacementResult result;
  // Handed over apart from the result, because it is measured on the network and not planned.
  // Coverage and signal texts put it after "with the present connections"; capacity texts open
  // with it.
  int32_t getting_rate;
  std::string summary;
  std::optional<double> lowest = std::nullopt;  // lowest_figure: none leaves its part out
};

constexpr PlacementMethod kGreedy = PlacementMethod::kGreedy;
constexpr PlacementMethod kExact = PlacementMethod::kExact;

// Two counts must stay apart here: 120 cards less 2 unservable gives the 118 that can be offered
// the rate, while getting_rate gives the 40 that have it now. The verb follows the second count (1
// gets, 0 get), and without cards of the protocol the text stops early, even for the exact method.
TEST(PlacementTextTest, CoverageSummarySaysTheOfferIsBeforeSharingAndWhatThePresentConnectionsGive) {
  // The last row fixes the order of the optional parts: lowest offer, unservable cards, present
  // connections, then the proof. Its 0.7319 is cut to 0.731, not rounded up to 0.732.
  const SummaryCase cases[] = {
      {"greedy claims no optimum", result_of(kGreedy, 0.5f, 3, 120, {7, 9}), 40,
       "Placed 3 access points: 118 of 120 cards of protocol g can be offered 0.5 Mbit/s before sharing; 2 cannot "
       "be served; with the present connections 40 get 0.5 Mbit/s or more"},
      {"every card servable: nothing said of the others", result_of(kGreedy, 1.0f, 183, 1000), 0,
       "Placed 183 access points: 1000 of 1000 cards of protocol g can be offered 1 Mbit/s before sharing; with "
       "the present connections 0 get 1 Mbit/s or more"},
      {"one access point, one card", result_of(kGreedy, 1e-05f, 1, 1), 1,
       "Placed 1 access point: 1 of 1 cards of protocol g can be offered 1e-05 Mbit/s before sharing; with the "
       "present connections 1 gets 1e-05 Mbit/s or more"},
      {"exact, proven", exact_result(result_of(kExact, 0.5f, 3, 120, {7, 9}), true, 3), 118,
       "Placed 3 access points: 118 of 120 cards of protocol g can be offered 0.5 Mbit/s before sharing; 2 cannot "
       "be served; with the present connections 118 get 0.5 Mbit/s or more; optimum proven: 3"},
      {"exact, stopped by the time limit", exact_result(result_of(kExact, 0.5f, 4, 120), false, 3), 7,
       "Placed 4 access points: 120 of 120 cards of protocol g can be offered 0.5 Mbit/s before sharing; with the "
       "present connections 7 get 0.5 Mbit/s or more; time limit reached, best found: 4, lower bound: 3"},
      {"nothing to place", exact_result(result_of(kExact, 12.0f, 0, 5), true, 0), 5,
       "Placed 0 access points: 5 of 5 cards of protocol g can be offered 12 Mbit/s before sharing; with the "
       "present connections 5 get 12 Mbit/s or more; optimum proven: 0"},
      {"no cards of the protocol", result_of(kExact, 0.5f, 0, 0), 0, "Placed 0 access points: no cards of protocol g"},
      {"the lowest offer, before the cards that cannot be served",
       exact_result(result_of(kExact, 0.5f, 3, 120, {7, 9}), true, 3), 40,
       "Placed 3 access points: 118 of 120 cards of protocol g can be offered 0.5 Mbit/s before sharing; the lowest "
       "is offered 0.731 Mbit/s; 2 cannot be served; with the present connections 40 get 0.5 Mbit/s or more; "
       "optimum proven: 3",
       0.7319},
  };
  // The whole string is compared, so wording, order and punctuation all count; the row's name
  // tells which case failed.
  for (const SummaryCase& c : cases) EXPECT_EQ(placement_summary(c.result, c.getting_rate, c.lowest), c.summary) << c.name;
}

// The leading count is getting_rate itself, not the total less the unservable: 9 measured of 10
// reads "9 of 10" even with an empty unservable list. "all" is used when the count equals the
// total, except for a single card, which reads "1 of 1".
TEST(PlacementTextTest, CapacitySummarySaysWhatThePlannedConnectionsGiveAndWhatIsProven) {
  constexpr PlacementTarget kCapacity = PlacementTarget::kCapacity;
  // The ending depends on the flags together. A proven optimum reads the same whether or not its
  // bound came from coverage; an unproven one reads "too large to solve exactly" with a coverage
  // bound and "time limit reached" without.
  const SummaryCase cases[] = {
      {"greedy, every card", result_of(kGreedy, 1.0f, 212, 1000, {}, kCapacity), 1000,
       "Placed 212 access points: all 1000 cards of protocol g get 1 Mbit/s or more with the planned connections"},
      {"exact, too large to run: the coverage bound",
       exact_result(result_of(kExact, 1.0f, 212, 1000, {}, kCapacity), false, 183, true), 1000,
       "Placed 212 access points: all 1000 cards of protocol g get 1 Mbit/s or more with the planned connections; "
       "too large to solve exactly, best found: 212, lower bound: 183 (coverage)"},
      {"exact, by signal: no program, nothing proven",
       [] {
         // Built in a lambda called on the spot, since exact_result has no parameter for
         // exact_not_built.
         PlacementResult result = exact_result(result_of(kExact, 5.0f, 4, 60, {}, kCapacity), false, 0);
         // Apart from this flag the result has the shape of the time-limit row, so the flag alone
         // must switch the ending and drop the lower bound.
         result.exact_not_built = true;
         return result;
       }(),
       60,
       "Placed 4 access points: all 60 cards of protocol g get 5 Mbit/s or more with the planned connections; "
       "no exact program in this radio model, best found: 4"},
      {"exact, proven", exact_result(result_of(kExact, 0.18f, 3, 5, {}, kCapacity), true, 3), 5,
       "Placed 3 access points: all 5 cards of protocol g get 0.18 Mbit/s or more with the planned connections; "
       "optimum proven: 3"},
      {"exact, proven by the coverage bound",
       exact_result(result_of(kExact, 0.18f, 3, 5, {}, kCapacity), true, 3, true), 5,
       "Placed 3 access points: all 5 cards of protocol g get 0.18 Mbit/s or more with the planned connections; "
       "optimum proven: 3"},
      {"exact, stopped by the time limit", exact_result(result_of(kExact, 0.01f, 38, 200, {}, kCapacity), false, 34),
       200,
       "Placed 38 access points: all 200 cards of protocol g get 0.01 Mbit/s or more with the planned connections; "
       "time limit reached, best found: 38, lower bound: 34"},
      {"some cannot be served", result_of(kGreedy, 54.0f, 3, 4, {3}, kCapacity), 3,
       "Placed 3 access points: 3 of 4 cards of protocol g get 54 Mbit/s or more with the planned connections; 1 "
       "cannot be served"},
      {"the count is what was measured, not what was planned", result_of(kGreedy, 2.0f, 3, 10, {}, kCapacity), 9,
       "Placed 3 access points: 9 of 10 cards of protocol g get 2 Mbit/s or more with the planned connections"},
      {"a single card", result_of(kGreedy, 2.0f, 1, 1, {}, kCapacity), 1,
       "Placed 1 access point: 1 of 1 cards of protocol g get 2 Mbit/s or more with the planned connections"},
      {"no cards of the protocol", result_of(kExact, 0.5f, 0, 0, {}, kCapacity), 0,
       "Placed 0 access points: no cards of protocol g"},
      {"the lowest, ten access points for an office", result_of(kGreedy, 5.0f, 10, 60, {}, kCapacity), 60,
       "Placed 10 access points: all 60 cards of protocol g get 5 Mbit/s or more with the planned connections; the "
       "lowest gets 7.1 Mbit/s",
       7.1f},
      {"the lowest, then what cannot be served and what is proven",
       exact_result(result_of(kExact, 0.5f, 5, 10, {3}, kCapacity), true, 5), 9,
       "Placed 5 access points: 9 of 10 cards of protocol g get 0.5 Mbit/s or more with the planned connections; "
       "the lowest gets 0.706 Mbit/s; 1 cannot be served; optimum proven: 5",
       0.70629185f},
      {"a planned card measured on no access point", result_of(kGreedy, 2.0f, 3, 10, {}, kCapacity), 9,
       "Placed 3 access points: 9 of 10 cards of protocol g get 2 Mbit/s or more with the planned connections; the "
       "lowest gets 0 Mbit/s",
       0.0},
  };
  // A lowest figure of 0.0 is still a figure and prints "0 Mbit/s"; only an absent one drops the
  // clause. 7.1f widens to slightly less than 7.1 and must still read 7.1.
  for (const SummaryCase& c : cases) EXPECT_EQ(placement_summary(c.result, c.getting_rate, c.lowest), c.summary) << c.name;
}

// The signal target speaks in dBm, of what the cards hear rather than what they are offered.
TEST(PlacementTextTest, SignalSummaryAndUnservableLineSpeakInDbm) {
  // Passes a rate of 0, because this target is judged by signal_dbm; a text that used the rate by
  // mistake would show 0 instead of the threshold.
  const auto signal_result = [](PlacementMethod method, float dbm, size_t placed, int32_t cards,
                                std::vector<int32_t> unservable = {}) {
    PlacementResult result = result_of(method, 0.0f, placed, cards, std::move(unservable), PlacementTarget::kSignal);
    result.request.signal_dbm = dbm;
    return result;
  };
  // The last row passes kNoFigure, a value that is present but stands for no figure, and expects
  // the same silence as an omitted one.
  const SummaryCase cases[] = {
      {"greedy, some unservable", signal_result(kGreedy, -67.0f, 3, 120, {7, 9}), 40,
       "Placed 3 access points: 118 of 120 cards of protocol g hear an access point at -67 dBm or more; 2 cannot be "
       "served; with the present connections 40 hear their access point at -67 dBm or more"},
      {"exact, proven, one card", exact_result(signal_result(kExact, -72.5f, 1, 1), true, 1), 1,
       "Placed 1 access point: 1 of 1 cards of protocol g hear an access point at -72.5 dBm or more; with the "
       "present connections 1 hears their access point at -72.5 dBm or more; optimum proven: 1"},
      {"no cards of the protocol", signal_result(kGreedy, -67.0f, 0, 0), 0, "Placed 0 access points: no cards of protocol g"},
      {"the weakest signal, rounded down", signal_result(kGreedy, -67.0f, 3, 120, {7, 9}), 40,
       "Placed 3 access points: 118 of 120 cards of protocol g hear an access point at -67 dBm or more; the weakest "
       "hears -61.9 dBm; 2 cannot be served; with the present connections 40 hear their access point at -67 dBm or "
       "more",
       -61.83},
      {"a card that hears nothing leaves the figure out", signal_result(kGreedy, -67.0f, 1, 2), 1,
       "Placed 1 access point: 2 of 2 cards of protocol g hear an access point at -67 dBm or more; with the present "
       "connections 1 hears their access point at -67 dBm or more",
       kNoFigure},
  };
  // Rounding down means towards the weaker signal: -61.83 becomes -61.9, not -61.8.
  for (const SummaryCase& c : cases) EXPECT_EQ(placement_summary(c.result, c.getting_rate, c.lowest), c.summary) << c.name;
  EXPECT_EQ(unservable_cards_line(signal_result(kGreedy, -30.0f, 0, 4, {1, 3})), "Cannot be served at -30 dBm: WC 1, WC 3");
}

// Rounded down, so the card has at least what is shown; a float's rounding below a figure is not
// taken for a lower one.
TEST(PlacementTextTest, TheLowestFigureIsShownRoundedDownToWhatHolds) {
  // The target selects the format as well as the unit: rates keep three significant digits (12.99
  // gives 12.9), signals one decimal (-3.04 gives -3.1).
  struct FigureCase {
    double figure;
    PlacementTarget target;
    const char* shown;
  };
  constexpr PlacementTarget kCapacity = PlacementTarget::kCapacity;
  // Plain truncation would fail the float rows: 0.7f widens to about 0.69999999 and would read
  // 0.699. Yet 0.7069 must not climb to 0.707, so the tolerance has to stay at the size of a
  // float's rounding.
  const FigureCase cases[] = {
      {0.70629185, kCapacity, "0.706"},
      {0.7069, kCapacity, "0.706"},
      {0.70699999, kCapacity, "0.707"},  // a float holds no more: 0.707f
      {54.0, kCapacity, "54"},
      {7.0629, kCapacity, "7.06"},
      {27.0, PlacementTarget::kCoverage, "27"},
      {3.5999999f, kCapacity, "3.6"},  // 54 / 15 as a float
      {0.7f, kCapacity, "0.7"},
      {0.0012345, kCapacity, "0.00123"},
      {12.99, kCapacity, "12.9"},
      {0.0, kCapacity, "0"},
      {-61.83, PlacementTarget::kSignal, "-61.9"},
      {-61.8, PlacementTarget::kSignal, "-61.8"},
      {-67.0, PlacementTarget::kSignal, "-67"},
      {-3.04, PlacementTarget::kSignal, "-3.1"},
  };
  // The rows have no names, so a failure prints the figure instead.
  for (const FigureCase& c : cases) EXPECT_EQ(lowest_figure_text(c.figure, c.target), c.shown) << c.figure;
}

// The line lists the numbers held in unservable, separated by commas, and is empty when there are
// none, so a caller can tell that there is nothing to print.
TEST(PlacementTextTest, UnservableCardsAreNamedOrNothingIsSaid) {
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 0.5f, 1, 10, {3, 17})),
            "Cannot be served at 0.5 Mbit/s: WC 3, WC 17");
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 0.5f, 1, 10, {4})), "Cannot be served at 0.5 Mbit/s: WC 4");
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 0.5f, 1, 10)), "");
}

// Checks both sides of the limit: ten cards are all named with no suffix, and twelve keep the same
// ten names and add a count.
TEST(PlacementTextTest, UnservableLineNamesTheFirstTenAndCountsTheRest) {
  std::vector<int32_t> ten;
  // Even numbers 0 to 18, so a text that printed positions in the list instead of card numbers
  // would fail.
  for (int32_t n = 0; n < 10; ++n) ten.push_back(2 * n);
  const std::string first_ten = "Cannot be served at 54 Mbit/s: WC 0, WC 2, WC 4, WC 6, WC 8, WC 10, WC 12, WC 14, WC 16, WC 18";
  // Exactly ten must not end in "and 0 more".
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 54.0f, 0, 30, ten)), first_ten);
  std::vector<int32_t> twelve = ten;
  twelve.push_back(20);
  twelve.push_back(22);
  // 12 less the 10 named leaves 2; cards 20 and 22 are counted but not named.
  EXPECT_EQ(unservable_cards_line(result_of(PlacementMethod::kGreedy, 54.0f, 0, 30, twelve)), first_ten + " and 2 more");
}

}  // namespace
