// Demo generator: the seeded draws in their order, the records it adds, the console lines and
// the "Access Point" range after one and two runs.
#include "core/demo_network.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

struct Position {
  int32_t x, y, floor;
  float power;  // access points only
};

// What a run must draw from the seeded generator, in the order it must draw it: the C library's
// rand() after srand(seed), as seeded runs have always drawn.
std::vector<Position> expected_draws(unsigned seed, int runs) {
  std::srand(seed);
  std::vector<Position> draws;
  for (int run = 0; run < runs; ++run) {
    for (int i = 0; i < 12; ++i) {
      Position p{};
      p.x = std::rand() % 15 + 1;
      p.y = std::rand() % 15 + 1;
      p.floor = std::rand() % 5;
      p.power = i < 2 ? static_cast<float>(std::rand() % 100 + 1) : 0.0f;
      draws.push_back(p);
    }
  }
  return draws;
}

class DemoNetworkTest : public testing::Test {};

TEST_F(DemoNetworkTest, OneRunAddsTwoAccessPointsAndTenCardsFromTheSeededDraws) {
  const unsigned seed = 12345;
  const std::vector<Position> draws = expected_draws(seed, 1);
  Network network;
  RandomDraws random(seed);
  const std::vector<std::string> lines = console_lines_of([&] { generate_demo_network(network, random); });

  ASSERT_EQ(network.access_points().size(), 2u);
  ASSERT_EQ(network.cards().size(), 10u);
  for (size_t i = 0; i < 2; ++i) {
    const AccessPoint& ap = network.access_points()[i];
    EXPECT_EQ(ap.ssid, static_cast<int32_t>(i));
    EXPECT_EQ(ap.cell.x, draws[i].x);
    EXPECT_EQ(ap.cell.y, draws[i].y);
    EXPECT_EQ(ap.cell.floor, draws[i].floor);
    EXPECT_EQ(ap.power, draws[i].power);
    EXPECT_EQ(ap.protocol, Protocol::kG);
    EXPECT_EQ(ap.max_rate, 54);
  }
  // The access points arrive before any card, so only the cards print, one line each.
  ASSERT_EQ(lines.size(), 10u);
  for (size_t n = 0; n < 10; ++n) {
    const WifiCard& card = network.cards()[n];
    EXPECT_EQ(card.cell.x, draws[2 + n].x);
    EXPECT_EQ(card.cell.y, draws[2 + n].y);
    EXPECT_EQ(card.cell.floor, draws[2 + n].floor);
    EXPECT_EQ(card.protocol, Protocol::kG);
    const std::string prefix = "WC " + std::to_string(n);
    EXPECT_EQ(lines[n], card.connected_ap == -1
                            ? prefix + " found no suitable AP to connect"
                            : prefix + " connected to AP " + std::to_string(card.connected_ap));
  }
  EXPECT_EQ(access_point_range(network), (ApRange{0, 1}));
  expect_network_invariants(network);
}

TEST_F(DemoNetworkTest, SecondRunAccumulatesAndConnectsWaitingCards) {
  // Over several seeds, so that some first-run cards wait and some are reached by the second run.
  int reached = 0;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const std::vector<Position> draws = expected_draws(seed, 2);
    Network network;
    RandomDraws random(seed);
    console_lines_of([&] { generate_demo_network(network, random); });
    std::vector<size_t> waiting;
    for (size_t n = 0; n < 10; ++n) {
      if (network.cards()[n].connected_ap == -1) waiting.push_back(n);
    }
    console_lines_of([&] { generate_demo_network(network, random); });
    for (size_t n : waiting) reached += network.cards()[n].connected_ap >= 2 ? 1 : 0;
    ASSERT_EQ(network.access_points().size(), 4u);
    ASSERT_EQ(network.cards().size(), 20u);
    for (size_t i = 0; i < 4; ++i) {
      const size_t draw = i < 2 ? i : 12 + (i - 2);
      EXPECT_EQ(network.access_points()[i].ssid, static_cast<int32_t>(i));
      EXPECT_EQ(network.access_points()[i].cell.x, draws[draw].x);
      EXPECT_EQ(network.access_points()[i].power, draws[draw].power);
    }
    EXPECT_EQ(network.cards()[19].cell.x, draws[23].x);
    EXPECT_EQ(network.cards()[19].cell.floor, draws[23].floor);
    // A card left waiting after both runs has no winning candidate.
    for (const WifiCard& card : network.cards()) {
      if (card.connected_ap == -1) {
        EXPECT_EQ(best_candidate(card), -1);
      }
    }
    EXPECT_EQ(access_point_range(network), (ApRange{0, 3}));
    expect_network_invariants(network);
  }
  EXPECT_GT(reached, 0) << "no seed had a waiting card reached by the second run";
}

TEST_F(DemoNetworkTest, NeverOffersItsAccessPointsToCardsOfOtherLetters) {
  Network network;
  console_lines_of([&] {
    for (int x = 1; x <= 15; x += 2) {
      add_card(network, make_card(x, x, 2, 'a'));
      add_card(network, make_card(16 - x, x, 2, 'b'));
    }
    RandomDraws random(99);
    generate_demo_network(network, random);
  });
  for (size_t n = 0; n < 16; ++n) {
    EXPECT_TRUE(network.cards()[n].candidates.empty()) << n;
    EXPECT_EQ(network.cards()[n].connected_ap, -1) << n;
  }
  EXPECT_EQ(network.access_points()[0].ssid, 0);
  EXPECT_EQ(network.cards().size(), 26u);
}

}  // namespace
