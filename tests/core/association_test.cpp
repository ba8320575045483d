// Association: candidate lists, the greedy choice with its tie rule, waiting cards connected by a
// new access point, and recalculate's order and messages.
#include "core/association.h"

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using Lines = std::vector<std::string>;

// The result is indexed by card number, with -1 for a card still waiting, so one comparison checks
// the whole association.
std::vector<int32_t> connections(const Network& network) {
  std::vector<int32_t> result;
  for (const WifiCard& card : network.cards()) result.push_back(card.connected_ap);
  return result;
}

TEST(BestCandidateTest, HighestWinsEarlierOnTiesAndNothingAboveZeroGivesNone) {
  struct Case {
    const char* name;
    std::vector<ApCandidate> candidates;
    int32_t expected;
  };
  // A comparison with NaN is false, so a choice written as "greater than the best so far" passes
  // over it. Starting from the first entry's capacity instead would leave NaN as the best and
  // block the 0.5 after it.
  const float nan = std::nanf("");
  const Case cases[] = {
      {"empty", {}, -1},
      {"highest", {{0, 1.0f}, {2, 3.0f}, {4, 2.0f}}, 2},
      {"tie goes to the earlier", {{1, 2.0f}, {3, 2.0f}}, 1},
      {"zero and below never chosen", {{0, 0.0f}, {1, -4.0f}}, -1},
      {"not a number never chosen", {{0, nan}}, -1},
      {"not a number does not block a later entry", {{0, nan}, {1, 0.5f}}, 1},
  };
  for (const Case& c : cases) {
    // Only the candidate list is filled in and no network exists, so the answer can rest on
    // nothing but the stored capacities and their order.
    WifiCard card;
    card.candidates = c.candidates;
    EXPECT_EQ(best_candidate(card), c.expected) << c.name;
  }
}

TEST(AddCardTest, CardWithoutSuitableAccessPointStaysUnconnected) {
  Network network;
  // With no access point in the network the candidate list is empty, and the card is still added,
  // as number 0.
  EXPECT_EQ(console_lines_of([&] { add_card(network, make_card(3, 3, 0)); }),
            Lines{"WC 0 found no suitable AP to connect"});
  add_access_point(network, make_ap(3, 3, 0, 100, 'a'));   // wrong letter
  add_access_point(network, make_ap(16, 16, 0, 100, 'g'));  // out of range
  // The card is one cell from access point 0 but of another protocol, and of access point 1's
  // protocol but too far from it. Both filters must therefore work for the list to stay empty.
  EXPECT_EQ(console_lines_of([&] { add_card(network, make_card(3, 4, 0, 'g')); }),
            Lines{"WC 1 found no suitable AP to connect"});
  EXPECT_EQ(network.cards()[1].connected_ap, -1);
  EXPECT_TRUE(network.cards()[1].candidates.empty());
  expect_network_invariants(network);
}

TEST(AddCardTest, TwoIdenticalAccessPointsTakeCardsUntilTheFirstIsShared) {
  Network network;
  add_access_point(network, make_ap(5, 5, 1, 60));
  add_access_point(network, make_ap(5, 5, 1, 60));
  // The three cards lie one cell from (5, 5) on the same floor, so their capacities alone are
  // equal and only the load decides. Cards 0 and 1 see a tie and take the lower SSID; card 2 sees
  // half against whole and takes access point 1.
  const Lines lines = console_lines_of([&] {
    add_card(network, make_card(6, 5, 1));
    add_card(network, make_card(5, 6, 1));
    add_card(network, make_card(4, 5, 1));
  });
  // A single connected card does not lower the share; two halve it.
  EXPECT_EQ(lines, (Lines{"WC 0 connected to AP 0", "WC 1 connected to AP 0", "WC 2 connected to AP 1"}));
  // Taken from access point 1, but it serves for both, as they share cell, floor and power.
  const float alone = link_capacity(network.access_points()[1], network.cards()[2]);
  EXPECT_EQ(network.cards()[2].candidates[0].capacity, alone / 2.0f);
  // Card 2 is itself on access point 1 by now, and one card leaves the capacity whole.
  EXPECT_EQ(network.cards()[2].candidates[1].capacity, alone);
  expect_network_invariants(network);
}

TEST(AddAccessPointTest, ThreeCardsFirstAllJoinTheFirstAccessPointAndStay) {
  Network network;
  // Added before any access point exists, so all three wait and the next call has to connect them.
  for (int i = 0; i < 3; ++i) add_card(network, make_card(6 + i, 6, 2));
  EXPECT_EQ(console_lines_of([&] { add_access_point(network, make_ap(7, 7, 2, 80)); }),
            (Lines{"WC 0 connected to AP 0", "WC 1 connected to AP 0", "WC 2 connected to AP 0"}));
  // No card is waiting any more, so the second access point connects none and prints nothing.
  EXPECT_EQ(console_lines_of([&] { add_access_point(network, make_ap(7, 7, 2, 80)); }), Lines{});
  for (const WifiCard& card : network.cards()) {
    ASSERT_EQ(card.candidates.size(), 2u);
    // Access point 0 carries three cards and access point 1 none, yet the stored values agree: the
    // load that has built up is not in them.
    EXPECT_EQ(card.candidates[0].capacity, card.candidates[1].capacity);
  }
  // Equal stored capacities: the lower SSID keeps them all.
  RandomDraws random;
  // Called for its effect on the connections; the captured lines are dropped.
  console_lines_of([&] { recalculate(network, random); });
  EXPECT_EQ(connections(network), (std::vector<int32_t>{0, 0, 0}));
  expect_network_invariants(network);
}

TEST(AddAccessPointTest, ConnectsWaitingCardsInCardOrderAndMovesNoConnectedCard) {
  Network network;
  add_access_point(network, make_ap(2, 2, 0, 100));
  add_card(network, make_card(12, 12, 0));  // 0: out of AP 0's range
  add_card(network, make_card(3, 2, 0));    // 1: on AP 0
  add_card(network, make_card(13, 12, 0));  // 2: out of range
  // One cell from the new access point, so only its letter keeps it waiting.
  add_card(network, make_card(12, 13, 0, 'b'));  // 3: other letter
  const Lines lines =
      console_lines_of([&] { add_access_point(network, make_ap(12, 12, 0, 1.0e9f)); });
  // Card 1 is already connected and card 3 does not match, so neither gets a line.
  EXPECT_EQ(lines, (Lines{"WC 0 connected to AP 1", "WC 2 connected to AP 1"}));
  EXPECT_EQ(connections(network), (std::vector<int32_t>{1, 0, 1, -1}));

  // Card 1 gains the new access point as a candidate, better or not, and keeps its connection.
  add_access_point(network, make_ap(3, 2, 0, 1.0e9f));
  EXPECT_EQ(network.cards()[1].connected_ap, 0);
  ASSERT_EQ(network.cards()[1].candidates.size(), 2u);
  // The second entry is SSID 2, not 1: access point 1 at (12, 12) does not reach card 1 at (3, 2)
  // even with a power of 1.0e9. Positions in the list are therefore not SSIDs.
  EXPECT_EQ(network.cards()[1].candidates[1].ssid, 2);
  EXPECT_GT(network.cards()[1].candidates[1].capacity, network.cards()[1].candidates[0].capacity);
  expect_network_invariants(network);
}

TEST(AddCardTest, NotANumberCandidateIsKeptButNeverWins) {
  Network network;
  // Zero power and, for the card below, zero distance: the capacity comes out as NaN, not 0.
  add_access_point(network, make_ap(4, 4, 0, 0));
  EXPECT_EQ(console_lines_of([&] { add_card(network, make_card(4, 4, 0)); }),
            Lines{"WC 0 found no suitable AP to connect"});
  // The list must hold the NaN entry, which shows that the card stays unconnected because of the
  // choice and not because of the filter.
  ASSERT_EQ(network.cards()[0].candidates.size(), 1u);
  EXPECT_TRUE(std::isnan(network.cards()[0].candidates[0].capacity));
  EXPECT_EQ(network.cards()[0].connected_ap, -1);
  // Zero power away from the access point gives 0, which is no candidate at all.
  add_card(network, make_card(5, 4, 0));
  EXPECT_TRUE(network.cards()[1].candidates.empty());
}

TEST(RecalculateTest, MessagesForNetworksWithoutAccessPointsOrCards) {
  RandomDraws random;
  Network network;
  EXPECT_EQ(console_lines_of([&] { recalculate(network, random); }), Lines{"No APs exist!"});
  add_card(network, make_card(1, 1, 0));
  // A waiting card changes nothing: the lack of access points is reported before any card is
  // visited.
  EXPECT_EQ(console_lines_of([&] { recalculate(network, random); }), Lines{"No APs exist!"});

  Network no_cards;
  add_access_point(no_cards, make_ap(1, 1, 0, 10));
  // With an access point but no cards there is nothing to visit, and no message either.
  EXPECT_EQ(console_lines_of([&] { recalculate(no_cards, random); }), Lines{});
}

// Six cards around two access points, all connectable.
Network six_card_network() {
  // The cards stand at x = 3 to 8 in row 5, between and beside the access points at x = 4 and x =
  // 9.
  Network network;
  add_access_point(network, make_ap(4, 4, 1, 90));
  add_access_point(network, make_ap(9, 4, 1, 70));
  for (int i = 0; i < 6; ++i) add_card(network, make_card(3 + i, 5, 1));
  return network;
}

TEST(RecalculateTest, VisitsInTheSeededShuffleWithTheLastCardLast) {
  for (unsigned seed : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(seed);
    Network network;
    console_lines_of([&] { network = six_card_network(); });
    // Taken before recalculate runs, as the expected messages and the final connections are both
    // checked against it.
    const std::vector<int32_t> before = connections(network);

    // The same seeded draws, shuffling positions 1 to m-2 over the prefix.
    RandomDraws expected_draws(seed);
    std::vector<int32_t> order(6);
    std::iota(order.begin(), order.end(), 0);
    // Step j swaps position j with one of 0 to j, using one draw. With six cards j ends at 4, so
    // position 5 is never touched and card 5 stays last. The number and order of draws must match
    // recalculate's, or the two sequences part.
    for (size_t j = 1; j <= 4; ++j) std::swap(order[j], order[static_cast<size_t>(expected_draws.next()) % (j + 1)]);

    RandomDraws random(seed);
    const Lines lines = console_lines_of([&] { recalculate(network, random); });
    Lines expected;
    for (int32_t n : order)
      expected.push_back("WC " + std::to_string(n) + " connected to AP " + std::to_string(before[n]));
    EXPECT_EQ(lines, expected);
    // Finding the text at position 0 is a "starts with" test; the space after the 5 keeps longer
    // card numbers from matching.
    EXPECT_EQ(lines.back().rfind("WC 5 ", 0), 0u);
    // Without other changes the connections are those of the incremental build, every time.
    EXPECT_EQ(connections(network), before);
    // The generator runs on from the first call, so this pass may visit the cards in another
    // order; the connections must not depend on it.
    console_lines_of([&] { recalculate(network, random); });
    EXPECT_EQ(connections(network), before);
    expect_network_invariants(network);
  }
}

TEST(RecalculateTest, OneOrTwoCardsAreVisitedInAscendingOrderWithoutDrawing) {
  Network network;
  add_access_point(network, make_ap(4, 4, 1, 90));
  console_lines_of([&] {
    add_card(network, make_card(4, 5, 1));
    add_card(network, make_card(5, 5, 1));
  });
  // Taken from a separate generator with the same seed, leaving the one passed to recalculate at
  // its start.
  const int next_draw = RandomDraws(3).next();
  RandomDraws random(3);
  EXPECT_EQ(console_lines_of([&] { recalculate(network, random); }),
            (Lines{"WC 0 connected to AP 0", "WC 1 connected to AP 0"}));
  // Still the first value of the seed, so recalculate took no draw: with two cards the shuffled
  // range, 1 to m-2, is empty.
  EXPECT_EQ(random.next(), next_draw);
}

TEST(RecalculateTest, MovesCardsConnectedBeforeABetterAccessPointArrived) {
  Network network;
  add_access_point(network, make_ap(2, 2, 0, 5));
  console_lines_of([&] {
    add_card(network, make_card(3, 3, 0));
    add_card(network, make_card(4, 4, 0, 'b'));  // never a candidate of either
  });
  // Stronger and in card 0's own cell, yet a connected card is not moved when an access point
  // arrives; that is left to recalculate.
  add_access_point(network, make_ap(3, 3, 0, 100));
  EXPECT_EQ(network.cards()[0].connected_ap, 0);
  RandomDraws random;
  // Only one line: card 1 has no candidate and recalculate passes over it without the "no suitable
  // AP" message.
  EXPECT_EQ(console_lines_of([&] { recalculate(network, random); }), Lines{"WC 0 connected to AP 1"});
  // The move has to be recorded on both sides, leaving the old access point's list as well as
  // joining the new one's.
  EXPECT_EQ(network.access_points()[0].connected_cards.size(), 0u);
  EXPECT_EQ(network.access_points()[1].connected_cards.size(), 1u);
  EXPECT_EQ(network.cards()[1].connected_ap, -1);
  expect_network_invariants(network);
}

}  // namespace
