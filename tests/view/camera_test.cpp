// The camera as a value: cells to world and back, the matrices against the ones GL builds for the
// frame, and rays through window pixels that pass through what those pixels show.
#include "view/camera.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/network_builders.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/test_cameras.h"
#include "view/main_loop.h"
#include "view/scene_drawing.h"

namespace {

double distance_to_ray(const Ray& ray, const WorldPoint& p) {
  const WorldPoint d{p[0] - ray.origin[0], p[1] - ray.origin[1], p[2] - ray.origin[2]};
  const double along = d[0] * ray.direction[0] + d[1] * ray.direction[1] + d[2] * ray.direction[2];
  const WorldPoint off{d[0] - along * ray.direction[0], d[1] - along * ray.direction[1], d[2] - along * ray.direction[2]};
  return std::sqrt(off[0] * off[0] + off[1] * off[1] + off[2] * off[2]);
}

TEST(CameraTest, EveryCellCentreLiesInItsOwnCellOnItsFloor) {
  for (int32_t floor = 0; floor <= 5; ++floor) {
    for (int32_t y = 1; y <= 16; ++y) {
      for (int32_t x = 1; x <= 16; ++x) {
        const WorldPoint centre = cell_centre({x, y, floor});
        EXPECT_EQ(centre[1], 25.0 * floor);
        EXPECT_EQ(cell_under(centre, floor), (Cell{x, y, floor}));
      }
    }
  }
  // Row 1 starts at z = -20 and runs towards -z; column 1 starts at x = 0.
  EXPECT_EQ(cell_corner({1, 1, 0}), (WorldPoint{0.0, 0.0, -20.0}));
  EXPECT_EQ(cell_corner({16, 16, 4}), (WorldPoint{75.0, 100.0, -95.0}));
}

TEST(CameraTest, EdgesBelongToTheCellBeyondThemAndOutsideTheGridIsNoCell) {
  const struct {
    WorldPoint point;
    std::optional<Cell> cell;
  } cases[] = {
      {{0.0, 0.0, -20.0}, Cell{1, 1, 2}},     // the grid's near left corner
      {{5.0, 0.0, -22.0}, Cell{2, 1, 2}},     // a column line
      {{2.0, 0.0, -25.0}, Cell{1, 2, 2}},     // a row line
      {{79.99, 0.0, -99.99}, Cell{16, 16, 2}},
      {{80.0, 0.0, -50.0}, std::nullopt},  // the far right edge
      {{40.0, 0.0, -100.0}, std::nullopt},  // the far edge
      {{-0.01, 0.0, -50.0}, std::nullopt},
      {{40.0, 0.0, -19.99}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cell_under(c.point, 2), c.cell) << c.point[0] << ", " << c.point[2];
  }
}

TEST(CameraTest, ModelsStandAtTheCellGeometrysPlaces) {
  for (const auto& [x, y, floor] : {std::array<int32_t, 3>{1, 1, 0}, {16, 16, 4}, {7, 12, 5}, {3, 9, 2}}) {
    const WorldPoint centre = cell_centre({x, y, floor});
    const std::array<float, 3> ap = access_point_world_position(make_ap(x, y, floor, 10.0f));
    EXPECT_EQ(ap, (std::array<float, 3>{static_cast<float>(centre[0]), static_cast<float>(centre[1]),
                                        static_cast<float>(centre[2])}));
    const std::optional<Cell> card_cell =
        cell_under(WorldPoint{card_world_position(make_card(x, y, floor))[0], 0.0, card_world_position(make_card(x, y, floor))[2]}, floor);
    EXPECT_EQ(card_cell, (Cell{x, y, floor})) << "a card stands off the centre, inside its cell";
  }
}

TEST(CameraTest, TheRayThroughAPixelPassesThroughWhatThePixelShows) {
  for (const Camera& camera : {Camera{}, turned_camera()}) {
    int checked = 0;
    for (const auto& [x, y, floor] : {std::array<int32_t, 3>{1, 1, 0}, {8, 8, 2}, {16, 1, 4}, {3, 14, 1}}) {
      const WorldPoint point = cell_centre({x, y, floor});
      const auto pixel = window_position(camera, point, kWindowWidth, kWindowHeight);
      ASSERT_TRUE(pixel.has_value());
      if ((*pixel)[0] < 0 || (*pixel)[0] >= kWindowWidth || (*pixel)[1] < 0 || (*pixel)[1] >= kWindowHeight) continue;
      ++checked;
      // The pixel whose centre is nearest; the ray through it misses the point by at most half a
      // pixel's width at the point's depth.
      const int px = static_cast<int>(std::floor((*pixel)[0]));
      const int py = static_cast<int>(std::floor((*pixel)[1]));
      const Ray ray = ray_through_pixel(camera, px, py, kWindowWidth, kWindowHeight);
      const double length = std::sqrt(ray.direction[0] * ray.direction[0] + ray.direction[1] * ray.direction[1] +
                                      ray.direction[2] * ray.direction[2]);
      EXPECT_NEAR(length, 1.0, 1e-12);
      const WorldPoint to{point[0] - ray.origin[0], point[1] - ray.origin[1], point[2] - ray.origin[2]};
      const double depth = std::sqrt(to[0] * to[0] + to[1] * to[1] + to[2] * to[2]);
      const double pixel_size = 2.0 * depth * std::tan(kFieldOfViewDegrees / 2.0 * M_PI / 180.0) / kWindowHeight;
      EXPECT_LT(distance_to_ray(ray, point), pixel_size) << "cell " << x << "," << y << "," << floor;
    }
    EXPECT_GT(checked, 0);
  }
}

// The camera's matrices are the ones the frame builds with GL: the reshape's perspective and the
// camera's translate-and-rotate, so picking sees what the window draws.
TEST(CameraTest, MatricesAreTheOnesTheFrameBuildsWithGl) {
  ardenet_test::GlTestContext context(64, 64);
  on_reshape(kWindowWidth, kWindowHeight);
  std::array<double, 16> projection{};
  glGetDoublev(GL_PROJECTION_MATRIX, projection.data());
  const Matrix4d expected_projection = perspective_projection(kWindowWidth, kWindowHeight);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(projection[i], expected_projection[i], 1e-6) << "projection " << i;

  for (const Camera& camera : {Camera{}, turned_camera()}) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(camera.view_translate_xy[0], camera.view_translate_xy[1], -camera.view_translate_z);
    glMultMatrixf(camera.view_rotation.data());
    std::array<double, 16> modelview{};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview.data());
    const Matrix4d expected = camera_modelview(camera);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(modelview[i], expected[i], 1e-5) << "modelview " << i;
  }
}

}  // namespace
