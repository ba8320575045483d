// Entry checks of the two add groups, shared by the panel's dispatch and the batch planner.
// Depends on core/building.h for the ranges.
#include "commands/entry_checks.h"

#include "core/building.h"

namespace {

bool in_range(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

bool position_accepted(int32_t x, int32_t y, int32_t floor) {
  return in_range(x, kFirstCell, kGridCells) && in_range(y, kFirstCell, kGridCells) &&
         in_range(floor, kLowestFloor, kHighestFloor);
}

}  // namespace

bool ap_entry_accepted(int32_t x, int32_t y, int32_t floor, int32_t power) {
  return position_accepted(x, y, floor) && power >= 0;
}

bool card_entry_accepted(int32_t x, int32_t y, int32_t floor) { return position_accepted(x, y, floor); }
