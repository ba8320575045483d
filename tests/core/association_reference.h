// A plain reference of the association for the tests to hold the network's operations against:
// every access point evaluated for every card with link_capacity, capacity first, protocol test
// after, on plain lists of its own; a card's choice by its offers or, in the indoor model, by the
// signal, and every access point's air time added up afresh from its cards; and random buildings (odd and far positions, mixed letters,
// zero and odd powers, devices on top of each other). Header-only; depends on the association,
// the link model and GoogleTest.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/link_model.h"

namespace association_reference {

using Lines = std::vector<std::string>;

// The ends of the range, used for the far positions that RandomBuilding hands out.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// --- the reference: the association as first written, on plain lists of its own ---

struct Reference {
  // An access point's place in the list is its ssid, and reference_connect indexes by it; a card's
  // number is likewise its place in cards.
  std::vector<AccessPoint> access_points;
  std::vector<WifiCard> cards;
  RadioEnvironment environment;  // the walls as the network has them
};

inline std::string connected_line(size_t card, int32_t ssid) {
  return "WC " + std::to_string(card) + " connected to AP " + std::to_string(ssid);
}

// An access point's sum of air time added up afresh from its cards, each 1 / T of what the indoor
// link carries; 0 in a model that shares evenly.
inline void reference_recount(Reference& ref, AccessPoint& ap) {
  ap.airtime_units = 0;
  if (ref.environment.model_entry().sharing != Sharing::kAirTime) return;
  for (const int32_t n : ap.connected_cards)
    ap.airtime_units += airtime_units(link_signal(ap, ref.cards[static_cast<size_t>(n)], ref.environment).alone_mbps);
}

inline void reference_recount(Reference& ref) {
  for (AccessPoint& ap : ref.access_points) reference_recount(ref, ap);
}

// The card's choice among its candidates: the highest stored offer, or in a model that chooses by
// signal the candidate whose link has a rate and the strongest signal, the first of equals.
inline int32_t reference_choice(const Reference& ref, const WifiCard& card) {
  if (ref.environment.model_entry().association == Association::kHighestOffer) return best_candidate(card);
  int32_t best = -1;
  double strongest = -std::numeric_limits<double>::infinity();
  for (const ApCandidate& candidate : card.candidates) {
    const IndoorLink link = link_signal(ref.access_points[static_cast<size_t>(candidate.ssid)], card, ref.environment);
    if (link.rate_mbps > 0.0f && link.rssi_dbm && *link.rssi_dbm > strongest) {
      strongest = *link.rssi_dbm;
      best = candidate.ssid;
    }
  }
  return best;
}

inline void reference_connect(Reference& ref, size_t card, int32_t ssid, Lines& lines) {
  AccessPoint& ap = ref.access_points[static_cast<size_t>(ssid)];
  ap.connected_cards.push_back(static_cast<int32_t>(card));
  ref.cards[card].connected_ap = ssid;
  reference_recount(ref, ap);
  lines.push_back(connected_line(card, ssid));
}

inline void reference_connect_unconnected(Reference& ref, Lines& lines) {
  for (size_t i = 0; i < ref.cards.size(); ++i) {
    if (ref.cards[i].connected_ap != -1) continue;
    const int32_t best = reference_choice(ref, ref.cards[i]);
    if (best != -1) reference_connect(ref, i, best, lines);
  }
}

// Taken by value because the ssid it came with is replaced by the list's size.
inline void reference_add_access_point(Reference& ref, AccessPoint ap, Lines& lines) {
  const int32_t n = static_cast<int32_t>(ref.access_points.size());
  ap.ssid = n;
  ref.access_points.push_back(ap);
  for (WifiCard& card : ref.cards) {
    const float c = link_capacity(ref.access_points.back(), card, ref.environment);
    // The new ssid is the highest so far, so each card's candidates stay in rising order of ssid.
    // A NaN capacity is unequal to zero and is therefore kept.
    if (card.protocol == ap.protocol && c != 0.0f) card.candidates.push_back({n, c});
  }
  reference_connect_unconnected(ref, lines);
}

inline void reference_add_card(Reference& ref, const WifiCard& card, Lines& lines) {
  const size_t n = ref.cards.size();
  ref.cards.push_back(card);
  for (size_t i = 0; i < ref.access_points.size(); ++i) {
    const float c = link_capacity(ref.access_points[i], ref.cards[n], ref.environment);
    if (card.protocol == ref.access_points[i].protocol && c != 0.0f)
      ref.cards[n].candidates.push_back({static_cast<int32_t>(i), c});
  }
  const int32_t best = reference_choice(ref, ref.cards[n]);
  if (best == -1) {
    lines.push_back("WC " + std::to_string(n) + " found no suitable AP to connect");
  } else {
    reference_connect(ref, n, best, lines);
  }
}

inline void reference_recalculate(Reference& ref, RandomDraws& random, Lines& lines) {
  if (ref.access_points.empty()) {
    lines.push_back("No APs exist!");
    return;
  }
  if (ref.cards.empty()) return;
  for (AccessPoint& ap : ref.access_points) ap.connected_cards.clear();
  for (WifiCard& card : ref.cards) card.connected_ap = -1;
  reference_recount(ref);
  std::vector<size_t> order(ref.cards.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Only the basic model shuffles, and only it draws.
  if (ref.environment.model == RadioModel::kBasic) {
    for (size_t j = 1; j + 1 < order.size(); ++j)
      std::swap(order[j], order[static_cast<size_t>(random.next()) % (j + 1)]);
  }
  for (const size_t card : order) {
    const int32_t best = reference_choice(ref, ref.cards[card]);
    if (best != -1) reference_connect(ref, card, best, lines);
  }
}

// --- random networks ---

inline uint32_t bits_of(float value) {
  uint32_t bits;
  // Copying the bytes is the defined way to read a float's bits. Compared so, a NaN equals itself,
  // while 0.0 and -0.0 differ.
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

class RandomBuilding {
 public:
  explicit RandomBuilding(uint32_t seed) : random_(seed) {}

  int percent() { return pick(0, 99); }

  // Mostly the panel's grid; now and then positions only a file can hold.
  std::array<int32_t, 3> position() {
    // 46340 is the largest value whose square fits in int32_t; 46341 is the first whose square
    // does not.
    static constexpr int32_t kOddCoordinates[] = {0,     -1,    -9,     16383, 16384,  -16384, 46340,
                                                  46341, 65536, -65536, 65537, 1 << 20, kMax,  kMin};
    static constexpr int32_t kOddFloors[] = {-3,   -1,       6,        7,    100,      -100,    kMax,
                                             kMax - 1, kMax - 2, kMin, kMin + 1, kMin + 2};
    // Braces evaluate from left to right, so column, row and floor are drawn in a fixed order. All
    // three stay on the grid in about 69 of 100 positions (0.9 * 0.9 * 0.85).
    std::array<int32_t, 3> p = {pick(1, 16), pick(1, 16), pick(0, 5)};
    if (percent() < 10) p[0] = one_of(kOddCoordinates);
    if (percent() < 10) p[1] = one_of(kOddCoordinates);
    if (percent() < 15) p[2] = one_of(kOddFloors);
    return p;
  }

  Protocol protocol() { return *protocol_from_letter("abg"[pick(0, 2)]); }

  float power() {
    // One draw decides the kind: out of 100, 8 are zero, 2 huge, 1 negative, 1 NaN, and the other
    // 88 a whole number from 1 to 100.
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
    // pick includes both ends, hence N - 1.
    return values[static_cast<size_t>(pick(0, static_cast<int>(N) - 1))];
  }

  std::mt19937 random_;
};

// Positions already used, so new devices can land exactly on them.
struct Places {
  std::vector<std::array<int32_t, 3>> used;

  std::array<int32_t, 3> next(RandomBuilding& building) {
    // The first call has nothing to reuse and skips the percent draw. A reused place is not stored
    // a second time.
    if (!used.empty() && building.percent() < 15)
      return used[static_cast<size_t>(building.pick(0, static_cast<int>(used.size()) - 1))];
    used.push_back(building.position());
    return used.back();
  }
};

// Every field of every record; floats to the bit.
inline void expect_same_network(const Network& actual, const Reference& ref) {
  ASSERT_EQ(actual.access_points().size(), ref.access_points.size());
  for (size_t i = 0; i < ref.access_points.size(); ++i) {
    const AccessPoint& a = actual.access_points()[i];
    const AccessPoint& e = ref.access_points[i];
    EXPECT_EQ(a.ssid, e.ssid) << "AP " << i;
    EXPECT_TRUE(a.cell == e.cell) << "AP " << i << " position";
    EXPECT_EQ(bits_of(a.power), bits_of(e.power)) << "AP " << i;
    EXPECT_EQ(a.protocol, e.protocol) << "AP " << i;
    EXPECT_EQ(a.max_rate, e.max_rate) << "AP " << i;
    EXPECT_EQ(a.connected_cards, e.connected_cards) << "AP " << i;
    EXPECT_EQ(a.airtime_units, e.airtime_units) << "AP " << i << " air time";
  }
  ASSERT_EQ(actual.cards().size(), ref.cards.size());
  for (size_t n = 0; n < ref.cards.size(); ++n) {
    const WifiCard& a = actual.cards()[n];
    const WifiCard& e = ref.cards[n];
    EXPECT_TRUE(a.cell == e.cell) << "card " << n << " position";
    EXPECT_EQ(a.protocol, e.protocol) << "card " << n;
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

}  // namespace association_reference
