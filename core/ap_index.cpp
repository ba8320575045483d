// The access-point index. A card's floor may be any 32-bit value (files are unchecked), so the
// lists are kept per floor a card has actually shown, built on first use and appended to after.
#include "core/ap_index.h"

#include "core/link_reach.h"
#include "core/link_table.h"
#include "core/network.h"

namespace {

uint64_t key_of(int32_t card_floor, char protocol) {
  return static_cast<uint64_t>(static_cast<uint32_t>(card_floor)) << 8 | static_cast<uint8_t>(protocol);
}

ApIndex::Reach reach_of(int32_t ssid, const AccessPoint& ap, int32_t card_floor) {
  return {ssid, static_cast<int32_t>(floor_difference(ap.floor, card_floor))};
}

}  // namespace

ApIndex::ApIndex() = default;
ApIndex::ApIndex(const ApIndex& other) = default;
ApIndex::ApIndex(ApIndex&& other) noexcept = default;
ApIndex& ApIndex::operator=(const ApIndex& other) = default;
ApIndex& ApIndex::operator=(ApIndex&& other) noexcept = default;
ApIndex::~ApIndex() = default;

void ApIndex::rebuild(const std::vector<AccessPoint>& access_points,
                      const std::shared_ptr<const RadioEnvironment>& environment, uint64_t revision) {
  tables_.clear();
  reachable_.clear();
  tables_.reserve(access_points.size());
  for (const AccessPoint& ap : access_points) tables_.emplace_back(ap, environment);
  revision_ = revision;
}

void ApIndex::appended(const std::vector<AccessPoint>& access_points,
                       const std::shared_ptr<const RadioEnvironment>& environment, uint64_t revision) {
  const AccessPoint& ap = access_points.back();
  const int32_t ssid = static_cast<int32_t>(tables_.size());
  tables_.emplace_back(ap, environment);
  // Only the card floors within two of its own can reach it; they are at most five keys.
  const int64_t lowest = int64_t{ap.floor} - kMaxFloorDifference;
  for (int64_t floor = lowest; floor <= int64_t{ap.floor} + kMaxFloorDifference; ++floor) {
    if (floor < INT32_MIN || floor > INT32_MAX) continue;
    const int32_t card_floor = static_cast<int32_t>(floor);
    auto it = reachable_.find(key_of(card_floor, ap.protocol));
    if (it != reachable_.end()) it->second.push_back(reach_of(ssid, ap, card_floor));
  }
  revision_ = revision;
}

const std::vector<ApIndex::Reach>& ApIndex::reachable(const std::vector<AccessPoint>& access_points,
                                                      int32_t card_floor, char protocol) {
  auto [it, inserted] = reachable_.try_emplace(key_of(card_floor, protocol));
  if (inserted) {
    for (size_t i = 0; i < access_points.size(); ++i) {
      const AccessPoint& ap = access_points[i];
      if (!links_can_reach(ap, card_floor, protocol)) continue;
      it->second.push_back(reach_of(static_cast<int32_t>(i), ap, card_floor));
    }
  }
  return it->second;
}
