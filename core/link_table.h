// One access point's capacities worked out once by link_capacity itself, for loops that evaluate
// many cards against it (the association, the report's refresh). Depends on the link model.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/network.h"

// Within reach, a capacity depends on the card only through dx*dx + dy*dy and the floor
// difference, and on the load only through the last division; so a table of the unloaded values
// by those two gives link_capacity's result bit for bit, at the cost of a lookup and a division.
class LinkTable {
 public:
  static constexpr int32_t kMaxOffset = 8;  // kMaxDistance in whole grid units
  static constexpr int32_t kMaxSquare = kMaxOffset * kMaxOffset;

  // A card's side of many lookups, worked out once so a loop over access points keeps it at hand.
  struct Spot {
    explicit Spot(const WifiCard& card) : card(card), x(card.x), y(card.y), fits(is_small(x) && is_small(y)) {}
    const WifiCard& card;
    int32_t x;
    int32_t y;
    bool fits;  // small enough for the tables; a larger position goes to link_capacity
  };

  LinkTable() = default;
  explicit LinkTable(const AccessPoint& ap);

  // link_capacity(ap, card), where `ap` is the access point this table was made from, at its
  // present load.
  float capacity(const AccessPoint& ap, const WifiCard& card) const {
    return capacity(ap, Spot(card), floor_difference(ap, card));
  }
  // The same, with floor_difference(ap, card) already known to the caller.
  float capacity(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
    if (!filled_ || !spot.fits) return link_capacity(ap, spot.card);
    if (floors > kMaxFloorDifference) return 0.0f;
    const int32_t dx = ap.x - spot.x;
    const int32_t dy = ap.y - spot.y;
    // Every square above 64 is out of range whatever the floors add, so they share one slot of
    // zeros: no branch on in or out of range, which the loops could not predict.
    const int32_t slot = std::min(dx * dx + dy * dy, kBeyond);
    int n = static_cast<int>(ap.connected_cards.size());
    if (n == 0) n = 1;
    return unloaded_[floors][slot] / n;
  }

 private:
  static constexpr int32_t kBeyond = kMaxSquare + 1;
  // Below this on both sides the differences cannot wrap and dx*dx + dy*dy stays below 2^31.
  static constexpr int32_t kSmall = 1 << 14;

  static bool is_small(int32_t coordinate) { return coordinate > -kSmall && coordinate < kSmall; }

  // False for a protocol letter link_capacity stops on (it must see those) and for an access
  // point at a position too large for the table.
  bool filled_ = false;
  std::array<std::array<float, kBeyond + 1>, kMaxFloorDifference + 1> unloaded_{};  // [floors][square]
};
