// The walls on the coverage map PNG: each floor's walls as thick lines in their material's colour
// on the floor's tile, and under the tiles a key of the materials present. Depends on cairo, the
// map layout and the material colours.
#pragma once

#include <cairo.h>

#include <span>

#include "core/walls.h"
#include "maps/map_layout.h"

// Wide enough to read over any cell colour, narrow enough to leave each cell's centre clear.
inline constexpr double kMapWallPx = 6.0;

// Where a wall's line runs on its floor's tile: from corner (x1, y1) to (x2, y2) of the grid, in
// the image's pixels (corner k of a row line at the tile's top plus (16 - k) cells).
struct PixelSegment {
  double x1, y1, x2, y2;
};
PixelSegment wall_segment_px(const Wall& wall, const FloorRange& floors = {});

// The swatch of the key's entry `entry` (0: the first material present), for tests.
PixelRect wall_key_swatch_rect(int entry, const FloorRange& floors = {});

// Every wall of `floors`, in the walls' order, with square ends so two walls meeting at a corner
// close it.
void draw_map_walls(cairo_t* cr, std::span<const Wall> walls, const FloorRange& floors = {});
// "Walls:" and each material present on `floors` (in the materials' order) with its swatch;
// nothing without walls there.
void draw_map_wall_key(cairo_t* cr, std::span<const Wall> walls, const FloorRange& floors = {});
