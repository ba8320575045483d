// A run of floors, both ends included, as a map drawn for some floors only names them. Every
// floor an entry may name by default. The building's numbers and the result type only.
#pragma once

#include <cstdint>
#include <string>

#include "core/building.h"
#include "core/result.h"

struct FloorRange {
  int32_t first = kLowestFloor;
  int32_t last = kHighestFloor;

  bool contains(int32_t floor) const { return floor >= first && floor <= last; }
  int32_t count() const { return last - first + 1; }
  // Floors an entry may name, the first no higher than the last.
  bool valid() const { return first >= kLowestFloor && last <= kHighestFloor && first <= last; }
  bool operator==(const FloorRange&) const = default;
};

// What a map's floors are called when they are refused.
inline constexpr const char* kMapFloorsName = "map's floors";

// "Floor 7 is not a floor; floors are 0 to 5".
Status check_floor(int32_t floor);
// Both ends floors, then "The WHAT run from 3 to 1; the first must be the lower".
Status check_floor_range(const FloorRange& floors, const std::string& what);
