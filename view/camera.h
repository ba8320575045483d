// The camera as a value the editor can ask: the matrices a frame draws through, the world position
// of a cell and the cell under a world position, and the ray through a window pixel. One cell to
// world rule for everything the view draws on the grid (models, map cells). No GL calls here;
// apply_camera in view/main_loop.h issues the camera's own GL calls.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/building.h"
#include "core/cell.h"
#include "view/view_state.h"

using WorldPoint = std::array<double, 3>;
using Matrix4d = std::array<double, 16>;  // column order, as OpenGL keeps its matrices

// The perspective of every frame: 60 degrees of height, near 1, far 1000.
inline constexpr double kFieldOfViewDegrees = 60.0;
inline constexpr double kNearPlane = 1.0;
inline constexpr double kFarPlane = 1000.0;

// One grid cell is 5 world units wide (5 metres); one floor is 25 world units high. Row 1's near
// edge stands at z = -20, and rows run towards -z.
inline constexpr double kCellUnits = 5.0;
inline constexpr double kFloorUnits = 25.0;
inline constexpr double kRowOneNearZ = -20.0;

// Cell (x, y) of a floor spans x from 5 (x - 1) to 5 x and z from -20 - 5 (y - 1) to 5 less, at
// height 25 floor. Its corner of least x and greatest z, exact in double for any 32-bit cell.
WorldPoint cell_corner(const Cell& cell);
WorldPoint cell_centre(const Cell& cell);

// The cell of `floor` whose square holds the world position's x and z (edges belong to the cell
// of greater x and of greater y); none outside the 16 x 16 grid.
std::optional<Cell> cell_under(const WorldPoint& point, int32_t floor);

// Translation, then the rotation: what the frame multiplies onto the identity.
Matrix4d camera_modelview(const Camera& camera);
Matrix4d perspective_projection(int width, int height);

struct Ray {
  WorldPoint origin;     // on the near plane
  WorldPoint direction;  // towards the far plane, unit length
};
// The ray from the eye through the centre of window pixel (px, py), counted as GLUT counts them
// (from the top left), in a width x height window.
Ray ray_through_pixel(const Camera& camera, int px, int py, int width, int height);
// Where the world point lands in the window, in GLUT's pixels (from the top left); none behind
// the eye.
std::optional<std::array<double, 2>> window_position(const Camera& camera, const WorldPoint& point, int width,
                                                     int height);
// The same for many points: the projection times the camera's modelview, made once.
Matrix4d view_projection(const Camera& camera, int width, int height);
std::optional<std::array<double, 2>> window_position(const Matrix4d& view_projection, const WorldPoint& point,
                                                     int width, int height);
