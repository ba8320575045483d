// Entry checks of the two add groups and the plan file's name, run by the commands for the panel
// and the batch planner alike. Each refusal of an entry names the field as the panel labels it and
// the range it must lie in. Depends on core/building.h for the ranges.
#include "commands/entry_checks.h"

#include <string>

#include "commands/field_labels.h"

namespace {

// The panel's labels of one group's fields.
struct FieldNames {
  const char* x;
  const char* y;
  const char* floor;
};
constexpr FieldNames kApFields{kApXLabel, kApYLabel, kApFloorLabel};
constexpr FieldNames kCardFields{kCardXLabel, kCardYLabel, kCardFloorLabel};

Status in_range(const char* field, int32_t value, int32_t low, int32_t high) {
  if (value >= low && value <= high) return {};
  return Error{std::string(field) + " is " + std::to_string(value) + "; it must be " + std::to_string(low) + " to " +
               std::to_string(high)};
}

Status position_problem(const FieldNames& names, const Cell& cell) {
  if (Status s = in_range(names.x, cell.x, kFirstCell, kGridCells); !s) return s;
  if (Status s = in_range(names.y, cell.y, kFirstCell, kGridCells); !s) return s;
  return in_range(names.floor, cell.floor, kLowestFloor, kHighestFloor);
}

}  // namespace

Status check_ap_position(const Cell& cell) { return position_problem(kApFields, cell); }

Status check_card_position(const Cell& cell) { return position_problem(kCardFields, cell); }

Status check_ap_entry(const ApEntry& entry) {
  if (Status s = check_ap_position(entry.cell); !s) return s;
  if (entry.power < 0) {
    return Error{std::string(kApPowerLabel) + " is " + std::to_string(entry.power) + "; it must be 0 or more"};
  }
  return {};
}

Status check_card_entry(const CardEntry& entry) { return check_card_position(entry.cell); }

bool plan_file_name_accepted(std::string_view name) { return name.ends_with(kPlanFileSuffix); }
