// The cells where the planner may put a new access point: every grid cell of the drawn floors.
// Header-only; the bounds come from the building's numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "core/building.h"
#include "core/cell.h"

inline constexpr int32_t kPlacementFirstColumn = kFirstCell;
inline constexpr int32_t kPlacementLastColumn = kGridCells;
inline constexpr int32_t kPlacementFirstRow = kFirstCell;
inline constexpr int32_t kPlacementLastRow = kGridCells;
inline constexpr int32_t kPlacementFirstFloor = kLowestFloor;
inline constexpr int32_t kPlacementLastFloor = kLowestFloor + kDrawnFloors - 1;

// Every cell, ordered by floor, then y, then x: the order ties go by.
inline std::vector<Cell> building_cells() {
  std::vector<Cell> cells;
  for (int32_t floor = kPlacementFirstFloor; floor <= kPlacementLastFloor; ++floor)
    for (int32_t y = kPlacementFirstRow; y <= kPlacementLastRow; ++y)
      for (int32_t x = kPlacementFirstColumn; x <= kPlacementLastColumn; ++x) cells.push_back({x, y, floor});
  return cells;
}
