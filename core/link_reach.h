// How far a link of the basic model reaches, and the integer offsets the link model
// measures it with: 32-bit differences that wrap (positions from files are unchecked) and a floor
// difference exact in 64 bits. Shared by the link model and the lookups that skip pairs out of
// reach; depends on core/network.h and the radio models, whose entries say whether there is a reach.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/network.h"
#include "core/radio_models.h"

inline constexpr float kMaxDistance = 8.0f;
inline constexpr int64_t kMaxFloorDifference = 2;

inline int32_t wrapping_sub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline int32_t wrapping_square_sum(int32_t a, int32_t b) {
  const uint32_t ua = static_cast<uint32_t>(a);
  const uint32_t ub = static_cast<uint32_t>(b);
  return static_cast<int32_t>(ua * ua + ub * ub);
}

inline int64_t floor_difference(int32_t ap_floor, int32_t card_floor) {
  return std::llabs(static_cast<int64_t>(ap_floor) - card_floor);
}

inline int64_t floor_difference(const AccessPoint& ap, const WifiCard& card) {
  return floor_difference(ap.cell.floor, card.cell.floor);
}

// Whether a card of this floor and protocol can have the access point as a candidate at all: the
// same protocol and, where the model's reach is fixed, at most two floors apart. Only the floors
// are a safe shortcut: positions from files are unchecked and the distance wraps like 32-bit
// arithmetic, so a far x or y may still come out in range.
inline bool links_can_reach(const AccessPoint& ap, int32_t card_floor, Protocol protocol, ModelReach reach) {
  if (ap.protocol != protocol) return false;
  return reach != ModelReach::kFixed || floor_difference(ap.cell.floor, card_floor) <= kMaxFloorDifference;
}
