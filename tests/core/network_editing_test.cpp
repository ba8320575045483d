// Setting and removing single devices. Each operation is held against a reference written here on
// plain lists, which builds the records afresh (SSIDs and card numbers by position, every offer
// from link_capacity over all pairs), through hand-made cases whose lines and numbers are written
// out, and through long random sequences of adds, moves, sets and removes on odd buildings.
#include "core/network_editing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/link_model.h"
#include "tests/core/association_reference.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using namespace association_reference;

// --- the reference: each operation as its header words it, on lists built anew ---

std::string not_found_line(size_t card) { return "WC " + std::to_string(card) + " found no suitable AP to connect"; }

// The cards connected to access point k, found from the cards' side, in card order.
std::vector<size_t> cards_on(const Reference& ref, int32_t k) {
  // The list is derived from connected_ap rather than read from the access point's
  // connected_cards, whose order is that of connecting. Going by card number makes the result
  // ascending, which is what the order of the "found no suitable AP" lines rests on.
  std::vector<size_t> cards;
  for (size_t n = 0; n < ref.cards.size(); ++n) {
    if (ref.cards[n].connected_ap == k) cards.push_back(n);
  }
  return cards;
}

// Runs after the reconnection, on a list gathered before the cards lost their access point. A
// former card that found another has a connected_ap by then and is passed over. The numbers in
// former must still be valid, so no card may be removed between the two steps.
void report_still_waiting(const Reference& ref, const std::vector<size_t>& former, Lines& lines) {
  for (const size_t n : former) {
    if (ref.cards[n].connected_ap == -1) lines.push_back(not_found_line(n));
  }
}

void reference_remove_access_point(Reference& ref, int32_t k, Lines& lines) {
  const std::vector<size_t> former = cards_on(ref, k);
  // SSIDs after k's departure, by the old SSID; k has none.
  std::vector<int32_t> new_ssid(ref.access_points.size(), -1);
  Reference next{{}, {}, ref.environment};
  for (size_t i = 0; i < ref.access_points.size(); ++i) {
    if (static_cast<int32_t>(i) == k) continue;
    new_ssid[i] = static_cast<int32_t>(next.access_points.size());
    next.access_points.push_back(ref.access_points[i]);
    next.access_points.back().ssid = new_ssid[i];
  }
  for (const WifiCard& old : ref.cards) {
    WifiCard card = old;
    card.connected_ap = old.connected_ap == -1 ? -1 : new_ssid[static_cast<size_t>(old.connected_ap)];
    card.candidates.clear();
    for (const ApCandidate& entry : old.candidates) {
      const int32_t ssid = new_ssid[static_cast<size_t>(entry.ssid)];
      if (ssid != -1) card.candidates.push_back({ssid, entry.capacity});
    }
    next.cards.push_back(card);
  }
  ref = next;
  lines.push_back("AP " + std::to_string(k) + " removed");
  reference_connect_unconnected(ref, lines);
  report_still_waiting(ref, former, lines);
}

void reference_remove_card(Reference& ref, int32_t n, Lines& lines) {
  ref.cards.erase(ref.cards.begin() + n);
  for (AccessPoint& ap : ref.access_points) {
    std::vector<int32_t> cards;
    for (const int32_t m : ap.connected_cards) {
      if (m != n) cards.push_back(m > n ? m - 1 : m);
    }
    ap.connected_cards = cards;
  }
  reference_recount(ref);
  lines.push_back("WC " + std::to_string(n) + " removed");
}

std::string set_ap_line(int32_t k, const Cell& cell, float power, Protocol protocol) {
  char text[160];
  std::snprintf(text, sizeof text, "AP %d set to (%d,%d,%d) Power=%g Protocol=%c", k, cell.x, cell.y, cell.floor,
                static_cast<double>(power), protocol_letter(protocol));
  return text;
}

void reference_set_access_point(Reference& ref, int32_t k, const Cell& cell, float power, Protocol protocol,
                                Lines& lines) {
  const std::vector<size_t> former = cards_on(ref, k);
  for (const size_t n : former) ref.cards[n].connected_ap = -1;
  AccessPoint& ap = ref.access_points[static_cast<size_t>(k)];
  ap.connected_cards.clear();
  ap.airtime_units = 0;
  ap.cell = cell;
  ap.power = power;
  ap.protocol = protocol;
  for (WifiCard& card : ref.cards) {
    std::erase_if(card.candidates, [&](const ApCandidate& entry) { return entry.ssid == k; });
    const float c = link_capacity(ap, card, ref.environment);
    if (card.protocol == protocol && c != 0.0f) card.candidates.push_back({k, c});
    std::stable_sort(card.candidates.begin(), card.candidates.end(),
                     [](const ApCandidate& a, const ApCandidate& b) { return a.ssid < b.ssid; });
  }
  lines.push_back(set_ap_line(k, cell, power, protocol));
  reference_connect_unconnected(ref, lines);
  report_still_waiting(ref, former, lines);
}

void reference_set_card(Reference& ref, int32_t n, const Cell& cell, Protocol protocol, Lines& lines) {
  WifiCard& card = ref.cards[static_cast<size_t>(n)];
  if (card.connected_ap != -1) {
    std::erase(ref.access_points[static_cast<size_t>(card.connected_ap)].connected_cards, n);
    card.connected_ap = -1;
    reference_recount(ref);
  }
  card.cell = cell;
  card.protocol = protocol;
  card.candidates.clear();
  for (size_t i = 0; i < ref.access_points.size(); ++i) {
    const float c = link_capacity(ref.access_points[i], card, ref.environment);
    if (ref.access_points[i].protocol == protocol && c != 0.0f) card.candidates.push_back({static_cast<int32_t>(i), c});
  }
  lines.push_back("WC " + std::to_string(n) + " set to (" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "," +
                  std::to_string(cell.floor) + ") Protocol=" + protocol_letter(protocol));
  const int32_t best = reference_choice(ref, card);
  if (best == -1) {
    lines.push_back(not_found_line(static_cast<size_t>(n)));
  } else {
    reference_connect(ref, static_cast<size_t>(n), best, lines);
  }
}

// Hands the network's own records to the check that accepts records from outside. The message is
// read only when the check failed, as an ok status has no error to give.
void expect_records_hold(const Network& network) {
  const Status checked = check_network_records(network.access_points(), network.cards());
  EXPECT_TRUE(checked.ok()) << (checked.ok() ? "" : checked.error().message);
}

// Built by the adds, so every stored offer is what the association made of it.
Network built(const std::vector<AccessPoint>& access_points, const std::vector<WifiCard>& cards) {
  // Access points go in before cards, so each card meets the whole set and connects on being
  // added, at the loads left by the cards before it. The printed lines are captured and dropped,
  // which keeps the setup out of what a test compares.
  Network network;
  console_lines_of([&] {
    for (const AccessPoint& ap : access_points) add_access_point(network, ap);
    for (const WifiCard& card : cards) add_card(network, card);
  });
  return network;
}

std::vector<int32_t> connections(const Network& network) {
  std::vector<int32_t> result;
  for (const WifiCard& card : network.cards()) result.push_back(card.connected_ap);
  return result;
}

// Leaves the capacities out, so a test can state which access points are offered, and in what
// order, without writing floats.
std::vector<int32_t> candidate_ssids(const WifiCard& card) {
  std::vector<int32_t> ssids;
  for (const ApCandidate& entry : card.candidates) ssids.push_back(entry.ssid);
  return ssids;
}

// --- hand-made cases ---

// Two equal access points side by side and one far off; card 0 sits between the two, card 1 by
// the far one, card 2 is of protocol a.
Network three_access_points() {
  // Card 0 is one cell from both AP 0 and AP 1, which have equal power, so its two offers are
  // equal while neither has a card; the tie goes to AP 0. Card 2 finds no access point of protocol
  // a and stays at -1 throughout.
  return built({make_ap(4, 4, 1, 50), make_ap(6, 4, 1, 50), make_ap(14, 14, 1, 50)},
               {make_card(5, 4, 1), make_card(14, 13, 1), make_card(5, 5, 1, 'a')});
}

TEST(RemoveAccessPointTest, LaterSsidsDropByOneAndItsCardsTakeTheirNextOffer) {
  Network network = three_access_points();
  ASSERT_EQ(connections(network), (std::vector<int32_t>{0, 2, -1}));
  const float second_offer = network.cards()[0].candidates.at(1).capacity;

  EXPECT_TRUE(remove_access_point(network, 0));
  ASSERT_EQ(network.access_points().size(), 2u);
  EXPECT_EQ(network.access_points()[0].cell.x, 6);
  EXPECT_EQ(network.access_points()[1].ssid, 1);
  EXPECT_EQ(connections(network), (std::vector<int32_t>{0, 1, -1}));
  EXPECT_EQ(candidate_ssids(network.cards()[0]), (std::vector<int32_t>{0}));
  EXPECT_EQ(network.cards()[0].candidates[0].capacity, second_offer) << "a stored offer is kept, not evaluated again";
  EXPECT_EQ(candidate_ssids(network.cards()[1]), (std::vector<int32_t>{1}));
  EXPECT_EQ(network.access_points()[1].connected_cards, (std::vector<int32_t>{1}));
  expect_records_hold(network);
}

TEST(RemoveAccessPointTest, ConsoleSaysWhatWasRemovedThenWhoConnectedThenWhoFoundNothing) {
  Network network = three_access_points();
  // The removed access point and the one card 0 connects to are both called AP 0: the second line
  // already uses the SSIDs after the removal. Card 2 waits too, but was not on the access point
  // and gets no line.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(remove_access_point(network, 0)); }),
            (Lines{"AP 0 removed", "WC 0 connected to AP 0"}));
  // The far one, now SSID 1, was card 1's only offer.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(remove_access_point(network, 1)); }),
            (Lines{"AP 1 removed", "WC 1 found no suitable AP to connect"}));
  EXPECT_EQ(connections(network), (std::vector<int32_t>{0, -1, -1}));
  // The last one: nothing is left to connect to, and cards of another protocol say nothing.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(remove_access_point(network, 0)); }),
            (Lines{"AP 0 removed", "WC 0 found no suitable AP to connect"}));
  EXPECT_TRUE(network.access_points().empty());
  for (const WifiCard& card : network.cards()) EXPECT_TRUE(card.candidates.empty());
  expect_records_hold(network);
}

TEST(RemoveAccessPointTest, FormerCardsAreToldInCardOrderNotConnectionOrder) {
  // Card 1 is on the access point before card 0: the first card is added out of its reach.
  Network network = built({make_ap(4, 4, 1, 50)}, {make_card(16, 16, 1)});
  console_lines_of([&] {
    add_card(network, make_card(4, 6, 1));
    ASSERT_TRUE(set_card(network, 0, {4, 5, 1}, Protocol::kG));
  });
  ASSERT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(remove_access_point(network, 0)); }),
            (Lines{"AP 0 removed", "WC 0 found no suitable AP to connect", "WC 1 found no suitable AP to connect"}));
}

TEST(RemoveCardTest, LaterNumbersDropByOneInTheirAccessPointsAndNoOtherCardMoves) {
  Network network = built({make_ap(4, 4, 1, 50), make_ap(12, 12, 1, 50)},
                          {make_card(4, 5, 1), make_card(12, 13, 1), make_card(4, 6, 1), make_card(12, 11, 1)});
  ASSERT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0, 2}));
  const std::vector<ApCandidate> last_offers = network.cards()[3].candidates;

  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(remove_card(network, 1)); }), Lines{"WC 1 removed"});
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(network.access_points()[1].connected_cards, (std::vector<int32_t>{2}));
  EXPECT_EQ(connections(network), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(network.cards()[2].candidates, last_offers);
  EXPECT_EQ(network.cards()[2].cell.x, 12);
  expect_records_hold(network);

  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(remove_card(network, 2)); }), Lines{"WC 2 removed"});
  EXPECT_TRUE(network.access_points()[1].connected_cards.empty());
  expect_records_hold(network);
}

TEST(SetAccessPointTest, AnotherProtocolLeavesTheOldCardsAndOffersItselfToTheNewOnes) {
  // AP 1 is of protocol a between two g access points; card 0 (g) is on AP 0, card 1 (a) on AP 1.
  Network network = built({make_ap(4, 4, 1, 50), make_ap(6, 4, 1, 50, 'a'), make_ap(8, 4, 1, 50)},
                          {make_card(5, 4, 1), make_card(6, 5, 1, 'a')});
  ASSERT_EQ(candidate_ssids(network.cards()[0]), (std::vector<int32_t>{0, 2}));

  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(set_access_point(network, 1, {6, 4, 1}, 37.5f, Protocol::kG)); }),
            (Lines{"AP 1 set to (6,4,1) Power=37.5 Protocol=g", "WC 1 found no suitable AP to connect"}));
  // The new entry goes between the others, as if AP 1 had just been added with no cards.
  ASSERT_EQ(candidate_ssids(network.cards()[0]), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(network.cards()[0].candidates[1].capacity,
            link_capacity(make_ap(6, 4, 1, 37.5f), network.cards()[0]));
  EXPECT_EQ(network.cards()[0].connected_ap, 0) << "a connected card keeps its access point";
  EXPECT_TRUE(network.cards()[1].candidates.empty());
  EXPECT_EQ(network.access_points()[1].ssid, 1);
  EXPECT_EQ(network.access_points()[1].protocol, Protocol::kG);
  expect_records_hold(network);

  // Back to a: card 1 connects to it, card 0 loses the entry.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(set_access_point(network, 1, {6, 4, 1}, 50.0f, Protocol::kA)); }),
            (Lines{"AP 1 set to (6,4,1) Power=50 Protocol=a", "WC 1 connected to AP 1"}));
  EXPECT_EQ(candidate_ssids(network.cards()[0]), (std::vector<int32_t>{0, 2}));
  expect_records_hold(network);
}

TEST(SetAccessPointTest, ItsCardsLeaveItAndConnectAgainByTheirOffers) {
  Network network = built({make_ap(4, 4, 1, 50), make_ap(9, 4, 1, 50)},
                          {make_card(5, 4, 1), make_card(4, 5, 1), make_card(8, 4, 1)});
  ASSERT_EQ(connections(network), (std::vector<int32_t>{0, 0, 1}));
  // Moved onto card 2, AP 0 is nearer cards 0 and 1 than AP 1 is, and offers them its unloaded
  // capacity: both come back to it, in card order.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(set_access_point(network, 0, {8, 4, 1}, 50.0f, Protocol::kG)); }),
            (Lines{"AP 0 set to (8,4,1) Power=50 Protocol=g", "WC 0 connected to AP 0", "WC 1 connected to AP 0"}));
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(network.access_points()[1].connected_cards, (std::vector<int32_t>{2}));
  EXPECT_EQ(network.cards()[2].connected_ap, 1) << "not moved, though AP 0 now offers it the cap";
  EXPECT_EQ(network.cards()[2].candidates.at(0).capacity, 54.0f);
  expect_records_hold(network);
}

TEST(SetCardTest, TheCardIsEvaluatedAgainAtThePresentLoadsAndKeepsItsNumber) {
  Network network = built({make_ap(4, 4, 1, 50), make_ap(4, 6, 1, 50)},
                          {make_card(4, 4, 1), make_card(4, 4, 1), make_card(4, 4, 1)});
  ASSERT_EQ(connections(network), (std::vector<int32_t>{0, 0, 0}));
  // Card 0 leaves AP 0 first, so AP 0's offer is shared by the two cards left, not three.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(set_card(network, 0, {4, 5, 1}, Protocol::kG)); }),
            (Lines{"WC 0 set to (4,5,1) Protocol=g", "WC 0 connected to AP 1"}));
  EXPECT_EQ(network.cards()[0].candidates.at(0).capacity,
            link_capacity(network.access_points()[0], network.cards()[0]));
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(network.access_points()[1].connected_cards, (std::vector<int32_t>{0}));
  EXPECT_EQ(network.cards()[0].cell.y, 5);

  // Another protocol: no offer of the old one stays.
  EXPECT_EQ(console_lines_of([&] { ASSERT_TRUE(set_card(network, 0, {4, 5, 1}, Protocol::kB)); }),
            (Lines{"WC 0 set to (4,5,1) Protocol=b", "WC 0 found no suitable AP to connect"}));
  EXPECT_TRUE(network.cards()[0].candidates.empty());
  EXPECT_TRUE(network.access_points()[1].connected_cards.empty());
  expect_records_hold(network);
}

TEST(NetworkEditingTest, ANumberWithoutADeviceIsRefusedAndNothingChanges) {
  const struct {
    const char* name;
    std::function<Status(Network&)> change;
    const char* message;
  } cases[] = {
      {"remove ap past the end", [](Network& n) { return remove_access_point(n, 2); }, "No access point 2"},
      {"remove ap -1", [](Network& n) { return remove_access_point(n, -1); }, "No access point -1"},
      {"set ap past the end", [](Network& n) { return set_access_point(n, 7, {1, 1, 0}, 10.0f, Protocol::kG); },
       "No access point 7"},
      {"remove card past the end", [](Network& n) { return remove_card(n, 3); }, "No card 3"},
      {"remove card lowest", [](Network& n) { return remove_card(n, INT32_MIN); }, "No card -2147483648"},
      {"set card past the end", [](Network& n) { return set_card(n, 12, {1, 1, 0}, Protocol::kG); }, "No card 12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Network network = built({make_ap(4, 4, 1, 50), make_ap(6, 4, 1, 50)},
                            {make_card(5, 4, 1), make_card(6, 5, 1), make_card(9, 9, 3)});
    const std::string before = describe_network(network);
    const uint64_t revision = network.revision();
    Status result;
    EXPECT_TRUE(console_lines_of([&] { result = c.change(network); }).empty());
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().message, c.message);
    EXPECT_EQ(describe_network(network), before);
    EXPECT_EQ(network.revision(), revision);
  }
}

// The coverage map's cache follows the access point revision and the index the radio revision:
// each operation moves those its change touches, and only those.
TEST(NetworkEditingTest, EachOperationMovesTheRevisionsItsChangeTouches) {
  const struct {
    const char* name;
    std::function<Status(Network&)> change;
    bool loads;
    bool radio;
  } cases[] = {
      {"remove the last card, unconnected", [](Network& n) { return remove_card(n, 3); }, false, false},
      {"remove a connected card", [](Network& n) { return remove_card(n, 0); }, true, false},
      {"remove an unconnected card before a connected one", [](Network& n) { return remove_card(n, 1); }, true, false},
      {"set a card", [](Network& n) { return set_card(n, 3, {5, 5, 1}, Protocol::kG); }, true, false},
      {"set an unconnected card where nothing reaches", [](Network& n) { return set_card(n, 3, {9, 9, 5}, Protocol::kG); }, false,
       false},
      {"move an access point", [](Network& n) { return set_access_point(n, 1, {6, 5, 1}, 50.0f, Protocol::kG); }, true, true},
      {"remove an access point", [](Network& n) { return remove_access_point(n, 0); }, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Card 1 is of protocol a with no access point of its own, card 3 on floor 5.
    Network network = built({make_ap(4, 4, 1, 50), make_ap(6, 4, 1, 50)},
                            {make_card(5, 4, 1), make_card(4, 5, 1, 'a'), make_card(6, 5, 1), make_card(9, 9, 5)});
    const uint64_t revision = network.revision();
    const uint64_t loads = network.access_point_revision();
    const uint64_t radio = network.radio_revision();
    console_lines_of([&] { ASSERT_TRUE(c.change(network)); });
    EXPECT_NE(network.revision(), revision);
    EXPECT_EQ(network.access_point_revision() != loads, c.loads);
    EXPECT_EQ(network.radio_revision() != radio, c.radio);
  }
}

// --- long random sequences against the reference ---

// Offers that must be as link_capacity gives them now: after a set, a card's every offer at the
// load it met (its own connection and air time taken away again, the card not yet on it), and
// every card's offer from a set access point with no cards.
void expect_card_offers_fresh(const Network& network, int32_t n) {
  WifiCard card = network.cards()[static_cast<size_t>(n)];
  for (const ApCandidate& entry : card.candidates) {
    AccessPoint ap = network.access_points()[static_cast<size_t>(entry.ssid)];
    if (card.connected_ap == entry.ssid) {
      ap.connected_cards.pop_back();
      ap.airtime_units -= card_airtime_units(ap, card, network.environment());
    }
    WifiCard arriving = card;
    arriving.connected_ap = -1;
    EXPECT_EQ(bits_of(entry.capacity), bits_of(link_capacity(ap, arriving, network.environment())))
        << "card " << n << " AP " << entry.ssid;
  }
}

void expect_access_point_offers_fresh(const Network& network, int32_t k) {
  AccessPoint unloaded = network.access_points()[static_cast<size_t>(k)];
  unloaded.connected_cards.clear();
  unloaded.airtime_units = 0;
  for (size_t n = 0; n < network.cards().size(); ++n) {
    const WifiCard& card = network.cards()[n];
    const float expected = link_capacity(unloaded, card, network.environment());
    const bool offered = card.protocol == unloaded.protocol && expected != 0.0f;
    const auto entry = std::find_if(card.candidates.begin(), card.candidates.end(),
                                    [&](const ApCandidate& c) { return c.ssid == k; });
    ASSERT_EQ(entry != card.candidates.end(), offered) << "card " << n;
    if (offered) {
      EXPECT_EQ(bits_of(entry->capacity), bits_of(expected)) << "card " << n;
    }
  }
}

// Plain variables rather than structured bindings, which the lambdas below cannot capture.
struct Position {
  int32_t x;
  int32_t y;
  int32_t floor;
};

Position position_of(const std::array<int32_t, 3>& p) { return {p[0], p[1], p[2]}; }

void run_random_sequences(RadioModel model, uint32_t seeds) {
  for (uint32_t seed = 1; seed <= seeds; ++seed) {
    RandomBuilding building(seed);
    Places places;
    Network network;
    ASSERT_TRUE(replace_network(network, {}, {}, {}, model));
    Reference ref;
    ref.environment.model = model;
    for (int step = 0; step < 150; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
      Lines expected;
      Lines actual;
      const int action = building.percent();
      const int32_t aps = static_cast<int32_t>(ref.access_points.size());
      const int32_t cards = static_cast<int32_t>(ref.cards.size());
      // Now and then a number one past the end, which must be refused and change nothing.
      const auto some_ap = [&] { return building.percent() < 5 ? aps : building.pick(0, aps - 1); };
      const auto some_card = [&] { return building.percent() < 5 ? cards : building.pick(0, cards - 1); };
      const auto refused_or = [&](int32_t number, int32_t count, const std::function<void()>& carry_out,
                                  const std::function<Status()>& change) {
        if (number < count) {
          carry_out();
          actual = console_lines_of([&] { EXPECT_TRUE(change().ok()); });
        } else {
          actual = console_lines_of([&] { EXPECT_FALSE(change().ok()); });
        }
      };
      if (action < 14) {
        const auto [x, y, floor] = places.next(building);
        const AccessPoint ap = make_ap(x, y, floor, building.power(), building.protocol());
        reference_add_access_point(ref, ap, expected);
        actual = console_lines_of([&] { add_access_point(network, ap); });
      } else if (action < 42) {
        const auto [x, y, floor] = places.next(building);
        const WifiCard card = make_card(x, y, floor, building.protocol());
        reference_add_card(ref, card, expected);
        actual = console_lines_of([&] { add_card(network, card); });
      } else if (action < 56 && aps > 0) {
        // A move keeps power and protocol; a set takes new ones.
        const int32_t k = some_ap();
        const Position at = position_of(places.next(building));
        const int32_t x = at.x, y = at.y, floor = at.floor;
        const bool move = building.percent() < 50 && k < aps;
        const float power = move ? ref.access_points[static_cast<size_t>(k)].power : building.power();
        const Protocol protocol = move ? ref.access_points[static_cast<size_t>(k)].protocol : building.protocol();
        refused_or(
            k, aps, [&] { reference_set_access_point(ref, k, {x, y, floor}, power, protocol, expected); },
            [&] { return set_access_point(network, k, {x, y, floor}, power, protocol); });
        if (k < aps) expect_access_point_offers_fresh(network, k);
      } else if (action < 74 && cards > 0) {
        const int32_t n = some_card();
        const Position at = position_of(places.next(building));
        const int32_t x = at.x, y = at.y, floor = at.floor;
        const Protocol protocol = building.percent() < 50 && n < cards ? ref.cards[static_cast<size_t>(n)].protocol
                                                                    : building.protocol();
        refused_or(
            n, cards, [&] { reference_set_card(ref, n, {x, y, floor}, protocol, expected); },
            [&] { return set_card(network, n, {x, y, floor}, protocol); });
        if (n < cards) expect_card_offers_fresh(network, n);
      } else if (action < 80 && aps > 0) {
        const int32_t k = some_ap();
        refused_or(
            k, aps, [&] { reference_remove_access_point(ref, k, expected); },
            [&] { return remove_access_point(network, k); });
      } else if (action < 90 && cards > 0) {
        const int32_t n = some_card();
        refused_or(
            n, cards, [&] { reference_remove_card(ref, n, expected); }, [&] { return remove_card(network, n); });
      } else if (action < 95) {
        const unsigned draw_seed = static_cast<unsigned>(building.pick(0, 1 << 20));
        RandomDraws reference_draws(draw_seed);
        reference_recalculate(ref, reference_draws, expected);
        RandomDraws draws(draw_seed);
        actual = console_lines_of([&] { recalculate(network, draws); });
      } else if (action < 98) {
        // The report's refresh: every offer at the present loads, as the reference has it.
        refresh_offers(network);
        for (WifiCard& card : ref.cards) {
          for (ApCandidate& entry : card.candidates)
            entry.capacity = link_capacity(ref.access_points[static_cast<size_t>(entry.ssid)], card, ref.environment);
        }
      } else {
        Network copy = network;  // a copy carries on where the original stood
        network = std::move(copy);
      }
      EXPECT_EQ(actual, expected);
      expect_records_hold(network);
      expect_same_network(network, ref);
      if (testing::Test::HasFailure()) return;
    }
  }
}

TEST(NetworkEditingTest, RandomSequencesMatchTheReferenceAndKeepEveryInvariant) {
  run_random_sequences(RadioModel::kBasic, 120);
}

// Signal association and shared air time: a moved card takes another air time, a set access point
// gives up its cards' and every choice is by what the cards hear.
TEST(NetworkEditingTest, RandomSequencesInTheIndoorModelMatchTheReferenceAndKeepEveryInvariant) {
  run_random_sequences(RadioModel::kIndoor, 60);
}

}  // namespace
