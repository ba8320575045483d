// The editor's overlay read back from a real frame through the start camera: the outline of the
// pointed cell stands around that cell's pixels and nowhere else, the readout's band shows at the
// view's lower left, and with the pointer away the frame has neither.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "tests/core/network_builders.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/scene_probe.h"
#include "view/camera.h"
#include "view/editor_overlay.h"
#include "view/gl_state.h"
#include "view/main_loop.h"

namespace {

struct Pixels {
  std::vector<uint8_t> rgb;  // rows from the bottom, as GL reads them
  std::array<int, 3> at(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * kWindowWidth + static_cast<size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  bool outline(int x, int y) const {
    const auto c = at(x, y);
    return c[0] > 230 && c[1] > 110 && c[1] < 170 && c[2] < 40;
  }
};

class EditorOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_gl_state();
    on_reshape(kWindowWidth, kWindowHeight);
  }
  Pixels frame() {
    draw_view_frame(world_.window);
    glFinish();
    Pixels p;
    p.rgb.resize(static_cast<size_t>(kWindowWidth) * kWindowHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
    return p;
  }
  // Where a world point lands, in GL's pixels (from the bottom).
  static std::array<double, 2> gl_pixel(const WorldPoint& point) {
    const auto p = window_position(Camera{}, point, kWindowWidth, kWindowHeight);
    return {(*p)[0], kWindowHeight - (*p)[1]};
  }

  ardenet_test::GlTestContext context_{kWindowWidth, kWindowHeight};
  scene_probe::SceneWorld world_;
};

TEST_F(EditorOverlayTest, ThePointedCellIsOutlinedAndTheReadoutShows) {
  world_.network = network_of({make_ap(3, 3, 0, 20.0f)});
  const Pixels away = frame();
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) ASSERT_FALSE(away.outline(x, y)) << "no pointer, no outline";
  }

  const Cell cell{8, 5, 1};
  const auto pointer = window_position(Camera{}, cell_centre(cell), kWindowWidth, kWindowHeight);
  world_.view.editor.pointer = std::array<int, 2>{static_cast<int>((*pointer)[0]), static_cast<int>((*pointer)[1])};
  const Pixels pointed = frame();

  // The outline's pixels lie within the projected corners of the cell, and there are enough of
  // them to go round it.
  const WorldPoint c = cell_corner(cell);
  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const WorldPoint& corner : {c, WorldPoint{c[0] + 5, c[1], c[2]}, WorldPoint{c[0], c[1], c[2] - 5},
                                   WorldPoint{c[0] + 5, c[1], c[2] - 5}}) {
    const auto p = gl_pixel(corner);
    left = std::min(left, p[0]), right = std::max(right, p[0]);
    bottom = std::min(bottom, p[1]), top = std::max(top, p[1]);
  }
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      if (!pointed.outline(x, y)) continue;
      const bool near = x >= left - 3 && x <= right + 3 && y >= bottom - 3 && y <= top + 3;
      (near ? inside : outside) += 1;
    }
  }
  EXPECT_GT(inside, static_cast<int>(right - left));
  EXPECT_EQ(outside, 0);

  // The readout's dark band at the lower left, right of the left strip and above the bottom one.
  const ReadoutPlace place = readout_place(0);
  const auto band = pointed.at(place.left - 3, place.baseline - 3);
  EXPECT_LT(band[0] + band[1] + band[2], 120);
  const auto without = away.at(place.left - 3, place.baseline - 3);
  EXPECT_GT(without[2], 150) << "only the background there without a pointer";
}

}  // namespace
