// Walls made several at once: the four sides of a room and a floor's walls copied to other floors.
// Pure functions over wall lists; adding them is wall_editing's add_wall, one wall at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"
#include "core/walls.h"

// A rectangle on one floor given by two opposite corners, its walls of one material (or a custom
// loss, as a wall's).
struct Room {
  int32_t floor = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  float loss_db = 0.0f;
  WallMaterial material = WallMaterial::kCustom;
  bool operator==(const Room&) const = default;
};

Room room_of(WallMaterial material, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The room's walls: the side of least y, of greatest x, of greatest y, of least x, each from its
// lower corner to its higher, whichever corners were given. A room with x1 == x2 or y1 == y2 is a
// line: its one wall. Nothing for two equal corners.
std::vector<Wall> room_walls(const Room& room);
// What the room must be: two different corners, and every wall of it as check_wall wants it
// ("The room is on floor 7; floors are 0 to 5", "The room has no walls: (3,3) to (3,3)").
Status check_room(const Room& room);

// The same wall seen from either end: the floor and the two corners, in either order.
bool same_endpoints(const Wall& a, const Wall& b);

// What copying floor `from`'s walls to floors `first` to `last` adds: for each of those floors
// in turn, each of `from`'s walls in list order, but for one whose endpoints a wall on that
// floor already has (any material, and counting those the copy has added before it).
struct WallCopy {
  std::vector<Wall> added;
  int32_t already_there = 0;  // walls of `from` left out on some floor, once per floor
};
WallCopy walls_copied(const std::vector<Wall>& walls, int32_t from, int32_t first, int32_t last);
// Floors 0 to 5, and first no higher than last: "Floor 7 is not a floor; floors are 0 to 5",
// "The floors to copy to run from 3 to 1; the first must be the lower".
Status check_wall_copy(int32_t from, int32_t first, int32_t last);
