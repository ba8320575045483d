// Entry checks of the two add groups and the plan file's name, run by the commands for the panel
// and the batch planner alike. Depends on core/building.h for the ranges.
#include "commands/entry_checks.h"

namespace {

bool in_range(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

}  // namespace

bool position_accepted(int32_t x, int32_t y, int32_t floor) {
  return in_range(x, kFirstCell, kGridCells) && in_range(y, kFirstCell, kGridCells) &&
         in_range(floor, kLowestFloor, kHighestFloor);
}

bool ap_entry_accepted(const ApEntry& entry) {
  return position_accepted(entry.x, entry.y, entry.floor) && entry.power >= 0;
}

bool card_entry_accepted(const CardEntry& entry) { return position_accepted(entry.x, entry.y, entry.floor); }

bool plan_file_name_accepted(std::string_view name) { return name.ends_with(kPlanFileSuffix); }
