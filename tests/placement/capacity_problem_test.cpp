// The capacity problem: the room a site leaves a card, as the report's division reads the rate;
// which cards are planned; what the cards an existing access point keeps take from its room; and
// the cards only existing access points serve, fitted or named.
#include "placement/capacity_problem.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "tests/placement/placement_fixtures.h"

namespace {

// The plain reading: the largest n whose share offer / n is above 0 and at least the rate.
int32_t room_by_counting(float offer, float rate, int32_t most) {
  int32_t room = 0;
  for (int32_t n = 1; n <= most; ++n)
    if (offer / static_cast<float>(n) > 0.0f && offer / static_cast<float>(n) >= rate) room = n;
  return room;
}

const CapacitySite* site_at(const CapacityProblem& problem, const Cell& cell) {
  for (size_t s = problem.existing_sites; s < problem.sites.size(); ++s)
    if (problem.sites[s].cell == cell) return &problem.sites[s];
  return nullptr;
}

TEST(RoomAtRateTest, TheLargestLoadAtWhichTheShareStillReadsTheRate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    float offer;
    float rate;
    int32_t most;
    int32_t room;
  } cases[] = {
      {"the cap shared by two at 20", 54.0f, 20.0f, 100, 2},
      {"exactly the rate at three", 54.0f, 18.0f, 100, 3},
      {"not even alone", 0.5f, 0.6f, 100, 0},
      {"no offer at rate 0", 0.0f, 0.0f, 100, 0},
      {"a NaN offer", nan, 0.0f, 100, 0},
      {"rate 0: as many as may be", 0.001f, 0.0f, 37, 37},
      {"capped by the most", 54.0f, 0.01f, 12, 12},
      {"none may be", 54.0f, 1.0f, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(room_at_rate(c.offer, c.rate, c.most), c.room) << c.name;

  // Offers and rates where the float division and the product disagree near the boundary.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> offers(0.0001f, 54.0f);
  std::uniform_int_distribution<int32_t> loads(1, 300);
  for (int i = 0; i < 20000; ++i) {
    const float offer = offers(random);
    const int32_t n = loads(random);
    // The rate a load of n just reads, and the float below it: the room lands on n or past it.
    for (const float rate : {offer / static_cast<float>(n), std::nextafter(offer / static_cast<float>(n), 0.0f)}) {
      ASSERT_EQ(room_at_rate(offer, rate, 400), room_by_counting(offer, rate, 400)) << offer << " / " << n;
    }
  }
}

TEST(CapacityProblemTest, EveryCellsRoomIsTheLinkModelsOfferSharedAtTheRate) {
  const Network network = building_of({make_card(3, 3, 1), make_card(3, 3, 1), make_card(3, 3, 1), make_card(4, 3, 1),
                                       make_card(4, 3, 1, 'a'), make_card(9, 9, 3)});
  const PlacementRequest request = capacity_request_of(100, 20.0f);
  const CapacityProblem problem = build_capacity_problem(network, request);
  EXPECT_EQ(problem.cards_of_protocol, 5);
  // At 20 Mbit/s only a card's own cell reaches it (the cap shared by two); a card alone on
  // floor 3 at (9,9) has its own too.
  EXPECT_EQ(problem.cards, (std::vector<int32_t>{0, 1, 2, 3, 5}));
  EXPECT_TRUE(problem.unservable.empty());
  EXPECT_EQ(problem.existing_sites, 0u);
  for (const CapacitySite& site : problem.sites) {
    for (const SiteReach& reach : site.reach) {
      const AccessPoint ap = make_ap(site.cell.x, site.cell.y, site.cell.floor, 100);
      const WifiCard& card = network.cards()[static_cast<size_t>(problem.cards[static_cast<size_t>(reach.card)])];
      EXPECT_EQ(reach.offer, link_capacity(ap, card));
      EXPECT_EQ(reach.room, room_at_rate(link_capacity(ap, card), 20.0f, 5));
    }
  }
  const CapacitySite* own = site_at(problem, {3, 3, 1});
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->reach, (std::vector<SiteReach>{{0, 2, 54.0f}, {1, 2, 54.0f}, {2, 2, 54.0f}}));
}

TEST(CapacityProblemTest, UnservableCardsAreNamedAndThoseWithoutAnAccessPointKeptSo) {
  // At the cap only a card's own cell will do: card 0 on floor 5 and card 2 beyond the grid have
  // none, and card 3, on floor 5 too, is connected to an access point two units off.
  const Network network = building_of({make_card(4, 4, 5), make_card(4, 4, 0), make_card(40, 4, 0),
                                       connected_to(make_card(10, 10, 5), 0)},
                                      {make_ap(12, 10, 5, 100)});
  const CapacityProblem problem = build_capacity_problem(network, capacity_request_of(100, 54.0f));
  EXPECT_EQ(problem.cards, (std::vector<int32_t>{1}));
  EXPECT_EQ(problem.unservable, (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(problem.kept_unconnected, (std::vector<int32_t>{0, 2}));
}

TEST(CapacityProblemTest, AnExistingAccessPointsRoomLeavesOutTheCardsItKeeps) {
  // The access point at (5,5,4) carries card 0, a floor up, which nothing offers 13.5 Mbit/s alone,
  // and the five cards on its cell, which it offers the cap: 54 / 4 reads 13.5, but card 0 takes
  // one of the four.
  std::vector<WifiCard> cards = {connected_to(make_card(5, 6, 5), 0)};
  for (int i = 0; i < 5; ++i) cards.push_back(connected_to(make_card(5, 5, 4), 0));
  const Network network = building_of(cards, {make_ap(5, 5, 4, 100), make_ap(5, 5, 4, 100, 'a')});
  const CapacityProblem problem = build_capacity_problem(network, capacity_request_of(1, 13.5f));
  EXPECT_EQ(problem.unservable, (std::vector<int32_t>{0}));
  EXPECT_EQ(problem.cards, (std::vector<int32_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(problem.existing_sites, 1u) << "the 'a' access point is no site for 'g' cards";
  const CapacitySite& existing = problem.sites.front();
  EXPECT_EQ(existing.ssid, 0);
  EXPECT_EQ(existing.cell, (Cell{5, 5, 4}));
  ASSERT_EQ(existing.reach.size(), 5u);
  for (const SiteReach& reach : existing.reach) EXPECT_EQ(reach.room, 3);
  const CapacitySite* own = site_at(problem, {5, 5, 4});
  ASSERT_NE(own, nullptr);
  for (const SiteReach& reach : own->reach) EXPECT_EQ(reach.room, 4) << "a new access point there keeps nobody";
}

// Cards on floor 5 right at an existing access point on floor 5: no cell, a floor down at power
// 1, offers them 10 Mbit/s, the access point offers the cap, 54 / 5 at most five of them.
std::vector<WifiCard> under_the_access_point(int count, bool connected) {
  std::vector<WifiCard> cards;
  for (int i = 0; i < count; ++i) cards.push_back(connected ? connected_to(make_card(8, 8, 5), 0) : make_card(8, 8, 5));
  return cards;
}

TEST(CapacityProblemTest, CardsOnlyExistingAccessPointsServeAreFittedOrNamed) {
  const struct {
    const char* name;
    int count;
    bool connected;
    size_t planned;
    size_t kept_unconnected;
  } cases[] = {
      {"five fit", 5, true, 5, 0},
      // The sixth cannot be planned and, staying on it, leaves room for four, then three ...
      {"six on it: the one that stays leaves no one the rate", 6, true, 0, 0},
      {"six waiting: five fit, the sixth stays waiting", 6, false, 5, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Network network = building_of(under_the_access_point(c.count, c.connected), {make_ap(8, 8, 5, 100)});
    const CapacityProblem problem = build_capacity_problem(network, capacity_request_of(1, 10.0f));
    EXPECT_EQ(problem.cards.size(), c.planned);
    EXPECT_EQ(problem.unservable.size(), static_cast<size_t>(c.count) - c.planned);
    EXPECT_EQ(problem.kept_unconnected.size(), c.kept_unconnected);
    for (size_t i = 0; i < problem.cards.size(); ++i) EXPECT_EQ(problem.existing_fit[i], 0) << "on the existing site";
    EXPECT_EQ(problem.sites.size(), c.planned > 0 ? 1u : 0u) << "no cell reaches them";
  }
}

}  // namespace
