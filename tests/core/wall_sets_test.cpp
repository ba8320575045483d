// Rooms and copied walls against plain references: a room's walls cover exactly the unit edges
// between the cells inside it and those outside, and a copy leaves each target floor with the
// walls it had and every source wall's corners once.
#include "core/wall_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace {

// A unit edge of the grid lines: its lower corner and whether it runs along x.
using UnitEdge = std::tuple<int32_t, int32_t, bool>;

std::set<UnitEdge> edges_of(const std::vector<Wall>& walls) {
  std::set<UnitEdge> edges;
  for (const Wall& w : walls) {
    const bool along_x = w.y1 == w.y2;
    const int32_t low = along_x ? std::min(w.x1, w.x2) : std::min(w.y1, w.y2);
    const int32_t high = along_x ? std::max(w.x1, w.x2) : std::max(w.y1, w.y2);
    for (int32_t k = low; k < high; ++k) edges.insert(along_x ? UnitEdge{k, w.y1, true} : UnitEdge{w.x1, k, false});
  }
  return edges;
}

// The reference: an edge is a room's when one of the two cells beside it lies inside the
// rectangle and the other outside; a rectangle of no width is the line itself.
std::set<UnitEdge> reference_edges(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
  std::set<UnitEdge> edges;
  if (lx == hx || ly == hy) {
    for (int32_t k = lx; k < hx; ++k) edges.insert({k, ly, true});
    for (int32_t k = ly; k < hy; ++k) edges.insert({lx, k, false});
    return edges;
  }
  // Cell (i, j) is the square from corner (i, j) to (i + 1, j + 1).
  const auto inside = [&](int32_t i, int32_t j) { return i >= lx && i < hx && j >= ly && j < hy; };
  for (int32_t i = -1; i <= 17; ++i) {
    for (int32_t j = -1; j <= 17; ++j) {
      if (inside(i, j) != inside(i, j - 1)) edges.insert({i, j, true});   // between the cell and the one below
      if (inside(i, j) != inside(i - 1, j)) edges.insert({i, j, false});  // and the one to its left
    }
  }
  return edges;
}

TEST(WallSetsTest, ARoomsWallsAreTheEdgesAroundItWhicheverCornersAreGiven) {
  struct Case {
    int32_t x1, y1, x2, y2;
    size_t walls;
  } cases[] = {
      {2, 3, 6, 8, 4}, {6, 8, 2, 3, 4}, {6, 3, 2, 8, 4}, {0, 0, 16, 16, 4}, {4, 4, 5, 5, 4},  // rooms
      {4, 2, 4, 9, 1}, {9, 7, 1, 7, 1},                                                         // lines
      {3, 3, 3, 3, 0},                                                                          // a point
  };
  for (const Case& c : cases) {
    const Room room = room_of(WallMaterial::kBrick, 2, c.x1, c.y1, c.x2, c.y2);
    const std::vector<Wall> walls = room_walls(room);
    ASSERT_EQ(walls.size(), c.walls) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    EXPECT_EQ(edges_of(walls), reference_edges(c.x1, c.y1, c.x2, c.y2));
    for (const Wall& wall : walls) {
      EXPECT_TRUE(check_wall(wall)) << "every side is a wall";
      EXPECT_EQ(wall.floor, 2);
      EXPECT_EQ(wall.material, WallMaterial::kBrick);
      EXPECT_EQ(wall.loss_db, 8.0f);
    }
    // No two sides share an edge, so the room's walls are exactly its edges.
    size_t length = 0;
    for (const Wall& w : walls) length += static_cast<size_t>(std::abs(w.x2 - w.x1) + std::abs(w.y2 - w.y1));
    EXPECT_EQ(length, edges_of(walls).size());
  }
  // The same room from either diagonal is the same list, in the same order.
  EXPECT_EQ(room_walls(room_of(WallMaterial::kGlass, 0, 2, 3, 6, 8)),
            room_walls(room_of(WallMaterial::kGlass, 0, 6, 3, 2, 8)));
}

TEST(WallSetsTest, ARoomIsCheckedAsItsWallsAre) {
  struct Case {
    Room room;
    const char* problem;  // none: a good room
  } cases[] = {
      {room_of(WallMaterial::kWood, 5, 0, 0, 16, 16), nullptr},
      {room_of(WallMaterial::kWood, 1, 4, 2, 4, 9), nullptr},
      {{1, 2, 2, 5, 5, 0.1f, WallMaterial::kCustom}, nullptr},
      {room_of(WallMaterial::kWood, 6, 0, 0, 2, 2), "The room is on floor 6; floors are 0 to 5"},
      {room_of(WallMaterial::kWood, -1, 0, 0, 2, 2), "The room is on floor -1; floors are 0 to 5"},
      {room_of(WallMaterial::kWood, 0, 0, 0, 17, 2), "The room leaves the grid: (0,0) to (17,2); corners are 0 to 16"},
      {room_of(WallMaterial::kWood, 0, -1, 0, 3, 2), "The room leaves the grid: (-1,0) to (3,2); corners are 0 to 16"},
      {room_of(WallMaterial::kWood, 0, 3, 3, 3, 3), "The room has no walls: (3,3) to (3,3)"},
      {{0, 1, 1, 4, 4, 101.0f, WallMaterial::kCustom}, "The room loses 101 dB; a wall loses 0.1 to 100 dB"},
      {{0, 1, 1, 4, 4, 5.0f, WallMaterial::kBrick}, "The room loses 5 dB, but brick loses 8 dB"},
  };
  for (const Case& c : cases) {
    const Status checked = check_room(c.room);
    if (c.problem == nullptr) {
      EXPECT_TRUE(checked) << checked.error().message;
    } else {
      ASSERT_FALSE(checked) << c.problem;
      EXPECT_EQ(checked.error().message, c.problem);
    }
  }
}

// The reference: per floor, the corners of its walls as unordered pairs.
using Corners = std::set<std::pair<std::pair<int32_t, int32_t>, std::pair<int32_t, int32_t>>>;
Corners corners_on(const std::vector<Wall>& walls, int32_t floor) {
  Corners corners;
  for (const Wall& w : walls) {
    if (w.floor != floor) continue;
    const std::pair<int32_t, int32_t> a{w.x1, w.y1}, b{w.x2, w.y2};
    corners.insert({std::min(a, b), std::max(a, b)});
  }
  return corners;
}

TEST(WallSetsTest, ACopyAddsEachSourceWallOncePerFloorAndLeavesWhatIsThere) {
  const std::vector<Wall> walls = {
      wall_of(WallMaterial::kConcrete, 0, 0, 4, 16, 4),
      wall_of(WallMaterial::kGlass, 0, 8, 0, 8, 4),
      wall_of(WallMaterial::kDrywall, 0, 8, 4, 8, 0),  // the wall before, from its other end
      wall_of(WallMaterial::kBrick, 1, 4, 0, 4, 9),    // only on floor 1
      wall_of(WallMaterial::kMetal, 2, 8, 4, 8, 0),    // the glass wall's corners in another material
      wall_of(WallMaterial::kWood, 3, 0, 4, 10, 4),    // overlaps the concrete wall, other corners
  };
  const WallCopy copy = walls_copied(walls, 0, 1, 3);
  std::vector<Wall> after = walls;
  after.insert(after.end(), copy.added.begin(), copy.added.end());
  for (int32_t floor = 1; floor <= 3; ++floor) {
    Corners expected = corners_on(walls, floor);
    const Corners source = corners_on(walls, 0);
    expected.insert(source.begin(), source.end());
    EXPECT_EQ(corners_on(after, floor), expected) << "floor " << floor;
    // Nothing doubled: as many walls on the floor as distinct corner pairs, but for those it had.
    const auto on_floor = std::count_if(after.begin(), after.end(), [&](const Wall& w) { return w.floor == floor; });
    const auto had = std::count_if(walls.begin(), walls.end(), [&](const Wall& w) { return w.floor == floor; });
    EXPECT_EQ(static_cast<size_t>(on_floor - had), expected.size() - corners_on(walls, floor).size());
  }
  // Floor by floor, each in the source's order with its own material.
  EXPECT_EQ(copy.added, (std::vector<Wall>{
                            wall_of(WallMaterial::kConcrete, 1, 0, 4, 16, 4),
                            wall_of(WallMaterial::kGlass, 1, 8, 0, 8, 4),
                            wall_of(WallMaterial::kConcrete, 2, 0, 4, 16, 4),
                            wall_of(WallMaterial::kConcrete, 3, 0, 4, 16, 4),
                            wall_of(WallMaterial::kGlass, 3, 8, 0, 8, 4),
                        }));
  // The drywall wall is the glass one's twin on each floor, and floor 2 already had the glass one.
  EXPECT_EQ(copy.already_there, 3 + 1);
  EXPECT_TRUE(walls_copied(walls, 4, 0, 5).added.empty()) << "floor 4 has no walls";
  const WallCopy onto_itself = walls_copied(walls, 0, 0, 0);
  EXPECT_TRUE(onto_itself.added.empty());
  EXPECT_EQ(onto_itself.already_there, 3);
}

TEST(WallSetsTest, TheFloorsOfACopyAreChecked) {
  EXPECT_TRUE(check_wall_copy(0, 1, 5));
  EXPECT_TRUE(check_wall_copy(5, 0, 0));
  struct Case {
    int32_t from, first, last;
    const char* problem;
  } cases[] = {
      {6, 1, 2, "Floor 6 is not a floor; floors are 0 to 5"},
      {0, -1, 2, "Floor -1 is not a floor; floors are 0 to 5"},
      {0, 1, 9, "Floor 9 is not a floor; floors are 0 to 5"},
      {0, 3, 1, "The floors to copy to run from 3 to 1; the first must be the lower"},
  };
  for (const Case& c : cases) {
    const Status checked = check_wall_copy(c.from, c.first, c.last);
    ASSERT_FALSE(checked) << c.problem;
    EXPECT_EQ(checked.error().message, c.problem);
  }
}

}  // namespace
