// The scene's numbers, named once: where the floor grids and the records' models stand, the node
// frame models and labels are drawn in, and the label offsets. Constants only; world units per
// cell and floor are the camera's (view/camera.h), the grid's size and the floors drawn are the
// building's (core/building.h).
#pragma once

#include "core/building.h"
#include "view/camera.h"

// The floor grids run from x 0 to 80 and from z -20 (the near edge, row 1) to -100 (row 16): each
// floor is drawn in the floor frame, at (0, 25 floor, -100) and scaled by kCellUnits.
inline constexpr float kGridFarZ = -100.0f;
// In the floor frame: from one floor to the next, and the solid floors' grid above its slab.
inline constexpr float kFloorFrameStep = static_cast<float>(kFloorUnits / kCellUnits);
inline constexpr float kGridLift = 0.01f;

// Where a record's model stands in its cell, from the cell's corner (cell_corner). An access point
// stands at the cell's centre, a card a little off it, so the two models of one cell do not hide
// each other.
struct CellSpot {
  double x;
  double z;
};
inline constexpr CellSpot kApSpot{2.5, -2.5};
inline constexpr CellSpot kCardSpot{3.0, -4.0};

// The node frame: every model is turned about the vertical so its front faces the default camera.
inline constexpr float kNodeTurnDegrees = -80.0f;
// Labels stand above the model, turned back towards the default camera; an access point's second
// line stands below its first.
inline constexpr float kLabelHeight = 7.0f;
inline constexpr float kLabelTurnDegrees = 50.0f;
inline constexpr float kSecondLabelLine = -1.5f;
// Flat labels: the text's plane turned down onto the floor, its up along -z.
inline constexpr float kFlatLabelDegrees = -90.0f;

// "Floor N" stands right of the building's middle, in front of the grids.
inline constexpr float kFloorNameX = 20.0f;
inline constexpr float kFloorNameZ = -15.0f;
