// The walls' editing overlay read back from real frames through the start camera: the selected
// wall and the wall being drawn show in their colour along their own lines only, a selected wall
// on a floor not shown does not, and without either the frame has none of that colour.
#include "view/wall_edit_overlay.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/scene_probe.h"
#include "view/camera.h"
#include "view/gl_state.h"
#include "view/main_loop.h"

namespace {

constexpr int kMargin = 4;  // pixels: the line's width and the rasteriser's rounding

struct Box {
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  void take(const std::array<double, 2>& p) {
    left = std::min(left, p[0]), right = std::max(right, p[0]);
    bottom = std::min(bottom, p[1]), top = std::max(top, p[1]);
  }
  bool holds(int x, int y) const {
    return x >= left - kMargin && x <= right + kMargin && y >= bottom - kMargin && y <= top + kMargin;
  }
};

class WallEditOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_gl_state();
    on_reshape(kWindowWidth, kWindowHeight);
    console_lines_of([&] {
      ASSERT_TRUE(add_wall(world_.network, wall_of(WallMaterial::kBrick, 1, 4, 2, 4, 9)));
      ASSERT_TRUE(add_wall(world_.network, wall_of(WallMaterial::kGlass, 2, 2, 12, 10, 12)));
    });
  }
  // The pixels of the overlay's colour, in GL's pixels (from the bottom).
  std::vector<std::array<int, 2>> marked() {
    draw_view_frame(world_.window);
    glFinish();
    std::vector<uint8_t> rgb(static_cast<size_t>(kWindowWidth) * kWindowHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::vector<std::array<int, 2>> found;
    for (int y = 0; y < kWindowHeight; ++y) {
      for (int x = 0; x < kWindowWidth; ++x) {
        const uint8_t* c = &rgb[3 * (static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x))];
        if (c[0] > 230 && c[1] < 60 && c[2] > 200) found.push_back({x, y});
      }
    }
    return found;
  }
  // Where the wall's ends land, at its floor and `height` above it.
  static Box box_of(const Wall& wall, float height) {
    Box box;
    for (const float lift : {0.0f, height}) {
      for (const auto& [x, y] : {std::array{wall.x1, wall.y1}, std::array{wall.x2, wall.y2}}) {
        const WorldPoint point{kCellUnits * x, kFloorUnits * wall.floor + lift, kRowOneNearZ - kCellUnits * y};
        const auto p = window_position(Camera{}, point, kWindowWidth, kWindowHeight);
        box.take({(*p)[0], kWindowHeight - (*p)[1]});
      }
    }
    return box;
  }
  void expect_within(const std::vector<std::array<int, 2>>& pixels, const Box& box, size_t at_least) {
    EXPECT_GE(pixels.size(), at_least);
    for (const auto& [x, y] : pixels) ASSERT_TRUE(box.holds(x, y)) << x << "," << y;
  }

  ardenet_test::GlTestContext context_{kWindowWidth, kWindowHeight};
  scene_probe::SceneWorld world_;
};

TEST_F(WallEditOverlayTest, TheSelectedWallAndTheWallBeingDrawnShowAlongTheirLines) {
  EXPECT_TRUE(marked().empty()) << "nothing selected or drawn";

  const Wall selected = world_.network.walls()[0];
  world_.view.editor.selected_wall = 0;
  // A line seven cells long and its frame: well over a hundred pixels of it.
  expect_within(marked(), box_of(selected, kSelectedWallHeight), 100);

  world_.view.editor.selected_wall.reset();
  const Wall drawn = wall_of(WallMaterial::kMetal, 0, 6, 3, 13, 3);
  world_.view.editor.wall_preview = drawn;
  expect_within(marked(), box_of(drawn, 0.0f), 100);
}

TEST_F(WallEditOverlayTest, ASelectedWallOnAFloorNotShownIsNotDrawn) {
  world_.view.editor.selected_wall = 1;  // floor 2
  world_.view.choices.floor = 3;
  EXPECT_TRUE(marked().empty());
  world_.view.choices.floor = 2;
  EXPECT_FALSE(marked().empty());
  world_.view.editor.selected_wall = 5;  // no such wall: nothing, and no read past the list
  EXPECT_TRUE(marked().empty());
}

}  // namespace
