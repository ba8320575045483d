// The per-access-point capacity table. Every value in it comes from the model's alone_mbps,
// shared at lookup as link_capacity shares it, so the table cannot drift from the link model;
// only which offsets it answers for is decided here.
#include "core/link_table.h"

#include <algorithm>

#include "core/building.h"
#include "core/protocol.h"

static_assert(kMaxDistance == LinkTable::kMaxOffset);

namespace {

// The basic model without walls: the offsets table's values depend on nothing else.
const RadioEnvironment kNoWalls;

}  // namespace

LinkTable::LinkTable(const AccessPoint& ap) { fill_offsets(ap); }

void LinkTable::fill_offsets(const AccessPoint& ap) {
  if (!is_known_protocol(ap.protocol) || !is_small(ap.cell.x) || !is_small(ap.cell.y)) return;
  // The same radio at the origin: the values depend on the offsets alone.
  AccessPoint origin;
  origin.power = ap.power;
  origin.protocol = ap.protocol;
  origin.max_rate = ap.max_rate;
  const auto at = [&](int32_t dx, int32_t dy, int32_t floors) {
    WifiCard card;
    card.cell = {dx, dy, floors};
    return alone_(origin, card, kNoWalls);
  };
  for (int32_t floors = 0; floors <= kMaxFloorDifference; ++floors) {
    for (int32_t dx = 0; dx <= kMaxOffset; ++dx) {
      for (int32_t dy = 0; dy <= dx && dx * dx + dy * dy <= kMaxSquare; ++dy)
        unloaded_[floors][kSlotOf[dx * dx + dy * dy]] = at(dx, dy, floors);
    }
    unloaded_[floors][kSlotOf[kBeyond]] = at(kMaxOffset + 1, 0, floors);  // 0, as for every square above 64
  }
  filled_ = true;
}

LinkTable::LinkTable(const AccessPoint& ap, std::shared_ptr<const RadioEnvironment> environment) {
  if (environment == nullptr) {
    fill_offsets(ap);
    return;
  }
  const RadioModelEntry& model = environment->model_entry();
  alone_ = model.alone_mbps;
  sharing_ = model.sharing;
  // Cards stand on floors 0 to 5 (files may hold others, which are asked one by one).
  if (model.reach == ModelReach::kSignal) {
    fixed_reach_ = false;
    first_floor_ = kLowestFloor;
    floor_slots_ = kHighestFloor - kLowestFloor + 1;
    fill_cells(ap, std::move(environment));
    return;
  }
  const int64_t low = static_cast<int64_t>(ap.cell.floor) - kMaxFloorDifference;
  const int64_t high = static_cast<int64_t>(ap.cell.floor) + kMaxFloorDifference;
  if (!environment->walls.any_between(low, high) || !is_known_protocol(ap.protocol)) {
    fill_offsets(ap);
    return;
  }
  first_floor_ = std::max<int64_t>(low, kLowestFloor);
  floor_slots_ = std::max<int64_t>(std::min<int64_t>(high, kHighestFloor) - first_floor_ + 1, 0);
  fill_cells(ap, std::move(environment));
}

float LinkTable::capacity_without_walls(const AccessPoint& ap, const WifiCard& card) const {
  return shared_capacity(sharing_, alone_(ap, card, kNoWalls), ap.connected_cards.size());
}

void LinkTable::fill_cells(const AccessPoint& ap, std::shared_ptr<const RadioEnvironment> environment) {
  cells_.assign(static_cast<size_t>(floor_slots_ * kCellsPerFloor), 0.0f);
  WifiCard card;
  for (int64_t slot = 0; slot < floor_slots_; ++slot) {
    card.cell.floor = static_cast<int32_t>(first_floor_ + slot);
    for (card.cell.y = 1; card.cell.y <= kCells; ++card.cell.y) {
      for (card.cell.x = 1; card.cell.x <= kCells; ++card.cell.x) {
        cells_[static_cast<size_t>(slot * kCellsPerFloor + (card.cell.y - 1) * kCells + (card.cell.x - 1))] =
            alone_(ap, card, *environment);
      }
    }
  }
  environment_ = std::move(environment);
}
