// What the pointer means for walls: the grid corner nearest it on a floor, where a drag from a
// corner ends on that floor's plane (also beyond the grid), and the walls whose line it is near.
// Depends on the camera's maths and the core's walls; no GL.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/walls.h"
#include "view/camera.h"
#include "view/picking.h"  // FloorsShown

// A click this close to a wall's line, in cells, is on the wall.
inline constexpr double kWallReach = 0.25;

// Corner k lies between cell k and cell k + 1, 0 to 16, as a wall's ends do.
struct GridCorner {
  int32_t x = 0;
  int32_t y = 0;
  int32_t floor = 0;
  bool operator==(const GridCorner&) const = default;
};

// A point of a floor's plane in corner units: corner (k, l) at (k, l).
struct CornerUnits {
  double x = 0.0;
  double y = 0.0;
};
CornerUnits corner_units(const WorldPoint& point);

// The corner nearest the point, held to the grid's 0 to 16 on both axes.
GridCorner nearest_corner(const WorldPoint& point, int32_t floor);

// Where the ray through window pixel (px, py) meets the plane of `floor`, inside the grid or not;
// none when it runs along the plane or meets it behind the eye.
std::optional<WorldPoint> point_on_floor(const Camera& camera, int px, int py, int width, int height, int32_t floor);

// The corner a press at window pixel (px, py) starts a wall from: the one nearest where the ray
// meets the nearest floor shown whose grid, widened by half a cell all round, it meets. The
// building's edge corners lie on the grid's border, so a press on one lands outside every cell as
// often as inside.
std::optional<GridCorner> pick_corner(const Camera& camera, int px, int py, int width, int height,
                                      FloorsShown floors = {});

// The wall from `from` along the axis the drag went furthest on (ties go along x), ending level
// with `to` on that axis. Material and loss are the caller's to set.
Wall snapped_wall(const GridCorner& from, const GridCorner& to);

// The numbers of the walls of `floor` within kWallReach of the point, measured square to the
// wall's line, the point lying within the wall's length; nearest first, then in list order.
std::vector<int32_t> walls_near(const std::vector<Wall>& walls, const WorldPoint& point, int32_t floor);
