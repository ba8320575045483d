// The access-point index. A card's floor may be any 32-bit value (files are unchecked), so the
// lists are kept per floor a card has actually shown, built on first use and appended to after.
#include "core/ap_index.h"

#include <algorithm>
#include <cstdint>

#include "core/building.h"
#include "core/link_reach.h"
#include "core/link_table.h"
#include "core/network.h"

namespace {

// The floor takes bits 8 to 39 and the protocol the low byte. Going through uint32_t keeps a
// negative floor from spreading into the upper bits: floor -1 becomes 0xFFFFFFFF above the
// protocol byte, and appended can turn it back.
uint64_t key_of(int32_t card_floor, Protocol protocol) {
  return static_cast<uint64_t>(static_cast<uint32_t>(card_floor)) << 8 | static_cast<uint8_t>(protocol);
}

// Two 32-bit floors can lie further apart than an int32_t can hold, so the difference is capped at
// INT32_MAX instead of wrapping.
ApIndex::Reach reach_of(int32_t ssid, const AccessPoint& ap, int32_t card_floor) {
  const int64_t floors = std::min<int64_t>(floor_difference(ap.cell.floor, card_floor), INT32_MAX);
  return {ssid, static_cast<int32_t>(floors)};
}

// A null environment counts as the basic model.
ModelReach reach_in(const std::shared_ptr<const RadioEnvironment>& environment) {
  return environment == nullptr ? radio_model_entry(RadioModel::kBasic).reach : environment->model_entry().reach;
}

}  // namespace

ApIndex::ApIndex() = default;
ApIndex::ApIndex(const ApIndex& other) = default;
ApIndex::ApIndex(ApIndex&& other) noexcept = default;
ApIndex& ApIndex::operator=(const ApIndex& other) = default;
ApIndex& ApIndex::operator=(ApIndex&& other) noexcept = default;
ApIndex::~ApIndex() = default;

// Drops every list, to be built again on demand, and makes one table per access point in list
// order, so tables_[i] belongs to access_points[i].
void ApIndex::rebuild(const std::vector<AccessPoint>& access_points,
                      const std::shared_ptr<const RadioEnvironment>& environment, uint64_t revision) {
  tables_.clear();
  reachable_.clear();
  by_cell_.clear();
  by_cell_built_.clear();
  tables_.reserve(access_points.size());
  for (const AccessPoint& ap : access_points) tables_.emplace_back(ap, environment);
  environment_ = environment;
  revision_ = revision;
}

// Call it after exactly one access point was added at the end: the old table count is then its
// index. Lists already built are extended rather than dropped, and stay in ascending order because
// the new index is the highest.
void ApIndex::appended(const std::vector<AccessPoint>& access_points,
                       const std::shared_ptr<const RadioEnvironment>& environment, uint64_t revision) {
  const AccessPoint& ap = access_points.back();
  const int32_t ssid = static_cast<int32_t>(tables_.size());
  tables_.emplace_back(ap, environment);
  environment_ = environment;
  revision_ = revision;
  if (reach_in(environment) == ModelReach::kSignal) {
    // Every card floor of its protocol reaches it, and the cells where its signal carries a rate.
    for (auto& [key, list] : reachable_) {
      if (static_cast<Protocol>(key & 0xff) != ap.protocol) continue;
      list.push_back(reach_of(ssid, ap, static_cast<int32_t>(static_cast<uint32_t>(key >> 8))));
    }
    // No cell list has been built yet, so there is none to extend.
    if (by_cell_built_.empty()) return;
    WifiCard probe;
    probe.protocol = ap.protocol;
    for (probe.cell.floor = kLowestFloor; probe.cell.floor <= kHighestFloor; ++probe.cell.floor) {
      for (probe.cell.y = 1; probe.cell.y <= 16; ++probe.cell.y) {
        for (probe.cell.x = 1; probe.cell.x <= 16; ++probe.cell.x) {
          const std::optional<size_t> slot = cell_slot(probe.cell, ap.protocol);
          // Cells not yet built are skipped, as reachable will find the new access point when it
          // builds them. The signal test must match the one there, or a list would depend on when
          // it was built.
          if (!slot || by_cell_built_[*slot] == 0 || !tables_.back().may_carry_rate(LinkTable::Spot(probe))) continue;
          by_cell_[*slot].push_back(reach_of(ssid, ap, probe.cell.floor));
        }
      }
    }
    return;
  }
  // Only the card floors within two of its own can reach it; they are at most five keys.
  const int64_t lowest = int64_t{ap.cell.floor} - kMaxFloorDifference;
  // Counting in 64 bits keeps the loop from overflowing for an access point near either end of the
  // 32-bit range; floors beyond that range are skipped, since no card can have them.
  for (int64_t floor = lowest; floor <= int64_t{ap.cell.floor} + kMaxFloorDifference; ++floor) {
    if (floor < INT32_MIN || floor > INT32_MAX) continue;
    const int32_t card_floor = static_cast<int32_t>(floor);
    auto it = reachable_.find(key_of(card_floor, ap.protocol));
    if (it != reachable_.end()) it->second.push_back(reach_of(ssid, ap, card_floor));
  }
}

// Gives a slot only where lists per cell apply: strongest-signal association, signal reach, a cell
// inside the building and a known protocol. Otherwise the caller falls back to the list per floor.
// On the lowest floor, x 2, y 3 and protocol g give cell 2 * 16 + 1 = 33 and slot 33 * 3 + 2 =
// 101.
std::optional<size_t> ApIndex::cell_slot(const Cell& cell, Protocol protocol) const {
  if (environment_ == nullptr || environment_->model_entry().association != Association::kStrongestSignal ||
      reach_in(environment_) != ModelReach::kSignal)
    return std::nullopt;
  if (cell.x < 1 || cell.x > 16 || cell.y < 1 || cell.y > 16 || cell.floor < kLowestFloor || cell.floor > kHighestFloor)
    return std::nullopt;
  size_t letter = 0;
  switch (protocol) {
    case Protocol::kA: letter = 0; break;
    case Protocol::kB: letter = 1; break;
    case Protocol::kG: letter = 2; break;
    default: return std::nullopt;
  }
  const auto cell_index = static_cast<size_t>(((cell.floor - kLowestFloor) * 16 + (cell.y - 1)) * 16 + (cell.x - 1));
  return cell_index * 3 + letter;
}

// The access points must be the list the tables were built from, as both are read by the same
// index. The reference points into the index itself, and a rebuild clears what it refers to.
const std::vector<ApIndex::Reach>& ApIndex::reachable(const std::vector<AccessPoint>& access_points,
                                                      const Cell& card_cell, Protocol protocol) {
  if (const std::optional<size_t> slot = cell_slot(card_cell, protocol)) {
    if (by_cell_built_.empty()) {
      by_cell_.assign(kCellSlots, {});
      by_cell_built_.assign(kCellSlots, 0);
    }
    std::vector<Reach>& list = by_cell_[*slot];
    // The flag is kept apart from the list because an empty list is a valid answer: without it, a
    // cell nothing reaches would be scanned again at each call.
    if (by_cell_built_[*slot] == 0) {
      by_cell_built_[*slot] = 1;
      WifiCard probe;
      probe.cell = card_cell;
      probe.protocol = protocol;
      const LinkTable::Spot spot(probe);
      for (size_t i = 0; i < access_points.size(); ++i) {
        const AccessPoint& ap = access_points[i];
        if (ap.protocol != protocol || !tables_[i].may_carry_rate(spot)) continue;
        list.push_back(reach_of(static_cast<int32_t>(i), ap, card_cell.floor));
      }
    }
    return list;
  }
  const int32_t card_floor = card_cell.floor;
  // The insertion itself tells whether the list is new, so a floor with no access point in reach
  // is scanned only once as well.
  auto [it, inserted] = reachable_.try_emplace(key_of(card_floor, protocol));
  if (inserted) {
    const ModelReach reach = reach_in(environment_);
    for (size_t i = 0; i < access_points.size(); ++i) {
      const AccessPoint& ap = access_points[i];
      if (!links_can_reach(ap, card_floor, protocol, reach)) continue;
      it->second.push_back(reach_of(static_cast<int32_t>(i), ap, card_floor));
    }
  }
  return it->second;
}
