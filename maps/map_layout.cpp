// Geometry of the coverage map PNG, shared by the renderer and the tests that probe its pixels.
// Depends on the core's map dimensions only.
#include "maps/map_layout.h"

#include <algorithm>

namespace {

// Works out the map's pixel rectangles from the range of floors drawn. Cells are placed from their
// tile's corner and key swatches from the colour bar, while rows_of drives both the bar's and the
// image's height, so they shrink together.
constexpr int32_t kTilesPerRow = 3;
constexpr int32_t kBarLeft = 1390;
constexpr int32_t kBarWidth = 28;

// Division rounded up: 4 floors give (4 + 2) / 3 = 2 rows.
int32_t rows_of(const FloorRange& floors) { return (floors.count() + kTilesPerRow - 1) / kTilesPerRow; }

}  // namespace

PixelRect tile_rect(int32_t floor, const FloorRange& floors) {
  const int32_t place = floor - floors.first;
  return {kMapTileLeft + kMapTilePitchX * (place % kTilesPerRow), kMapTileTop + kMapTilePitchY * (place / kTilesPerRow),
          kMapTilePx, kMapTilePx};
}

PixelRect cell_rect(const Cell& cell, const FloorRange& floors) {
  const PixelRect tile = tile_rect(cell.floor, floors);
  // Cells count from 1 and y grows upwards while pixels grow downwards, so y = kMapGridSize
  // touches the tile's top.
  return {tile.left + (cell.x - 1) * kMapCellPx, tile.top + (kMapGridSize - cell.y) * kMapCellPx, kMapCellPx,
          kMapCellPx};
}

PixelRect colour_bar_rect(const FloorRange& floors) {
  const int32_t bottom = kMapTileTop + kMapTilePitchY * (rows_of(floors) - 1) + kMapTilePx;
  return {kBarLeft, kMapTileTop, kBarWidth, bottom - kMapTileTop};
}

int32_t map_image_height(const FloorRange& floors) {
  constexpr int32_t kEveryFloorsRows = 2;
  return kMapImageHeight - kMapTilePitchY * (kEveryFloorsRows - rows_of(floors));
}

PixelRect map_key_swatch_rect(int32_t index, int32_t entries, const FloorRange& floors) {
  const PixelRect bar = colour_bar_rect(floors);
  // At least one entry is assumed, so an empty key does not divide by zero. In a bar 384 high, 20
  // entries give a step of 19, a gap of 3 and swatches 16 tall.
  const int32_t step = std::min(kMapKeyMostStep, bar.height / std::max(entries, 1));
  const int32_t gap = std::max(2, step / 5);
  return {bar.left, bar.top + index * step, bar.width, step - gap};
}
