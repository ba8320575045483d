// Shared air time and association by signal in the indoor model, through the network's own
// operations and read from outside as the report reads it (link_capacity over the result): the
// worked values, every stored offer against the rule worked out here in plain double arithmetic,
// the choice of access point against the signals, and Recalculate's fixed order.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/airtime.h"
#include "core/association.h"
#include "core/link_model.h"
#include "core/wall_editing.h"
#include "files/result_report.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using Lines = std::vector<std::string>;

Network indoor_network() {
  Network network;
  EXPECT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  return network;
}

std::string two_decimals(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

// What the card hears of the access point alone, T, by the indoor link itself.
double alone_of(const Network& network, const AccessPoint& ap, const WifiCard& card) {
  return link_signal(ap, card, network.environment()).alone_mbps;
}

// The sum of 1 / T over the access point's cards, added up here.
double seconds_of(const Network& network, const AccessPoint& ap) {
  double seconds = 0;
  for (const int32_t n : ap.connected_cards) seconds += 1.0 / alone_of(network, ap, network.cards()[static_cast<size_t>(n)]);
  return seconds;
}

// A 100 mW (or 10 mW) g access point at (1,5,0) and cards added one after the other: each gets 1 /
// (the sum of 1 / T over them). Two cells away is -49.7 dBm at 100 mW (54 Mbit/s, 30.50 alone),
// eight cells -67.8 dBm (36, 23.55); at 10 mW one cell is -50.7 dBm (54) and (11,8,0), 52 m off,
// -81.3 dBm (6 Mbit/s, 5.37 alone).
TEST(AirtimeTest, WorkedValuesEveryCardOfAnAccessPointGetsTheSame) {
  struct Case {
    const char* name;
    float power;
    std::vector<Cell> cards;
    double each;
    const char* shown;  // as the report's readers round it
  };
  const Cell two_cells{3, 5, 0};
  const std::vector<Cell> ten_near(10, two_cells);
  const Case cases[] = {
      {"one card alone", 100, {two_cells}, 30.50, "30.50"},
      {"two at different rates", 100, {two_cells, {9, 5, 0}}, 1 / (1 / 30.50 + 1 / 23.55), "13.29"},
      {"ten at one rate", 100, ten_near, 30.50 / 10, "3.05"},
      {"a slow card joining a fast cell", 10, {{2, 5, 0}, {2, 5, 0}, {2, 5, 0}, {11, 8, 0}},
       1 / (3 / 30.50 + 1 / 5.37), "3.51"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network network = indoor_network();
    console_lines_of([&] {
      add_access_point(network, make_ap(1, 5, 0, c.power));
      for (const Cell& cell : c.cards) add_card(network, make_card(cell.x, cell.y, cell.floor));
    });
    const AccessPoint& ap = network.access_points()[0];
    ASSERT_EQ(ap.connected_cards.size(), c.cards.size());
    const float first = link_capacity(ap, network.cards()[0], network.environment());
    EXPECT_FLOAT_EQ(first, static_cast<float>(c.each));
    EXPECT_EQ(two_decimals(first), c.shown);
    for (const WifiCard& card : network.cards()) EXPECT_EQ(link_capacity(ap, card, network.environment()), first);
    EXPECT_FLOAT_EQ(first, static_cast<float>(1 / seconds_of(network, ap)));
    expect_network_invariants(network);
  }
  // Alone a card gets its rate's throughput to the bit, and ten of one rate a tenth of it.
  Network network = indoor_network();
  console_lines_of([&] {
    add_access_point(network, make_ap(1, 5, 0, 100));
    add_card(network, make_card(3, 5, 0));
  });
  EXPECT_EQ(link_capacity(network.access_points()[0], network.cards()[0], network.environment()), 30.50f);
  console_lines_of([&] {
    for (int i = 0; i < 9; ++i) add_card(network, make_card(3, 5, 0));
  });
  EXPECT_EQ(link_capacity(network.access_points()[0], network.cards()[0], network.environment()), 30.50f / 10);
}

// The anomaly itself: three fast cards share a third each of 30.50 until a slow one joins and
// every one of the four falls to what the slow one can be given.
TEST(AirtimeTest, ASlowCardPullsTheFastOnesTowardsItsRate) {
  Network network = indoor_network();
  console_lines_of([&] {
    add_access_point(network, make_ap(1, 5, 0, 10));
    for (int i = 0; i < 3; ++i) add_card(network, make_card(2, 5, 0));
  });
  const AccessPoint& ap = network.access_points()[0];
  EXPECT_EQ(two_decimals(link_capacity(ap, network.cards()[0], network.environment())), "10.17");
  console_lines_of([&] { add_card(network, make_card(11, 8, 0)); });
  ASSERT_EQ(network.cards()[3].connected_ap, 0);
  EXPECT_EQ(link_signal(ap, network.cards()[3], network.environment()).rate_mbps, 6.0f);
  EXPECT_EQ(two_decimals(link_capacity(ap, network.cards()[0], network.environment())), "3.51");
  EXPECT_LT(link_capacity(ap, network.cards()[0], network.environment()), 5.37f) << "below the slow card's alone";
}

// A stored offer is what the card would get once it joined: 1 / (the sum over the cards already
// there + its own 1 / T), at the moment it was made; the report's refresh gives each card's own
// access point with itself counted once and every other as joining.
TEST(AirtimeTest, OffersAreWhatTheCardWouldGetOnceItJoined) {
  Network network = indoor_network();
  const std::vector<AccessPoint> aps = {make_ap(2, 3, 1, 50),        make_ap(12, 9, 1, 100),
                                        make_ap(7, 14, 2, 40),       make_ap(6, 6, 1, 100, 'a'),
                                        make_ap(12, 12, 1, 100, 'a'), make_ap(13, 3, 1, 100, 'a')};
  console_lines_of([&] {
    for (const AccessPoint& ap : aps) add_access_point(network, ap);
  });
  int unheard = 0;
  for (int i = 0; i < 40; ++i) {
    const WifiCard card = make_card(1 + (i * 7) % 16, 1 + (i * 5) % 16, i % 3, i % 9 == 0 ? 'a' : 'g');
    // The sums before the card arrives.
    std::vector<double> before;
    for (const AccessPoint& ap : network.access_points()) before.push_back(seconds_of(network, ap));
    console_lines_of([&] { add_card(network, card); });
    const WifiCard& added = network.cards().back();
    if (added.candidates.empty()) {
      ++unheard;
      continue;
    }
    for (const ApCandidate& offer : added.candidates) {
      const AccessPoint& ap = network.access_points()[static_cast<size_t>(offer.ssid)];
      const double expected = 1 / (before[static_cast<size_t>(offer.ssid)] + 1 / alone_of(network, ap, added));
      EXPECT_FLOAT_EQ(offer.capacity, static_cast<float>(expected)) << "card " << i << " AP " << offer.ssid;
    }
    // Once it joined, what it gets of its access point is what that offer said.
    const auto own = std::find_if(added.candidates.begin(), added.candidates.end(),
                                  [&](const ApCandidate& c) { return c.ssid == added.connected_ap; });
    ASSERT_NE(own, added.candidates.end());
    const AccessPoint& joined = network.access_points()[static_cast<size_t>(added.connected_ap)];
    EXPECT_EQ(link_capacity(joined, added, network.environment()), own->capacity) << "card " << i;
  }
  EXPECT_LT(unheard, 5) << "cards that hear nothing of their protocol";
  refresh_offers(network);
  for (const WifiCard& card : network.cards()) {
    for (const ApCandidate& offer : card.candidates) {
      const AccessPoint& ap = network.access_points()[static_cast<size_t>(offer.ssid)];
      const double seconds = seconds_of(network, ap);
      const double expected =
          offer.ssid == card.connected_ap ? 1 / seconds : 1 / (seconds + 1 / alone_of(network, ap, card));
      EXPECT_FLOAT_EQ(offer.capacity, static_cast<float>(expected));
    }
  }
}

// The access point a card joins, against every access point's signal worked out here: the
// strongest of its protocol whose signal carries a rate, the lower SSID of equals, whatever they
// offer or carry; walls and floors count as the signal counts them.
TEST(AirtimeTest, ACardJoinsTheAccessPointItHearsStrongest) {
  struct Case {
    const char* name;
    std::vector<AccessPoint> aps;
    std::vector<Wall> walls;
    Cell card;
    Letter protocol = 'g';
    int32_t expected;
  };
  const Case cases[] = {
      {"the nearer of two alike", {make_ap(2, 5, 1, 100), make_ap(12, 5, 1, 100)}, {}, {4, 5, 1}, 'g', 0},
      {"a tie goes to the lower SSID", {make_ap(6, 2, 1, 100), make_ap(6, 8, 1, 100)}, {}, {6, 5, 1}, 'g', 0},
      {"the stronger power from further off", {make_ap(5, 5, 1, 1), make_ap(8, 5, 1, 100)}, {}, {4, 5, 1}, 'g', 1},
      {"another protocol is never joined", {make_ap(4, 5, 1, 100, 'a'), make_ap(12, 5, 1, 20)}, {}, {4, 5, 1}, 'g', 1},
      {"a wall makes the nearer weaker", {make_ap(2, 5, 1, 100), make_ap(9, 5, 1, 100)},
       {wall_of(WallMaterial::kMetal, 1, 4, 0, 4, 16)}, {5, 5, 1}, 'g', 1},
      {"a cell off on its floor beats the one right above", {make_ap(4, 5, 2, 100), make_ap(5, 5, 1, 100)}, {},
       {4, 5, 1}, 'g', 1},
      {"the one right above beats three cells off on its floor", {make_ap(4, 5, 2, 100), make_ap(7, 5, 1, 100)}, {},
       {4, 5, 1}, 'g', 0},
      {"a signal below every rate is not joined", {make_ap(1, 1, 0, 1)}, {}, {16, 16, 4}, 'g', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network network;
    ASSERT_TRUE(replace_network(network, {}, {}, c.walls, RadioModel::kIndoor));
    console_lines_of([&] {
      for (const AccessPoint& ap : c.aps) add_access_point(network, ap);
      add_card(network, make_card(c.card.x, c.card.y, c.card.floor, c.protocol));
    });
    const WifiCard& card = network.cards()[0];
    EXPECT_EQ(card.connected_ap, c.expected);
    // The reference: every access point's signal, strictly stronger to win.
    int32_t strongest = -1;
    double best = -1e300;
    for (size_t i = 0; i < network.access_points().size(); ++i) {
      const AccessPoint& ap = network.access_points()[i];
      const IndoorLink link = link_signal(ap, card, network.environment());
      if (ap.protocol != card.protocol || link.rate_mbps == 0.0f || *link.rssi_dbm <= best) continue;
      best = *link.rssi_dbm;
      strongest = static_cast<int32_t>(i);
    }
    EXPECT_EQ(strongest, c.expected) << "the reference agrees with the case";
    EXPECT_EQ(chosen_access_point(network, card), c.expected);
  }
}

// A card on a loaded access point it hears strongest stays there, though another would leave it
// more: the signal decides, as clients decide, and the report counts it on its optimal one.
TEST(AirtimeTest, TheSignalDecidesNotTheLoadAndTheReportAgrees) {
  Network network = indoor_network();
  console_lines_of([&] {
    add_access_point(network, make_ap(4, 5, 1, 100));
    for (int i = 0; i < 8; ++i) add_card(network, make_card(4, 5, 1));
    add_access_point(network, make_ap(12, 5, 1, 100));
    add_card(network, make_card(6, 5, 1));
  });
  const WifiCard& last = network.cards().back();
  EXPECT_EQ(last.connected_ap, 0);
  ASSERT_EQ(last.candidates.size(), 2u);
  EXPECT_GT(last.candidates[1].capacity, last.candidates[0].capacity) << "AP 1 would leave it more";
  EXPECT_EQ(optimal_ap_share(network), 100.0f);
  // The report's refresh leaves AP 0's offer to it lower still; Recalculate keeps it there.
  RandomDraws random;
  console_lines_of([&] { recalculate(network, random); });
  EXPECT_EQ(network.cards().back().connected_ap, 0);
  EXPECT_EQ(optimal_ap_share(network), 100.0f);
}

// Recalculate visits the cards in card order and draws nothing, so every run gives the same lines
// and the same lists, and every card ends on the access point it hears strongest.
TEST(AirtimeTest, RecalculateGivesTheSameConnectionsAndLinesEveryTime) {
  Network network = indoor_network();
  console_lines_of([&] {
    for (int i = 0; i < 6; ++i) add_card(network, make_card(1 + 3 * i, 2 + 2 * i, i % 3));
    add_access_point(network, make_ap(3, 3, 0, 30));
    add_access_point(network, make_ap(12, 12, 2, 30));
    add_card(network, make_card(15, 2, 1, 'a'));  // hears nothing of its protocol
    add_access_point(network, make_ap(9, 9, 1, 30));  // better for some; they stay where they are
  });
  Lines first;
  std::string state;
  for (const unsigned seed : {1u, 7u, 42u}) {
    RandomDraws random(seed);
    const int next_draw = RandomDraws(seed).next();
    const Lines lines = console_lines_of([&] { recalculate(network, random); });
    EXPECT_EQ(random.next(), next_draw) << "nothing drawn";
    if (first.empty()) {
      first = lines;
      state = describe_network(network);
    }
    EXPECT_EQ(lines, first);
    EXPECT_EQ(describe_network(network), state);
  }
  ASSERT_EQ(first.size(), 6u) << "one line per connected card, none for the card that hears nothing";
  for (size_t n = 0; n < first.size(); ++n) {
    EXPECT_EQ(first[n].rfind("WC " + std::to_string(n) + " ", 0), 0u) << "card order";
    EXPECT_EQ(network.cards()[n].connected_ap, chosen_access_point(network, network.cards()[n]));
  }
  EXPECT_EQ(optimal_ap_share(network), 100.0f);
  expect_network_invariants(network);
}

}  // namespace
