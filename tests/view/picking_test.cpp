// Picking the cell under a window pixel through known cameras: the cell whose centre a pixel
// shows, the nearer floor where the ray meets two grids, and pixels whose ray meets no grid.
#include "view/picking.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "tests/view/test_cameras.h"

namespace {

// Looking straight down on the building from above its middle: every floor lies under every
// other, so only the nearest can be picked.
Camera from_above() {
  Camera camera;
  camera.view_rotation = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 0.0f, 1.0f};  // world y to eye -z: the eye looks down
  camera.view_translate_xy = {-40.0f, -60.0f};    // over the grid's middle (x 40, z -60)
  camera.view_translate_z = 300.0f;
  return camera;
}

std::optional<std::array<int, 2>> pixel_of(const Camera& camera, const Cell& cell) {
  const auto p = window_position(camera, cell_centre(cell), kWindowWidth, kWindowHeight);
  if (!p || (*p)[0] < 0 || (*p)[0] >= kWindowWidth || (*p)[1] < 0 || (*p)[1] >= kWindowHeight) return std::nullopt;
  return std::array<int, 2>{static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
}

std::optional<Cell> picked(const Camera& camera, const std::array<int, 2>& pixel, FloorsShown floors = {}) {
  const auto p = pick_cell(camera, pixel[0], pixel[1], kWindowWidth, kWindowHeight, floors);
  if (!p) return std::nullopt;
  return p->cell;
}

TEST(PickingTest, APixelShowingACellsCentrePicksThatCellWhenItsFloorIsTheOnlyOneShown) {
  int seen = 0;
  for (const Camera& camera : {Camera{}, turned_camera(), from_above()}) {
    for (int32_t floor = 0; floor <= 4; ++floor) {
      for (int32_t y = 1; y <= 16; y += 3) {
        for (int32_t x = 1; x <= 16; x += 3) {
          const Cell cell{x, y, floor};
          const auto pixel = pixel_of(camera, cell);
          if (!pixel) continue;
          ++seen;
          EXPECT_EQ(picked(camera, *pixel, {floor, floor}), cell);
        }
      }
    }
  }
  EXPECT_GT(seen, 100);
}

TEST(PickingTest, WhereTheRayMeetsTwoGridsTheNearerFloorWins) {
  const Camera camera = from_above();
  const auto pixel = pixel_of(camera, {8, 8, 0});
  ASSERT_TRUE(pixel.has_value());
  EXPECT_EQ(picked(camera, *pixel), (Cell{8, 8, 4})) << "from above, the top floor hides the rest";
  EXPECT_EQ(picked(camera, *pixel, {0, 2}), (Cell{8, 8, 2}));
  // From the start camera a floor's cell is picked as itself or as a cell of a floor above it,
  // never below.
  for (int32_t floor = 0; floor <= 4; ++floor) {
    for (int32_t x = 1; x <= 16; x += 5) {
      const auto p = pixel_of(Camera{}, {x, 9, floor});
      if (!p) continue;
      const auto cell = picked(Camera{}, *p);
      ASSERT_TRUE(cell.has_value());
      EXPECT_GE(cell->floor, floor);
    }
  }
}

TEST(PickingTest, ARayThatMeetsNoGridPicksNothing) {
  const Camera camera;
  // The top of the window shows the sky above the building; the window's left edge, the space
  // beside it.
  for (const std::array<int, 2> pixel : {std::array<int, 2>{512, 2}, std::array<int, 2>{1020, 5}}) {
    EXPECT_FALSE(picked(camera, pixel).has_value()) << pixel[0] << "," << pixel[1];
  }
  const auto p = pixel_of(camera, {8, 8, 0});
  ASSERT_TRUE(p.has_value());
  EXPECT_FALSE(picked(camera, *p, {5, 5}).has_value()) << "floor 5 is not shown";
}

}  // namespace
