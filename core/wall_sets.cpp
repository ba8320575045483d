// Rooms and copied walls, built as lists for the commands to add wall by wall.
#include "core/wall_sets.h"

#include <algorithm>

#include "core/building.h"
#include "core/floor_range.h"
#include "core/text_format.h"

namespace {

// Turns a room, or the walls of one floor, into lists of Wall values and checks such requests.
// check_room builds the sides with room_walls to learn whether there are any, then has check_wall
// judge the loss; walls_copied uses same_endpoints to leave out duplicates. The functions keep no
// state and leave their inputs unchanged. walls_copied does not test its floor numbers itself;
// check_wall_copy is the separate test for them.
Wall side(const Room& room, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  Wall wall;
  wall.floor = room.floor;
  wall.x1 = x1;
  wall.y1 = y1;
  wall.x2 = x2;
  wall.y2 = y2;
  wall.loss_db = room.loss_db;
  wall.material = room.material;
  return wall;
}

}  // namespace

Room room_of(WallMaterial material, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  // The loss comes from wall_of's material table. kCustom has none there, so such a room starts at
  // 0 dB, which check_room refuses until a loss is set.
  const Wall kind = wall_of(material, floor, x1, y1, x2, y2);
  return {floor, x1, y1, x2, y2, kind.loss_db, kind.material};
}

std::vector<Wall> room_walls(const Room& room) {
  const int32_t low_x = std::min(room.x1, room.x2);
  const int32_t high_x = std::max(room.x1, room.x2);
  const int32_t low_y = std::min(room.y1, room.y2);
  const int32_t high_y = std::max(room.y1, room.y2);
  // The flat cases must leave before the four sides are built. Corners (2,3) and (2,7) would
  // otherwise give two walls without length and the wall (2,3) to (2,7) twice.
  if (low_x == high_x && low_y == high_y) return {};
  if (low_x == high_x) return {side(room, low_x, low_y, low_x, high_y)};
  if (low_y == high_y) return {side(room, low_x, low_y, high_x, low_y)};
  return {side(room, low_x, low_y, high_x, low_y), side(room, high_x, low_y, high_x, high_y),
          side(room, low_x, high_y, high_x, high_y), side(room, low_x, low_y, low_x, high_y)};
}

Status check_room(const Room& room) {
  if (room.floor < kLowestFloor || room.floor > kHighestFloor) {
    return Error{format_text("The room is on floor %d; floors are %d to %d", room.floor, kLowestFloor, kHighestFloor)};
  }
  // Tested on the room before its sides, so the message shows the corners as they were given, not
  // those of one side.
  for (const int32_t corner : {room.x1, room.y1, room.x2, room.y2}) {
    if (corner < kLowestWallCorner || corner > kHighestWallCorner) {
      return Error{format_text("The room leaves the grid: (%d,%d) to (%d,%d); corners are %d to %d", room.x1, room.y1,
                               room.x2, room.y2, kLowestWallCorner, kHighestWallCorner)};
    }
  }
  const std::vector<Wall> walls = room_walls(room);
  if (walls.empty()) {
    return Error{format_text("The room has no walls: (%d,%d) to (%d,%d)", room.x1, room.y1, room.x2, room.y2)};
  }
  // What is left to check is the loss, which every side shares.
  return check_wall(walls.front(), "The room");
}

bool same_endpoints(const Wall& a, const Wall& b) {
  if (a.floor != b.floor) return false;
  const bool same_way = a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
  // Only whole walls match: (0,0) to (4,0) equals (4,0) to (0,0), but not the overlapping (0,0) to
  // (3,0).
  const bool other_way = a.x1 == b.x2 && a.y1 == b.y2 && a.x2 == b.x1 && a.y2 == b.y1;
  return same_way || other_way;
}

WallCopy walls_copied(const std::vector<Wall>& walls, int32_t from, int32_t first, int32_t last) {
  WallCopy copy;
  std::vector<Wall> source;
  for (const Wall& wall : walls) {
    if (wall.floor == from) source.push_back(wall);
  }
  for (int32_t floor = first; floor <= last; ++floor) {
    // The floor's walls as they stand, then each one copied as it joins them.
    std::vector<Wall> there;
    for (const Wall& wall : walls) {
      if (wall.floor == floor) there.push_back(wall);
    }
    // Taken by value, so that changing the floor leaves `source` intact for the next floor.
    for (Wall wall : source) {
      wall.floor = floor;
      // If `from` lies within the range, each of its walls finds itself here and is counted, not
      // doubled.
      const bool found =
          std::any_of(there.begin(), there.end(), [&](const Wall& other) { return same_endpoints(wall, other); });
      if (found) {
        ++copy.already_there;
        continue;
      }
      there.push_back(wall);
      copy.added.push_back(wall);
    }
  }
  return copy;
}

Status check_wall_copy(int32_t from, int32_t first, int32_t last) {
  if (Status checked = check_floor(from); !checked) return checked;
  return check_floor_range({first, last}, "floors to copy to");
}
