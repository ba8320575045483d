// Geometry of the coverage map PNG, shared by the renderer and the tests that probe its pixels.
// Depends on the core's map dimensions only.
#include "maps/map_layout.h"

namespace {

constexpr int32_t kTilesPerRow = 3;
constexpr int32_t kBarLeft = 1390;
constexpr int32_t kBarWidth = 28;

}  // namespace

PixelRect tile_rect(int32_t floor) {
  return {kMapTileLeft + kMapTilePitchX * (floor % kTilesPerRow),
          kMapTileTop + kMapTilePitchY * (floor / kTilesPerRow), kMapTilePx, kMapTilePx};
}

PixelRect cell_rect(const Cell& cell) {
  const PixelRect tile = tile_rect(cell.floor);
  return {tile.left + (cell.x - 1) * kMapCellPx, tile.top + (kMapGridSize - cell.y) * kMapCellPx, kMapCellPx,
          kMapCellPx};
}

PixelRect colour_bar_rect() {
  const PixelRect bottom_tile = tile_rect(kTilesPerRow);
  return {kBarLeft, kMapTileTop, kBarWidth, bottom_tile.top + bottom_tile.height - kMapTileTop};
}
