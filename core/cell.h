// A cell of the building: column x and row y of a floor's grid (1 to 16 where an entry names
// one) and the floor. Records, entries, files, the planner and the view all name a place by it.
// Header-only; the standard library only.
#pragma once

#include <cstdint>

struct Cell {
  int32_t x = 0;
  int32_t y = 0;
  int32_t floor = 0;
  bool operator==(const Cell&) const = default;
};
