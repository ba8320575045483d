// Where the coverage map PNG puts things: the floor tiles three to a row, their cells, the colour
// bar. Whole pixels, origin at the top left. Every floor's map has six tiles in a 3 x 2 grid; a
// map of a run of floors has only theirs, in floor order, and only as many rows as they fill.
// Depends on the core's map dimensions only.
#pragma once

#include <cstdint>

#include "core/coverage_map.h"
#include "core/floor_range.h"

struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

constexpr int32_t kMapImageWidth = 1480;
constexpr int32_t kMapImageHeight = 990;  // every floor's: two rows of tiles
constexpr int32_t kMapCellPx = 24;
constexpr int32_t kMapTilePx = kMapGridSize * kMapCellPx;
// The tile in place p (floor f of every floor's map is in place f) is in column p % 3 and row
// p / 3; its top-left corner is at (kMapTileLeft + kMapTilePitchX * column, kMapTileTop +
// kMapTilePitchY * row).
constexpr int32_t kMapTileLeft = 48;
constexpr int32_t kMapTileTop = 96;
constexpr int32_t kMapTilePitchX = kMapTilePx + 64;
constexpr int32_t kMapTilePitchY = kMapTilePx + 80;

// The tile of floor 0..5 of `floors`.
PixelRect tile_rect(int32_t floor, const FloorRange& floors = {});
// As the 3D view labels them: column 1 at the left, row 1 at the bottom (the building's front).
PixelRect cell_rect(const Cell& cell, const FloorRange& floors = {});
// The colour bar, bottom of the scale at its bottom edge, beside the tiles, as tall as their rows.
PixelRect colour_bar_rect(const FloorRange& floors = {});
// A map of classes shows a key in the bar's place: swatch 0..entries-1 from the bar's top down, each
// as tall as the bar allows but no taller than kMapKeyMostStep less its gap.
constexpr int32_t kMapKeyMostStep = 28;
PixelRect map_key_swatch_rect(int32_t index, int32_t entries, const FloorRange& floors = {});
// kMapImageHeight, less a row of tiles for a map whose floors fill one row.
int32_t map_image_height(const FloorRange& floors = {});
