// Fit View: the floors in use, or the one floor shown, fill the 3D view clear of the strips, the
// camera turned as it was; checked through the camera's own maths for many cases and through GL
// feedback of the drawn grids for the building view and the plan view.
#include "view/fit_view.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "core/floors_in_use.h"
#include "core/association.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/test_cameras.h"
#include "view/main_loop.h"
#include "view/scene_drawing.h"
#include "view/shown_view.h"

namespace {

// The 3D view's part of the window, in GLUT's pixels from the top left.
constexpr double kViewLeft = kLeftStripWidth;
constexpr double kViewRight = kWindowWidth;
constexpr double kViewTop = 0.0;
constexpr double kViewBottom = kWindowHeight - kBottomStripHeight;

struct Box {
  double left = std::numeric_limits<double>::infinity(), right = -left, top = left, bottom = -left;
  void add(double x, double y) {
    left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

// Inside the view, centred, and as wide or as tall as the share leaves it (the other no more).
void expect_fills_the_view(const Box& b, double slack) {
  EXPECT_GE(b.left, kViewLeft - slack);
  EXPECT_LE(b.right, kViewRight + slack);
  EXPECT_GE(b.top, kViewTop - slack);
  EXPECT_LE(b.bottom, kViewBottom + slack);
  const double width = (b.right - b.left) / (kViewRight - kViewLeft);
  const double height = (b.bottom - b.top) / (kViewBottom - kViewTop);
  EXPECT_NEAR(std::max(width, height), kFitShare, slack / 100.0) << width << " x " << height;
  EXPECT_LE(std::min(width, height), kFitShare + slack / 100.0);
  // Centred along the tighter direction.
  if (width > height) {
    EXPECT_NEAR(b.left - kViewLeft, kViewRight - b.right, 2.0 * slack);
  } else {
    EXPECT_NEAR(b.top - kViewTop, kViewBottom - b.bottom, 2.0 * slack);
  }
}

Box box_through(const Camera& camera, const std::vector<WorldPoint>& points) {
  Box b;
  for (const WorldPoint& p : points) {
    const auto at = window_position(camera, p, kWindowWidth, kWindowHeight);
    EXPECT_TRUE(at.has_value());
    if (at) b.add((*at)[0], (*at)[1]);
  }
  return b;
}

Network network_on(std::initializer_list<int32_t> device_floors, std::initializer_list<int32_t> wall_floors = {}) {
  Network network;
  console_lines_of([&] {
    for (const int32_t floor : device_floors) add_card(network, make_card(3, 3, floor));
    for (const int32_t floor : wall_floors) ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kGlass, floor, 0, 4, 8, 4)));
  });
  return network;
}

TEST(FloorsInUseTest, FloorsWithADeviceOrAWallLowestFirst) {
  EXPECT_EQ(floors_in_use(Network{}), std::vector<int32_t>{});
  EXPECT_EQ(floors_in_use(network_on({3, 1, 3}, {5})), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(floors_in_use(network_on({}, {0})), std::vector<int32_t>{0});
  Network off_grid;
  console_lines_of([&] { add_card(off_grid, make_card(3, 3, 9)); });
  EXPECT_EQ(floors_in_use(off_grid), std::vector<int32_t>{}) << "an imported card off the floors";
}

TEST(FitViewTest, TheFramedFloorsAreThoseInUseOrTheOneShown) {
  ViewState view;
  const auto heights = [&](const Network& network) {
    std::vector<double> ys;
    for (const WorldPoint& p : fit_view_corners(view, network)) ys.push_back(p[1]);
    return std::array<double, 2>{*std::min_element(ys.begin(), ys.end()), *std::max_element(ys.begin(), ys.end())};
  };
  EXPECT_EQ(heights(network_on({1, 2})), (std::array<double, 2>{25.0, 60.0})) << "devices' headroom";
  EXPECT_EQ(heights(network_on({1}, {2})), (std::array<double, 2>{25.0, 75.0})) << "a wall a floor high";
  EXPECT_EQ(heights(Network{}), (std::array<double, 2>{0.0, 110.0})) << "floors 0 to 4 when none is in use";
  view.choices.floor = 3;
  EXPECT_EQ(heights(network_on({1, 2})), (std::array<double, 2>{75.0, 85.0})) << "the floor shown";
  view.choices.from_above = true;
  EXPECT_EQ(heights(network_on({1, 2})), (std::array<double, 2>{75.0, 75.0})) << "from above, its plane";
}

TEST(FitViewTest, TheFloorsInUseFillTheViewWithTheTurnKept) {
  struct Case {
    const char* name;
    ViewChoices choices;
    Camera camera;
    Network network;
  } cases[] = {
      {"building view, floors 1 and 2", {}, Camera{}, network_on({1, 2})},
      {"turned, floors 0 to 5", {}, turned_camera(), network_on({0, 5}, {3})},
      {"turned, nothing in use", {}, turned_camera(), Network{}},
      {"one floor shown", {.floor = 4}, turned_camera(), network_on({1})},
      {"from above, floor 2", {.floor = 2, .from_above = true}, plan_view_start_camera(), network_on({2})},
      {"from above, all", {.from_above = true}, plan_view_start_camera(), network_on({0, 3})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewState view;
    view.choices = c.choices;
    active_camera(view) = c.camera;
    const std::array<float, 16> turn = active_camera(view).view_rotation;
    fit_view(view, c.network);
    EXPECT_EQ(active_camera(view).view_rotation, turn) << "moved, not turned";
    expect_fills_the_view(box_through(shown_camera(view), fit_view_corners(view, c.network)), 0.5);
    // Fitting again changes nothing.
    const Camera once = active_camera(view);
    fit_view(view, c.network);
    EXPECT_NEAR(active_camera(view).view_translate_z, once.view_translate_z, 1e-3);
  }
}

// The grids GL draws through the fitted camera fill the view: their lines' ends in the window.
TEST(FitViewTest, TheDrawnGridsFillTheViewInGl) {
  ardenet_test::GlTestContext context(kWindowWidth, kWindowHeight);
  on_reshape(kWindowWidth, kWindowHeight);
  struct Case {
    const char* name;
    ViewChoices choices;
  } cases[] = {{"building view, floors 0 to 4", {}}, {"from above, floor 3", {.floor = 3, .from_above = true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewState view;
    view.choices = c.choices;
    fit_view(view, Network{});
    const Camera camera = shown_camera(view);
    const auto primitives = ardenet_test::capture_feedback([&] {
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glTranslatef(camera.view_translate_xy[0], camera.view_translate_xy[1], -camera.view_translate_z);
      glMultMatrixf(camera.view_rotation.data());
      draw_floors(view.switches, single_floor(view.choices));
    });
    Box b;
    for (const auto& primitive : primitives) {
      for (const auto& v : primitive.vertices) b.add(v.position[0], kWindowHeight - v.position[1]);
    }
    ASSERT_FALSE(primitives.empty());
    // The grids are the box's lower planes: in the view, and as tall or as wide as the fit allows
    // from above, where they are all of it.
    EXPECT_GE(b.left, kViewLeft - 1.0);
    EXPECT_LE(b.right, kViewRight + 1.0);
    EXPECT_GE(b.top, kViewTop - 1.0);
    EXPECT_LE(b.bottom, kViewBottom + 1.0);
    if (c.choices.from_above) expect_fills_the_view(b, 1.0);
    EXPECT_GT(std::max((b.right - b.left) / (kViewRight - kViewLeft), (b.bottom - b.top) / (kViewBottom - kViewTop)),
              0.8);
  }
}

}  // namespace
