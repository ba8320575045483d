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
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/link_model.h"
#include "files/result_report.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// --- the reference: the association as first written, on plain lists of its own ---

struct Reference {
  std::vector<AccessPoint> access_points;
  std::vector<WifiCard> cards;
};

std::string connected_line(size_t card, int32_t ssid) {
  return "WC " + std::to_string(card) + " connected to AP " + std::to_string(ssid);
}

void reference_connect(Reference& ref, size_t card, int32_t ssid, Lines& lines) {
  ref.access_points[static_cast<size_t>(ssid)].connected_cards.push_back(static_cast<int32_t>(card));
  ref.cards[card].connected_ap = ssid;
  lines.push_back(connected_line(card, ssid));
}

void reference_add_access_point(Reference& ref, AccessPoint ap, Lines& lines) {
  const int32_t n = static_cast<int32_t>(ref.access_points.size());
  ap.ssid = n;
  ref.access_points.push_back(ap);
  for (WifiCard& card : ref.cards) {
    const float c = link_capacity(ref.access_points.back(), card);
    if (card.protocol == ap.protocol && c != 0.0f) card.candidates.push_back({n, c});
  }
  for (size_t i = 0; i < ref.cards.size(); ++i) {
    if (ref.cards[i].connected_ap != -1) continue;
    const int32_t best = best_candidate(ref.cards[i]);
    if (best != -1) reference_connect(ref, i, best, lines);
  }
}

void reference_add_card(Reference& ref, const WifiCard& card, Lines& lines) {
  const size_t n = ref.cards.size();
  ref.cards.push_back(card);
  for (size_t i = 0; i < ref.access_points.size(); ++i) {
    const float c = link_capacity(ref.access_points[i], ref.cards[n]);
    if (card.protocol == ref.access_points[i].protocol && c != 0.0f)
      ref.cards[n].candidates.push_back({static_cast<int32_t>(i), c});
  }
  const int32_t best = best_candidate(ref.cards[n]);
  if (best == -1) {
    lines.push_back("WC " + std::to_string(n) + " found no suitable AP to connect");
  } else {
    reference_connect(ref, n, best, lines);
  }
}

void reference_recalculate(Reference& ref, Lines& lines) {
  if (ref.access_points.empty()) {
    lines.push_back("No APs exist!");
    return;
  }
  if (ref.cards.empty()) return;
  for (AccessPoint& ap : ref.access_points) ap.connected_cards.clear();
  for (WifiCard& card : ref.cards) card.connected_ap = -1;
  std::vector<size_t> order(ref.cards.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (size_t j = 1; j + 1 < order.size(); ++j) std::swap(order[j], order[static_cast<size_t>(std::rand()) % (j + 1)]);
  for (const size_t card : order) {
    const int32_t best = best_candidate(ref.cards[card]);
    if (best != -1) reference_connect(ref, card, best, lines);
  }
}

float reference_share(Reference& ref) {
  if (ref.access_points.empty() || ref.cards.empty()) return 0.0f;
  size_t optimal = 0;
  for (WifiCard& card : ref.cards) {
    for (ApCandidate& candidate : card.candidates)
      candidate.capacity = link_capacity(ref.access_points[static_cast<size_t>(candidate.ssid)], card);
    if (best_candidate(card) == card.connected_ap) ++optimal;
  }
  return static_cast<float>(static_cast<double>(optimal) / static_cast<double>(ref.cards.size()) * 100.0);
}

// --- random networks ---

uint32_t bits_of(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class RandomBuilding {
 public:
  explicit RandomBuilding(uint32_t seed) : random_(seed) {}

  int percent() { return pick(0, 99); }

  // Mostly the panel's grid; now and then positions only a file can hold.
  std::array<int32_t, 3> position() {
    static constexpr int32_t kOddCoordinates[] = {0,     -1,    -9,     16383, 16384,  -16384, 46340,
                                                  46341, 65536, -65536, 65537, 1 << 20, kMax,  kMin};
    static constexpr int32_t kOddFloors[] = {-3,   -1,       6,        7,    100,      -100,    kMax,
                                             kMax - 1, kMax - 2, kMin, kMin + 1, kMin + 2};
    std::array<int32_t, 3> p = {pick(1, 16), pick(1, 16), pick(0, 5)};
    if (percent() < 10) p[0] = one_of(kOddCoordinates);
    if (percent() < 10) p[1] = one_of(kOddCoordinates);
    if (percent() < 15) p[2] = one_of(kOddFloors);
    return p;
  }

  char protocol() { return "abg"[pick(0, 2)]; }

  float power() {
    const int kind = percent();
    if (kind < 8) return 0.0f;
    if (kind < 10) return 1.0e9f;
    if (kind < 11) return -5.0f;
    if (kind < 12) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(pick(1, 100));
  }

  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

 private:
  template <size_t N>
  int32_t one_of(const int32_t (&values)[N]) {
    return values[static_cast<size_t>(pick(0, static_cast<int>(N) - 1))];
  }

  std::mt19937 random_;
};

// Positions already used, so new devices can land exactly on them.
struct Places {
  std::vector<std::array<int32_t, 3>> used;

  std::array<int32_t, 3> next(RandomBuilding& building) {
    if (!used.empty() && building.percent() < 15)
      return used[static_cast<size_t>(building.pick(0, static_cast<int>(used.size()) - 1))];
    used.push_back(building.position());
    return used.back();
  }
};

void expect_same_network(const Network& actual, const Reference& ref) {
  ASSERT_EQ(actual.access_points().size(), ref.access_points.size());
  for (size_t i = 0; i < ref.access_points.size(); ++i)
    EXPECT_EQ(actual.access_points()[i].connected_cards, ref.access_points[i].connected_cards) << "AP " << i;
  ASSERT_EQ(actual.cards().size(), ref.cards.size());
  for (size_t n = 0; n < ref.cards.size(); ++n) {
    const WifiCard& a = actual.cards()[n];
    const WifiCard& e = ref.cards[n];
    EXPECT_EQ(a.connected_ap, e.connected_ap) << "card " << n;
    ASSERT_EQ(a.candidates.size(), e.candidates.size()) << "card " << n;
    for (size_t k = 0; k < e.candidates.size(); ++k) {
      EXPECT_EQ(a.candidates[k].ssid, e.candidates[k].ssid) << "card " << n << " entry " << k;
      EXPECT_EQ(bits_of(a.candidates[k].capacity), bits_of(e.candidates[k].capacity))
          << "card " << n << " entry " << k << ": " << a.candidates[k].capacity << " vs "
          << e.candidates[k].capacity;
    }
  }
}

TEST(PairEvaluationTest, RandomNetworksMatchTheAllPairsReference) {
  for (uint32_t seed = 1; seed <= 150; ++seed) {
    RandomBuilding building(seed);
    Places places;
    Network network;
    Reference ref;
    for (int step = 0; step < 90; ++step) {
      SCOPED_TRACE("seed " + std::to_string(seed) + " step " + std::to_string(step));
      Lines expected;
      Lines actual;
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
        // Built in one go, the new list is allocated at its size.
        EXPECT_EQ(network.cards().back().candidates.capacity(), network.cards().back().candidates.size());
      } else if (action < 87) {
        const unsigned draw_seed = static_cast<unsigned>(building.pick(0, 1 << 20));
        std::srand(draw_seed);
        reference_recalculate(ref, expected);
        std::srand(draw_seed);
        actual = console_lines_of([&] { recalculate(network); });
      } else if (action < 95) {
        const float expected_share = reference_share(ref);
        EXPECT_EQ(bits_of(optimal_ap_share(network)), bits_of(expected_share));
      } else if (action < 97) {
        ref = Reference{};
        clear_network(network);
        places.used.clear();
      } else {
        Network copy = network;  // a copy carries on where the original stood
        network = std::move(copy);
      }
      EXPECT_EQ(actual, expected);
      expect_same_network(network, ref);
      if (testing::Test::HasFailure()) return;
    }
  }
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

}  // namespace
