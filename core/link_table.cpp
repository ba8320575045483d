// The per-access-point capacity table. Every value in it comes from the model's alone_mbps,
// shared at lookup as link_capacity shares it, so the table cannot drift from the link model;
// only which offsets it answers for is decided here.
#include "core/link_table.h"

#include <algorithm>
#include <limits>

#include "core/building.h"
#include "core/protocol.h"

// fill_offsets covers offsets up to kMaxOffset, and by_offset sends every square above 64 to the
// zero slot. If the reach grew without the table, pairs still in range would read as 0.
static_assert(kMaxDistance == LinkTable::kMaxOffset);

const RadioEnvironment LinkTable::kNoWalls;

LinkTable::LinkTable(const AccessPoint& ap) { fill_offsets(ap); }

// An early return leaves filled_ and by_offset_evenly_ false, so capacity() goes through
// capacity_by_model and alone() asks the model for each pair.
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
      // dy stops at dx because the sum is symmetric: an offset of 3 by 4 is stored as 4 by 3,
      // square 25. The offset 5 by 0 writes that same slot again, with the same value.
      for (int32_t dy = 0; dy <= dx && dx * dx + dy * dy <= kMaxSquare; ++dy)
        unloaded_[floors][kSlotOf[dx * dx + dy * dy]] = at(dx, dy, floors);
    }
    unloaded_[floors][kSlotOf[kBeyond]] = at(kMaxOffset + 1, 0, floors);  // 0, as for every square above 64
  }
  filled_ = true;
  by_offset_evenly_ = sharing_ == Sharing::kEvenly && cells_.empty() && signal_cells_.empty();
}

// Chooses between two kinds of table. A model whose reach is the signal's gets cells for all
// floors of the building; one with a fixed reach gets cells where a wall stands within two floors,
// and otherwise the cheaper table by offsets.
LinkTable::LinkTable(const AccessPoint& ap, std::shared_ptr<const RadioEnvironment> environment) {
  if (environment == nullptr) {
    fill_offsets(ap);
    return;
  }
  const RadioModelEntry& model = environment->model_entry();
  // Set before either fill, since both call alone_ and fill_offsets also decides by_offset_evenly_
  // from sharing_.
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
  // Widened to 64 bits first, as a floor read from a file may lie near the 32-bit limits, where
  // adding or subtracting 2 would overflow.
  const int64_t low = static_cast<int64_t>(ap.cell.floor) - kMaxFloorDifference;
  const int64_t high = static_cast<int64_t>(ap.cell.floor) + kMaxFloorDifference;
  if (!environment->walls.any_between(low, high) || !is_known_protocol(ap.protocol)) {
    fill_offsets(ap);
    return;
  }
  first_floor_ = std::max<int64_t>(low, kLowestFloor);
  // An access point on floor 4 reaches 2 to 6, clipped to 2 to 5: four slots. One on floor 9
  // reaches 7 to 11, which gives 5 - 7 + 1 = -1, raised to 0, so cell_of finds no cell.
  floor_slots_ = std::max<int64_t>(std::min<int64_t>(high, kHighestFloor) - first_floor_ + 1, 0);
  fill_cells(ap, std::move(environment));
}

float LinkTable::capacity_by_model(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
  if (!signal_cells_.empty()) return capacity_heard(ap, spot, heard(ap, spot));
  return shared_capacity(sharing_, alone(ap, spot, floors), ap, spot.card);
}

LinkTable::Heard LinkTable::heard_directly(const AccessPoint& ap, const WifiCard& card) const {
  const IndoorLink link = link_signal(ap, card, environment_ != nullptr ? *environment_ : RadioEnvironment{});
  return {link.rssi_dbm.value_or(-std::numeric_limits<double>::infinity()), link.alone_mbps,
          airtime_units(link.alone_mbps)};
}

// Tries the signal table first and falls back to plain throughputs when the model has no signal in
// dBm or gives too many levels. The environment is moved into the member last because both fills
// still read it.
void LinkTable::fill_cells(const AccessPoint& ap, std::shared_ptr<const RadioEnvironment> environment) {
  if (!environment->model_entry().has_signal_dbm || !fill_signal_cells(ap, *environment)) {
    cells_.assign(static_cast<size_t>(floor_slots_ * kCellsPerFloor), 0.0f);
    WifiCard card;
    for (int64_t slot = 0; slot < floor_slots_; ++slot) {
      card.cell.floor = static_cast<int32_t>(first_floor_ + slot);
      for (card.cell.y = 1; card.cell.y <= kCells; ++card.cell.y) {
        for (card.cell.x = 1; card.cell.x <= kCells; ++card.cell.x) {
          // Must stay the same formula as cell_of: slot 1, y 2, x 3 is 256 + 16 + 2 = 274.
          cells_[static_cast<size_t>(slot * kCellsPerFloor + (card.cell.y - 1) * kCells + (card.cell.x - 1))] =
              alone_(ap, card, *environment);
        }
      }
    }
  }
  environment_ = std::move(environment);
}

bool LinkTable::fill_signal_cells(const AccessPoint& ap, const RadioEnvironment& environment) {
  const auto count = static_cast<size_t>(floor_slots_ * kCellsPerFloor);
  signal_cells_.assign(count, {-std::numeric_limits<double>::infinity(), 0});
  level_of_.assign(count, 0);
  level_count_ = 0;
  WifiCard card;
  for (int64_t slot = 0; slot < floor_slots_; ++slot) {
    card.cell.floor = static_cast<int32_t>(first_floor_ + slot);
    for (card.cell.y = 1; card.cell.y <= kCells; ++card.cell.y) {
      for (card.cell.x = 1; card.cell.x <= kCells; ++card.cell.x) {
        const auto cell = static_cast<size_t>(slot * kCellsPerFloor + (card.cell.y - 1) * kCells + (card.cell.x - 1));
        // link_signal is the model's own link, so its throughput is alone_mbps's.
        const IndoorLink link = link_signal(ap, card, environment);
        if (link.rssi_dbm) signal_cells_[cell].rssi_dbm = *link.rssi_dbm;
        signal_cells_[cell].airtime_units = airtime_units(link.alone_mbps);
        // The search ends at the levels in use. The unused rest of levels_ holds zeros, so a
        // search of the whole array could match a throughput of 0 to an entry that was never
        // counted.
        const auto end = levels_.begin() + static_cast<std::ptrdiff_t>(level_count_);
        auto level = std::find(levels_.begin(), end, link.alone_mbps);
        if (level == end) {
          if (level_count_ == kMostLevels) {
            // With all 16 levels taken, level points past the array. Emptying signal_cells_ also
            // matters to the lookups, which test it to choose between the two kinds of cells.
            signal_cells_.clear();
            level_of_.clear();
            return false;
          }
          *level = link.alone_mbps;
          ++level_count_;
        }
        level_of_[cell] = static_cast<uint8_t>(level - levels_.begin());
      }
    }
  }
  return true;
}
