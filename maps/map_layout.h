// Where the coverage map PNG puts things: the six floor tiles in a 3 x 2 grid, their cells, the
// colour bar. Whole pixels, origin at the top left. Depends on the core's map dimensions only.
#pragma once

#include <cstdint>

#include "core/coverage_map.h"

struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

constexpr int32_t kMapImageWidth = 1480;
constexpr int32_t kMapImageHeight = 990;
constexpr int32_t kMapCellPx = 24;
constexpr int32_t kMapTilePx = kMapGridSize * kMapCellPx;
// Floor f's tile is in column f % 3 and row f / 3 (floors 0 to 2 on top); its top-left corner
// is at (kMapTileLeft + kMapTilePitchX * column, kMapTileTop + kMapTilePitchY * row).
constexpr int32_t kMapTileLeft = 48;
constexpr int32_t kMapTileTop = 96;
constexpr int32_t kMapTilePitchX = kMapTilePx + 64;
constexpr int32_t kMapTilePitchY = kMapTilePx + 80;

// floor 0..5.
PixelRect tile_rect(int32_t floor);
// As the 3D view labels them: column 1 at the left, row 1 at the bottom (the building's front).
PixelRect cell_rect(const Cell& cell);
// The colour bar, bottom of the scale at its bottom edge, beside the tiles.
PixelRect colour_bar_rect();
