// The cells where the planner may put a new access point: every grid cell of the drawn floors.
// Header-only, no dependencies; the one place that names the building's bounds for placement.
#pragma once

#include <cstdint>

inline constexpr int32_t kPlacementFirstColumn = 1;
inline constexpr int32_t kPlacementLastColumn = 16;
inline constexpr int32_t kPlacementFirstRow = 1;
inline constexpr int32_t kPlacementLastRow = 16;
inline constexpr int32_t kPlacementFirstFloor = 0;
inline constexpr int32_t kPlacementLastFloor = 4;

struct GridCell {
  int32_t x = 0;
  int32_t y = 0;
  int32_t floor = 0;
  friend bool operator==(const GridCell&, const GridCell&) = default;
};
