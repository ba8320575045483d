// The checks of a floor and of a run of floors, with the messages the commands refuse them with.
#include "core/floor_range.h"

#include "core/text_format.h"

Status check_floor(int32_t floor) {
  if (floor >= kLowestFloor && floor <= kHighestFloor) return {};
  return Error{format_text("Floor %d is not a floor; floors are %d to %d", floor, kLowestFloor, kHighestFloor)};
}

Status check_floor_range(const FloorRange& floors, const std::string& what) {
  for (const int32_t floor : {floors.first, floors.last}) {
    if (Status checked = check_floor(floor); !checked) return checked;
  }
  if (floors.first > floors.last) {
    return Error{format_text("The %s run from %d to %d; the first must be the lower", what.c_str(), floors.first,
                             floors.last)};
  }
  return {};
}
