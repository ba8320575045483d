// Connecting cards as planned: each planned card leaves its access point and joins the planned one
// in the plan's order with its line, a card planned to be on none is let go, nothing else moves;
// a faulty plan is refused whole.
#include "core/planned_connections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using Lines = std::vector<std::string>;

// Two g access points side by side and an a one; cards 0 to 2 of g on AP 0 by their offers, card 3
// of a on AP 2, card 4 of g out of every reach.
Network three_access_points() {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(4, 4, 1, 50));
    add_access_point(network, make_ap(6, 4, 1, 50));
    add_access_point(network, make_ap(4, 4, 1, 50, 'a'));
    add_card(network, make_card(4, 5, 1));
    add_card(network, make_card(5, 4, 1));
    add_card(network, make_card(4, 3, 1));
    add_card(network, make_card(4, 4, 1, 'a'));
    add_card(network, make_card(16, 16, 5));
  });
  return network;
}

TEST(PlannedConnectionsTest, EachPlannedCardLeavesItsAccessPointAndJoinsThePlannedOneInPlanOrder) {
  Network network = three_access_points();
  ASSERT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0, 1, 2}));
  const std::vector<WifiCard> cards_before = network.cards();
  Status done;
  const Lines lines = console_lines_of([&] { done = connect_as_planned(network, {{0, 0}, {1, 1}, {2, 1}}); });
  ASSERT_TRUE(done);
  // Card 0 stays on AP 0 but joins it again, at the end of its list.
  EXPECT_EQ(lines, (Lines{"WC 0 connected to AP 0", "WC 1 connected to AP 1", "WC 2 connected to AP 1"}));
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0}));
  EXPECT_EQ(network.access_points()[1].connected_cards, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(network.access_points()[2].connected_cards, (std::vector<int32_t>{3})) << "a card not planned stays";
  EXPECT_EQ(network.cards()[4].connected_ap, -1);
  for (size_t n = 0; n < network.cards().size(); ++n)
    EXPECT_EQ(network.cards()[n].candidates, cards_before[n].candidates) << "no stored offer changes, card " << n;
  expect_network_invariants(network);
}

TEST(PlannedConnectionsTest, ACardPlannedOnNoneIsLetGoAndSaysSo) {
  Network network = three_access_points();
  Status done;
  const Lines lines = console_lines_of([&] { done = connect_as_planned(network, {{1, -1}, {2, 0}, {4, -1}}); });
  ASSERT_TRUE(done);
  EXPECT_EQ(lines, (Lines{"WC 1 found no suitable AP to connect", "WC 2 connected to AP 0",
                          "WC 4 found no suitable AP to connect"}));
  EXPECT_EQ(network.cards()[1].connected_ap, -1);
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{0, 2}));
  expect_network_invariants(network);
}

TEST(PlannedConnectionsTest, AnEmptyPlanChangesNothing) {
  Network network = three_access_points();
  const std::string before = describe_network(network);
  Status done;
  EXPECT_TRUE(console_lines_of([&] { done = connect_as_planned(network, {}); }).empty());
  EXPECT_TRUE(done);
  EXPECT_EQ(describe_network(network), before);
}

TEST(PlannedConnectionsTest, AFaultyPlanIsRefusedWholeAndNothingChanges) {
  const struct {
    const char* name;
    std::vector<PlannedConnection> plan;
    const char* message;
  } cases[] = {
      {"no such card", {{0, 1}, {5, 0}}, "No card 5"},
      {"a negative card", {{-1, 0}}, "No card -1"},
      {"no such access point", {{0, 1}, {1, 3}}, "No access point 3"},
      {"an access point below -1", {{0, -2}}, "No access point -2"},
      {"another protocol", {{0, 1}, {3, 0}}, "WC 3 is of protocol a, AP 0 of protocol g"},
      {"a card planned twice", {{1, 1}, {1, 0}}, "WC 1 is planned twice or out of order"},
      {"cards out of order", {{2, 1}, {1, 0}}, "WC 1 is planned twice or out of order"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Network network = three_access_points();
    const std::string before = describe_network(network);
    const uint64_t revision = network.revision();
    Status done;
    EXPECT_TRUE(console_lines_of([&] { done = connect_as_planned(network, c.plan); }).empty());
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.error().message, c.message);
    EXPECT_EQ(describe_network(network), before);
    EXPECT_EQ(network.revision(), revision);
  }
}

}  // namespace
