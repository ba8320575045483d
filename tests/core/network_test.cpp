// Network: the start state, clearing, the spinner's range, the check of the invariants and the
// replacement of every record at once, refused whole when the records break an invariant.
#include "core/network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

TEST(NetworkTest, ClearEmptiesBothListsAndRestartsNumbering) {
  Network network;
  console_lines_of([&] {
    for (int i = 0; i < 3; ++i) add_access_point(network, make_ap(2, 2, 0, 10));
    add_card(network, make_card(2, 3, 0));
  });
  EXPECT_EQ(access_point_range(network), (ApRange{0, 2}));
  // Read after the additions, so that the difference below can come from the clearing alone.
  const uint64_t before = network.revision();

  clear_network(network);
  EXPECT_TRUE(network.access_points().empty());
  EXPECT_TRUE(network.cards().empty());
  EXPECT_EQ(access_point_range(network), (ApRange{0, 0}));
  EXPECT_NE(network.revision(), before);

  add_access_point(network, make_ap(5, 5, 1, 10));
  // Three access points held 0 to 2 before, so numbering that carried on would give 3 here.
  EXPECT_EQ(network.access_points()[0].ssid, 0);
  EXPECT_EQ(access_point_range(network), (ApRange{0, 0}));
}

// Every change gives a revision no network had before, so a cache made for one state can never
// be taken for another, even after a network is put back to an earlier state and changed again.
TEST(NetworkTest, RevisionsAreNeverHandedOutTwice) {
  Network network;
  std::vector<uint64_t> seen{network.revision()};
  // Records the current revision only when it is new, so seen holds the start at 0, the access
  // point at 1 and the first card at 2.
  const auto saw_new = [&] {
    for (const uint64_t r : seen) {
      if (r == network.revision()) return false;
    }
    seen.push_back(network.revision());
    return true;
  };
  console_lines_of([&] { add_access_point(network, make_ap(4, 4, 0, 50)); });
  EXPECT_TRUE(saw_new());
  const Network earlier = network;
  console_lines_of([&] { add_card(network, make_card(4, 5, 0)); });
  EXPECT_TRUE(saw_new());
  network = earlier;
  EXPECT_EQ(network.revision(), seen[1]) << "a copy shares its original's revision";
  // Counting on from the copied revision would hand out seen[2] again for a different card, which
  // is the repeat this step would catch.
  console_lines_of([&] { add_card(network, make_card(9, 9, 0)); });
  EXPECT_TRUE(saw_new());
}

TEST(NetworkTest, RevisionsTellWhatChanged) {
  Network network;
  console_lines_of([&] { add_access_point(network, make_ap(4, 4, 0, 50)); });
  uint64_t radio = network.radio_revision();
  uint64_t access_points = network.access_point_revision();

  // A card nobody serves changes the cards only.
  console_lines_of([&] { add_card(network, make_card(4, 5, 0, 'b')); });
  EXPECT_EQ(network.access_point_revision(), access_points);
  // A card that connects changes its access point's load, not its radio.
  console_lines_of([&] { add_card(network, make_card(4, 5, 0)); });
  EXPECT_NE(network.access_point_revision(), access_points);
  EXPECT_EQ(network.radio_revision(), radio);
  // Read again because the connecting card moved it; the older value would make the next check
  // fail.
  access_points = network.access_point_revision();
  // The report's refresh changes stored offers alone.
  refresh_offers(network);
  EXPECT_EQ(network.access_point_revision(), access_points);
  console_lines_of([&] { add_access_point(network, make_ap(8, 8, 0, 50)); });
  // The value from the start still serves, since the cards left the radio revision alone.
  EXPECT_NE(network.radio_revision(), radio);
}

// A consistent network to break one field at a time: AP 0 (g) with cards 0 and 2, AP 1 (a) with
// card 1.
struct Records {
  std::vector<AccessPoint> access_points;
  std::vector<WifiCard> cards;
};

Records consistent_records() {
  Network network;
  // Access points go in first, so each card finds one to connect to as it is added.
  console_lines_of([&] {
    add_access_point(network, make_ap(4, 4, 1, 50));
    add_access_point(network, make_ap(9, 9, 1, 50, 'a'));
    add_card(network, make_card(4, 5, 1));
    add_card(network, make_card(9, 8, 1, 'a'));
    add_card(network, make_card(5, 5, 1));
  });
  return {network.access_points(), network.cards()};
}

TEST(NetworkTest, CheckNamesTheFirstFieldThatBreaksAnInvariant) {
  const struct {
    const char* name;
    // Edits a copy in place. In "card named twice", access point 0 already lists cards 0 and 2, so
    // the list {1, 0} on access point 1 fails at index 1.
    void (*damage)(Records&);
    // Compared as a whole, so the wording and the indices are part of what is tested.
    const char* error;
  } cases[] = {
      {"ssid off its position", [](Records& r) { r.access_points[1].ssid = 0; },
       "access_points[1].ssid is 0, but it must be its position 1"},
      {"connected card that does not exist", [](Records& r) { r.access_points[1].connected_cards = {1, 3}; },
       "access_points[1].connected_cards[1] is 3, but there are 3 cards"},
      {"card named twice", [](Records& r) { r.access_points[1].connected_cards = {1, 0}; },
       "access_points[1].connected_cards[1] is 0, which access point 0 names already"},
      {"card's access point that does not exist", [](Records& r) { r.cards[1].connected_ap = 7; },
       "cards[1].connected_ap is 7, but there are 2 access points"},
      {"card on an access point that does not list it", [](Records& r) { r.cards[1].connected_ap = 0; },
       "cards[1].connected_ap is 0, but access point 1 lists it"},
      {"listed card that names no access point", [](Records& r) { r.cards[2].connected_ap = -1; },
       "cards[2].connected_ap is -1, but access point 0 lists it"},
      {"candidate of another protocol", [](Records& r) { r.cards[0].candidates.push_back({1, 2.0f}); },
       "cards[0].candidates[1] names access point 1 of protocol a, but the card's protocol is g"},
      {"candidate that does not exist", [](Records& r) { r.cards[0].candidates.push_back({2, 2.0f}); },
       "cards[0].candidates[1] names access point 2, but there are 2 access points"},
      {"candidates out of order", [](Records& r) { r.cards[0].candidates.push_back({0, 2.0f}); },
       "cards[0].candidates[1] names access point 0 after 0; candidates go in ascending order"},
  };
  const Records good = consistent_records();
  // Shows that the undamaged records pass, so each error below comes from its own damage.
  ASSERT_TRUE(check_network_records(good.access_points, good.cards));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps the damages from adding up.
    Records bad = good;
    c.damage(bad);
    const Status checked = check_network_records(bad.access_points, bad.cards);
    // Ends the test before error() is read from a status that holds none.
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().message, c.error);

    Network network;
    // Differs from the records under test, so that a partly done replacement would show in the
    // description.
    console_lines_of([&] { add_access_point(network, make_ap(1, 1, 0, 5)); });
    const std::string before = describe_network(network);
    EXPECT_FALSE(replace_network(network, bad.access_points, bad.cards));
    EXPECT_EQ(describe_network(network), before) << "a refused replacement changes nothing";
  }
}

TEST(NetworkTest, ReplacementTakesEveryFieldAsGiven) {
  Records records = consistent_records();
  records.cards[0].candidates[0].capacity = 0.125f;  // a stored offer, kept as it is
  Network network;
  ASSERT_TRUE(replace_network(network, records.access_points, records.cards));
  // A stored offer that was edited by hand must not count as a broken invariant.
  expect_network_invariants(network);
  // 0.125 is a power of two and exact in a float, so plain equality is enough.
  EXPECT_EQ(network.cards()[0].candidates[0].capacity, 0.125f);
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0, 2}));
}

}  // namespace
