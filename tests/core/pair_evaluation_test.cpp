// The association and the report's refresh against a plain reference written here: every access
// point evaluated for every card with link_capacity, capacity first, protocol test after. Random
// networks (odd and far positions, mixed letters, zero and odd powers, cards on top of each other)
// must give the same candidates, bit for bit, the same connections and the same console lines.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/candidate_evaluation.h"
#include "core/link_model.h"
#include "core/wall_editing.h"
#include "files/result_report.h"
#include "tests/core/association_reference.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

using namespace association_reference;

float reference_share(Reference& ref) {
  if (ref.access_points.empty() || ref.cards.empty()) return 0.0f;
  size_t optimal = 0;
  for (WifiCard& card : ref.cards) {
    for (ApCandidate& candidate : card.candidates)
      candidate.capacity = link_capacity(ref.access_points[static_cast<size_t>(candidate.ssid)], card, ref.environment);
    if (reference_choice(ref, card) == card.connected_ap) ++optimal;
  }
  return static_cast<float>(static_cast<double>(optimal) / static_cast<double>(ref.cards.size()) * 100.0);
}

// Steps of a random building on the network and on the reference side by side, in `model`; with
// `walls`, walls are added and removed among them (the reference only takes the new environment: a
// wall changes no stored offer). Returns how many of the new cards' offers the walls changed.
int run_random_steps(uint32_t seed, bool walls, RadioModel model = RadioModel::kBasic) {
  int walled = 0;
  RandomBuilding building(seed);
  Places places;
  Network network;
  Reference ref;
  ref.environment.model = model;
  EXPECT_TRUE(replace_network(network, {}, {}, {}, model));
  std::vector<Wall> wall_list;
  for (int step = 0; step < 90; ++step) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
    Lines expected;
    Lines actual;
    if (walls && building.percent() < 12) {
      if (wall_list.empty() || building.percent() < 70) {
        const int32_t at = building.pick(0, 16), from = building.pick(0, 15), length = building.pick(1, 16 - from);
        Wall wall = wall_of(kNamedMaterials[static_cast<size_t>(building.pick(0, 5))], building.pick(0, 5), at, from,
                            at, from + length);
        if (building.percent() < 50) std::swap(wall.x1, wall.y1), std::swap(wall.x2, wall.y2);
        wall_list.push_back(wall);
        console_lines_of([&] { EXPECT_TRUE(add_wall(network, wall)); });
      } else {
        const int32_t n = building.pick(0, static_cast<int>(wall_list.size()) - 1);
        wall_list.erase(wall_list.begin() + n);
        console_lines_of([&] { EXPECT_TRUE(remove_wall(network, n)); });
      }
      ref.environment.walls = WallGrid(wall_list);
      reference_recount(ref);
      EXPECT_EQ(network.radio_model(), model) << "walls keep the model";
      EXPECT_EQ(network.walls(), wall_list);
    }
    const int action = building.percent();
    if (action < 25) {
      const auto [x, y, floor] = places.next(building);
      const AccessPoint ap = make_ap(x, y, floor, building.power(), building.protocol());
      reference_add_access_point(ref, ap, expected);
      actual = console_lines_of([&] { add_access_point(network, ap); });
    } else if (action < 80) {
      const auto [x, y, floor] = places.next(building);
      const WifiCard card = make_card(x, y, floor, building.protocol());
      reference_add_card(ref, card, expected);
      actual = console_lines_of([&] { add_card(network, card); });
      for (const AccessPoint& ap : ref.access_points) {
        RadioEnvironment open;
        open.model = model;
        walled += link_capacity(ap, card, ref.environment) != link_capacity(ap, card, open);
      }
      // Built in one go, the new list is allocated at its size.
      EXPECT_EQ(network.cards().back().candidates.capacity(), network.cards().back().candidates.size());
    } else if (action < 87) {
      const unsigned draw_seed = static_cast<unsigned>(building.pick(0, 1 << 20));
      RandomDraws reference_draws(draw_seed);
      reference_recalculate(ref, reference_draws, expected);
      RandomDraws draws(draw_seed);
      actual = console_lines_of([&] { recalculate(network, draws); });
    } else if (action < 95) {
      const float expected_share = reference_share(ref);
      EXPECT_EQ(bits_of(optimal_ap_share(network)), bits_of(expected_share));
    } else if (action < 97) {
      // Clearing takes the devices; the walls stay.
      ref = Reference{{}, {}, ref.environment};
      clear_network(network);
      places.used.clear();
    } else {
      Network copy = network;  // a copy carries on where the original stood
      network = std::move(copy);
    }
    EXPECT_EQ(actual, expected);
    expect_same_network(network, ref);
    if (testing::Test::HasFailure()) return walled;
  }
  return walled;
}

TEST(PairEvaluationTest, RandomNetworksMatchTheAllPairsReference) {
  for (uint32_t seed = 1; seed <= 150 && !testing::Test::HasFailure(); ++seed) run_random_steps(seed, false);
}

TEST(PairEvaluationTest, RandomNetworksWithWallsMatchTheAllPairsReference) {
  int walled = 0;
  for (uint32_t seed = 1; seed <= 150 && !testing::Test::HasFailure(); ++seed) walled += run_random_steps(seed, true);
  EXPECT_GT(walled, 500) << "offers the walls changed";
}

// The indoor model has no fixed reach: its candidates come from every floor and distance, through
// the same index and tables, and must still be every pair the model links.
TEST(PairEvaluationTest, RandomNetworksInTheIndoorModelMatchTheAllPairsReference) {
  int walled = 0;
  for (uint32_t seed = 1; seed <= 100 && !testing::Test::HasFailure(); ++seed) {
    run_random_steps(seed, false, RadioModel::kIndoor);
    walled += run_random_steps(seed, true, RadioModel::kIndoor);
  }
  EXPECT_GT(walled, 100) << "offers the walls changed (fewer than in the other model: its rates are steps)";
}

// A network put back whole (an undo, a plan opened) must be evaluated as it is now, also when it
// has as many access points as before: the index and the tables follow its records, not their number.
TEST(PairEvaluationTest, RecordsReplacedWholeAreEvaluatedAsTheyAreNow) {
  const struct {
    const char* name;
    std::vector<AccessPoint> first;
    std::vector<AccessPoint> then;
  } cases[] = {
      {"more access points", {make_ap(4, 4, 1, 50), make_ap(5, 4, 2, 80, 'a')},
       {make_ap(9, 9, 0, 10), make_ap(4, 6, 1, 90), make_ap(3, 5, 3, 70, 'a'), make_ap(4, 5, 2, 100)}},
      {"the same number, another power", {make_ap(4, 4, 1, 100), make_ap(5, 5, 2, 80)},
       {make_ap(4, 4, 1, 1), make_ap(5, 5, 2, 80)}},
      {"the same number, another floor", {make_ap(4, 4, 1, 100), make_ap(5, 5, 0, 80)},
       {make_ap(4, 4, 1, 100), make_ap(5, 5, 4, 80)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Network network = network_of(c.first);
    Reference ref{network.access_points(), {}};
    Lines expected;
    reference_add_card(ref, make_card(4, 5, 1), expected);
    Lines actual = console_lines_of([&] { add_card(network, make_card(4, 5, 1)); });

    // The card that was there comes back unconnected and without offers, as a restored file has it.
    const WifiCard kept = make_card(4, 5, 1);
    std::vector<AccessPoint> then = c.then;
    for (size_t i = 0; i < then.size(); ++i) then[i].ssid = static_cast<int32_t>(i);
    ASSERT_TRUE(replace_network(network, then, {kept}));
    ref = Reference{then, {kept}};
    for (const auto& [x, y, floor] : {std::array<int32_t, 3>{4, 6, 2}, {5, 5, 4}, {5, 6, 3}}) {
      const WifiCard card = make_card(x, y, floor);
      reference_add_card(ref, card, expected);
      const Lines more = console_lines_of([&] { add_card(network, card); });
      actual.insert(actual.end(), more.begin(), more.end());
    }
    EXPECT_EQ(bits_of(optimal_ap_share(network)), bits_of(reference_share(ref)));
    EXPECT_EQ(actual, expected);
    expect_same_network(network, ref);
  }
}

// A scratch kept from card to card gives every card what a scratch of its own gives, as the lists
// shrink and grow; the span from one scratch stays as it was while another is used.
TEST(PairEvaluationTest, AScratchKeptFromCardToCardGivesWhatAFreshOneGives) {
  Network network;
  console_lines_of([&] {
    for (int i = 0; i < 12; ++i) add_access_point(network, make_ap(1 + i, 1 + i % 4, i % 5, 60, i % 3 == 0 ? 'a' : 'g'));
  });
  // Near many, then reaching none, then near a few, then another letter.
  const WifiCard cards[] = {make_card(6, 2, 2), make_card(16, 16, 4, 'b'), make_card(2, 2, 0),
                            make_card(12, 3, 1, 'a'), make_card(7, 1, 2)};
  CandidateScratch kept;
  size_t offers = 0;
  for (const WifiCard& card : cards) {
    CandidateScratch fresh;
    const std::span<const ApCandidate> own = evaluate_reachable(network, card, fresh);
    const std::span<const ApCandidate> reused = evaluate_reachable(network, card, kept);
    EXPECT_EQ(std::vector<ApCandidate>(reused.begin(), reused.end()), std::vector<ApCandidate>(own.begin(), own.end()));
    offers += own.size();
  }
  EXPECT_GT(offers, 10u) << "the cards reach access points";

  CandidateScratch first_room;
  CandidateScratch second_room;
  const std::span<const ApCandidate> first = evaluate_reachable(network, cards[0], first_room);
  const std::vector<ApCandidate> first_then(first.begin(), first.end());
  ASSERT_FALSE(first_then.empty());
  evaluate_reachable(network, cards[2], second_room);
  EXPECT_EQ(std::vector<ApCandidate>(first.begin(), first.end()), first_then);
}

}  // namespace
