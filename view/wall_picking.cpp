// Walls under the pointer, in corner units. Corner k stands at x = 5 k and z = -20 - 5 k, the
// lines the cells' edges run along (view/camera.h).
#include "view/wall_picking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

// Rows run towards negative z, so z is subtracted from the near edge of row one: x = 10, z = -35
// gives (2, 3).
CornerUnits corner_units(const WorldPoint& point) {
  return {point[0] / kCellUnits, (kRowOneNearZ - point[2]) / kCellUnits};
}

GridCorner nearest_corner(const WorldPoint& point, int32_t floor) {
  const CornerUnits units = corner_units(point);
  // Rounding comes before the clamp, and the clamp before the cast, so a point far off the grid
  // becomes an edge corner instead of overflowing int32_t: 2.5 gives 3, 40.2 gives 16.
  const auto held = [](double u) {
    return static_cast<int32_t>(std::clamp(std::round(u), double{kLowestWallCorner}, double{kHighestWallCorner}));
  };
  return {held(units.x), held(units.y), floor};
}

std::optional<WorldPoint> point_on_floor(const Camera& camera, int px, int py, int width, int height, int32_t floor) {
  const Ray ray = ray_through_pixel(camera, px, py, width, height);
  // A ray this close to level would make the division below blow up.
  if (std::fabs(ray.direction[1]) < 1e-12) return std::nullopt;
  const double t = (kFloorUnits * floor - ray.origin[1]) / ray.direction[1];
  // Written as a negation so that a NaN is turned away too.
  if (!(t >= 0.0)) return std::nullopt;
  return WorldPoint{ray.origin[0] + t * ray.direction[0], kFloorUnits * floor, ray.origin[2] + t * ray.direction[2]};
}

std::optional<GridCorner> pick_corner(const Camera& camera, int px, int py, int width, int height,
                                      FloorsShown floors) {
  const Ray ray = ray_through_pixel(camera, px, py, width, height);
  if (std::fabs(ray.direction[1]) < 1e-12) return std::nullopt;
  // Half a cell beyond the outer corners, -0.5 to 16.5; nearest_corner clamps what rounds past the
  // end, so 16.5 still gives 16.
  constexpr double kLow = kLowestWallCorner - 0.5;
  constexpr double kHigh = kHighestWallCorner + 0.5;
  std::optional<GridCorner> nearest;
  double nearest_t = 0.0;
  for (int32_t floor = floors.lowest; floor <= floors.highest; ++floor) {
    const double t = (kFloorUnits * floor - ray.origin[1]) / ray.direction[1];
    // nearest_t means nothing until a floor has been hit, hence the test of nearest first. A floor
    // whose grid the ray misses never sets it, so it cannot hide a floor further along.
    if (!(t >= 0.0) || (nearest && t >= nearest_t)) continue;
    const WorldPoint point{ray.origin[0] + t * ray.direction[0], kFloorUnits * floor,
                           ray.origin[2] + t * ray.direction[2]};
    const CornerUnits at = corner_units(point);
    if (at.x >= kLow && at.x <= kHigh && at.y >= kLow && at.y <= kHigh) {
      nearest = nearest_corner(point, floor);
      nearest_t = t;
    }
  }
  return nearest;
}

Wall snapped_wall(const GridCorner& from, const GridCorner& to) {
  Wall wall;
  wall.floor = from.floor;
  wall.x1 = from.x;
  wall.y1 = from.y;
  // From (3, 4) to (8, 6) the drag is 5 by 2, so the wall ends at (8, 4). The ends keep the drag's
  // direction, so x2 may be below x1, and equal corners give a wall of no length.
  const bool along_x = std::abs(to.x - from.x) >= std::abs(to.y - from.y);
  wall.x2 = along_x ? to.x : from.x;
  wall.y2 = along_x ? from.y : to.y;
  return wall;
}

std::vector<int32_t> walls_near(const std::vector<Wall>& walls, const WorldPoint& point, int32_t floor) {
  const CornerUnits at = corner_units(point);
  std::vector<std::pair<double, int32_t>> near;
  for (size_t i = 0; i < walls.size(); ++i) {
    const Wall& w = walls[i];
    if (w.floor != floor) continue;
    // Any other wall is taken to run along x, with y1 standing for its whole line, so a slanted
    // wall would be measured wrongly.
    const bool vertical = w.x1 == w.x2;  // along a line of constant x
    const double across = vertical ? at.x - w.x1 : at.y - w.y1;
    const double along = vertical ? at.y : at.x;
    // The ends may come in either order.
    const double low = vertical ? std::min(w.y1, w.y2) : std::min(w.x1, w.x2);
    const double high = vertical ? std::max(w.y1, w.y2) : std::max(w.x1, w.x2);
    if (std::fabs(across) <= kWallReach && along >= low && along <= high) {
      near.emplace_back(std::fabs(across), static_cast<int32_t>(i));
    }
  }
  // Pairs compare by distance, then by index, which settles ties in list order.
  std::sort(near.begin(), near.end());
  std::vector<int32_t> numbers;
  for (const auto& [distance, number] : near) numbers.push_back(number);
  return numbers;
}
