// Which cell of the building lies under a window pixel: the camera's ray through the pixel met
// with the planes of the floors shown, the nearest floor whose 16 x 16 grid it meets winning.
// Grid floors and solid floors alike (their grids differ by a lift no pixel shows). No GL.
#pragma once

#include <cstdint>
#include <optional>

#include "core/building.h"
#include "view/camera.h"

// The floors the view draws, lowest and highest, both included.
struct FloorsShown {
  int32_t lowest = kLowestFloor;
  int32_t highest = kDrawnFloors - 1;
};

struct PickedCell {
  Cell cell;
  WorldPoint point;  // where the ray meets the floor
  double distance;   // from the near plane along the ray
};

std::optional<PickedCell> pick_cell(const Camera& camera, int px, int py, int width, int height,
                                    FloorsShown floors = {});
