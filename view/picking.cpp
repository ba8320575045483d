// Picking: one ray, one plane per floor shown. Depends on the camera's maths only.
#include "view/picking.h"

#include <cmath>

std::optional<PickedCell> pick_cell(const Camera& camera, int px, int py, int width, int height, FloorsShown floors) {
  const Ray ray = ray_through_pixel(camera, px, py, width, height);
  std::optional<PickedCell> nearest;
  if (std::fabs(ray.direction[1]) < 1e-12) return nearest;  // along the floors: it meets none
  for (int32_t floor = floors.lowest; floor <= floors.highest; ++floor) {
    const double t = (kFloorUnits * floor - ray.origin[1]) / ray.direction[1];
    if (t < 0.0 || (nearest && t >= nearest->distance)) continue;
    const WorldPoint point{ray.origin[0] + t * ray.direction[0], kFloorUnits * floor,
                           ray.origin[2] + t * ray.direction[2]};
    if (const std::optional<Cell> cell = cell_under(point, floor)) nearest = PickedCell{*cell, point, t};
  }
  return nearest;
}
