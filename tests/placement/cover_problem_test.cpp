// The cover problem: when a card counts as served, which cards existing access points already
// serve, which no cell can serve, and that every cell's list matches the link model.
#include "placement/cover_problem.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "tests/placement/placement_fixtures.h"

namespace {

TEST(ServesAtRateTest, OfferBeforeSharingAtLeastTheRateAndAboveZero) {
  const WifiCard card = make_card(5, 6, 0);
  const float one_unit = link_capacity(make_ap(5, 5, 0, 100), card);
  AccessPoint loaded = make_ap(5, 5, 0, 100);
  loaded.connected_cards.resize(3);  // its shared offer is a third; placement judges the unshared one
  struct Case {
    const char* name;
    AccessPoint ap;
    WifiCard card;
    float rate;
    bool serves;
  };
  const Case cases[] = {
      {"offer equal to the rate", make_ap(5, 5, 0, 100), card, one_unit, true},
      {"offer just below the rate", make_ap(5, 5, 0, 100), card, std::nextafter(one_unit, 100.0f), false},
      {"loaded access point, unshared offer", loaded, card, one_unit, true},
      {"the cap at the access point's cell", make_ap(5, 6, 0, 100), card, 54.0f, true},
      {"power 0 at the card's cell is NaN", make_ap(5, 6, 0, 0), card, 0.0f, false},
      {"out of range at rate 0", make_ap(16, 16, 0, 100), card, 0.0f, false},
      {"three floors apart at rate 0", make_ap(5, 6, 3, 100), card, 0.0f, false},
  };
  for (const Case& c : cases) EXPECT_EQ(serves_at_rate(c.ap, c.card, c.rate, RadioEnvironment{}), c.serves) << c.name;
}

TEST(CoverProblemTest, ExistingAccessPointsOfTheProtocolServeAtTheirUnsharedOffer) {
  AccessPoint busy = make_ap(3, 3, 0, 100);
  busy.connected_cards.resize(10);
  const Network network = building_of(
      {make_card(3, 4, 0), make_card(12, 12, 0), make_card(12, 13, 0, 'a'), make_card(12, 13, 0)},
      {busy, make_ap(12, 12, 0, 100, 'a')});  // the 'a' access point serves no 'g' card
  const CoverProblem problem = build_cover_problem(network, request_of(100, 0.5f));
  EXPECT_EQ(problem.cards_of_protocol, 3);
  EXPECT_EQ(problem.already_served, 1);
  EXPECT_EQ(problem.cards, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(problem.unservable.empty());
}

TEST(CoverProblemTest, CardsNoCellCanServeAreNamedAndLeftOut) {
  // Card 1 sits on floor 5: the nearest cell is a floor below, which never offers the cap.
  // Card 2 is beyond the grid (a file may say so), out of every cell's range.
  const Network network = building_of({make_card(4, 4, 0), make_card(4, 4, 5), make_card(40, 4, 0)});
  const CoverProblem at_cap = build_cover_problem(network, request_of(100, 54.0f));
  EXPECT_EQ(at_cap.unservable, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(at_cap.cards, (std::vector<int32_t>{0}));
  ASSERT_EQ(at_cap.cells.size(), 1u);
  EXPECT_EQ(at_cap.cells[0], (Cell{4, 4, 0}));

  const CoverProblem above_cap = build_cover_problem(network, request_of(100, 54.5f));
  EXPECT_EQ(above_cap.unservable, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_TRUE(above_cap.cells.empty());
}

TEST(CoverProblemTest, EveryCellListsExactlyTheCardsTheLinkModelSaysItServes) {
  const Network network = random_building(7, 40, 3);
  const PlacementRequest request = request_of(30, 0.05f);
  const CoverProblem problem = build_cover_problem(network, request);
  ASSERT_FALSE(problem.cards.empty());
  size_t listed = 0;
  for (int32_t floor = 0; floor <= 4; ++floor) {
    for (int32_t y = 1; y <= 16; ++y) {
      for (int32_t x = 1; x <= 16; ++x) {
        std::vector<int32_t> expected;
        for (size_t i = 0; i < problem.cards.size(); ++i)
          if (offers_rate(make_ap(x, y, floor, 30), network.cards()[static_cast<size_t>(problem.cards[i])], 0.05f))
            expected.push_back(static_cast<int32_t>(i));
        if (expected.empty()) continue;
        ASSERT_LT(listed, problem.cells.size());
        EXPECT_EQ(problem.cells[listed], (Cell{x, y, floor}));  // in floor, y, x order
        EXPECT_EQ(problem.served_by_cell[listed], expected) << x << "," << y << "," << floor;
        ++listed;
      }
    }
  }
  EXPECT_EQ(listed, problem.cells.size());
  for (const int32_t card : problem.unservable) EXPECT_FALSE(any_cell_serves(network.cards()[static_cast<size_t>(card)], request));
  std::vector<bool> open(network.cards().size(), false);
  for (const int32_t card : problem.cards) open[static_cast<size_t>(card)] = true;
  for (const int32_t card : problem.unservable) open[static_cast<size_t>(card)] = true;
  for (size_t n = 0; n < network.cards().size(); ++n) {
    if (network.cards()[n].protocol == Protocol::kG && !open[n]) {
      EXPECT_TRUE(served_in(network, network.cards()[n], 0.05f)) << n;
    }
  }
  EXPECT_EQ(problem.already_served + problem.cards.size() + problem.unservable.size(),
            static_cast<size_t>(problem.cards_of_protocol));
}

}  // namespace
