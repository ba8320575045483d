// The building's numbers, named once: the grid on each floor, the floors an entry may name and
// the floors drawn, the rate cap of every access point, and the entries the panel starts from
// (and a rejected entry returns to). Constants only; no dependencies.
#pragma once

#include <cstdint>

// Cells along x and along y on every floor; an entry's x and y run from 1 to kGridCells.
inline constexpr int32_t kGridCells = 16;
inline constexpr int32_t kFirstCell = 1;

// Floors an entry may name: six, one more than the five the view draws (0 to 4).
inline constexpr int32_t kLowestFloor = 0;
inline constexpr int32_t kHighestFloor = 5;
inline constexpr int32_t kDrawnFloors = 5;

// One grid cell is 5 metres; distances in the report are shown in both.
inline constexpr double kMetresPerCell = 5.0;

// Mbit/s: what any one card can get from an access point, before the share.
inline constexpr int32_t kMaxRate = 54;

// The access point and card entries at start and after a rejection (the protocol lists keep
// their choice; they start at kDefaultProtocol).
inline constexpr int32_t kDefaultX = 1;
inline constexpr int32_t kDefaultY = 1;
inline constexpr int32_t kDefaultFloor = 0;
inline constexpr int32_t kDefaultPower = 0;
