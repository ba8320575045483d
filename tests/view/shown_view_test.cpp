// The View tab's choices applied to floors and cameras, without GL: which floors are drawn and
// picked, the camera in use and Reset View, the shown floor standing where floor 0 stands, and
// the plan view's camera reading as the coverage map's PNG.
#include "view/shown_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "core/coverage_map.h"
#include "tests/view/test_cameras.h"
#include "view/camera.h"
#include "view/coverage_drawing.h"
#include "view/picking.h"

namespace {

struct FloorCase {
  const char* name;
  ViewChoices choices;
  std::optional<int32_t> single;
  int32_t lowest;
  int32_t highest;
};

TEST(ShownViewTest, FloorsDrawnAndPickedFollowTheChoices) {
  const FloorCase cases[] = {
      {"all", {}, std::nullopt, 0, 4},
      {"floor 2", {.floor = 2}, 2, 2, 2},
      {"floor 5, above the building view's floors", {.floor = 5}, 5, 5, 5},
      {"from above, all", {.from_above = true}, 0, 0, 0},
      {"from above, floor 3", {.floor = 3, .from_above = true}, 3, 3, 3},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(single_floor(c.choices), c.single);
    const FloorsShown floors = floors_shown(c.choices);
    EXPECT_EQ(floors.lowest, c.lowest);
    EXPECT_EQ(floors.highest, c.highest);
  }
}

TEST(ShownViewTest, ControlsMoveThePlanCameraFromAboveAndResetViewResetsOnlyTheCameraInUse) {
  ViewState view;
  active_camera(view).view_translate_z = 300.0f;
  EXPECT_EQ(view.camera.view_translate_z, 300.0f);
  view.choices.from_above = true;
  active_camera(view).view_translate_z = 40.0f;
  EXPECT_EQ(view.plan_camera.view_translate_z, 40.0f);
  EXPECT_EQ(view.camera.view_translate_z, 300.0f) << "the building view keeps its camera";

  reset_active_camera(view);
  EXPECT_EQ(view.plan_camera.view_translate_z, plan_view_start_camera().view_translate_z);
  EXPECT_EQ(view.camera.view_translate_z, 300.0f);
  view.choices.from_above = false;
  reset_active_camera(view);
  const Camera start;
  EXPECT_EQ(view.camera.view_translate_xy, start.view_translate_xy);
  EXPECT_EQ(view.camera.view_translate_z, start.view_translate_z);
  EXPECT_EQ(view.camera.view_rotation, start.view_rotation);
}

TEST(ShownViewTest, AllFloorsAreDrawnThroughTheCameraAsItIs) {
  ViewState view;
  view.camera.view_translate_z = 77.0f;
  EXPECT_EQ(shown_camera(view).view_rotation, view.camera.view_rotation);
  EXPECT_EQ(shown_camera(view).view_translate_z, 77.0f);
}

// With one floor shown, each of its points lands where the same point of floor 0 lands when floor
// 0 is shown: every camera frames each floor alike, in both views.
TEST(ShownViewTest, TheShownFloorStandsWhereFloorZeroStands) {
  for (const bool from_above : {false, true}) {
    for (const int32_t floor : {1, 3, 5}) {
      SCOPED_TRACE(testing::Message() << "from above " << from_above << ", floor " << floor);
      ViewState view;
      view.camera.view_translate_z = 60.0f;
      view.camera.view_rotation = kTurnedRotation;
      view.choices = {.floor = 0, .from_above = from_above};
      const Camera floor_zero = shown_camera(view);
      view.choices.floor = floor;
      const Camera shown = shown_camera(view);
      for (const auto& [x, y] : {std::pair{1, 1}, std::pair{16, 1}, std::pair{7, 12}, std::pair{16, 16}}) {
        const auto on_floor = window_position(shown, cell_centre({x, y, floor}), kWindowWidth, kWindowHeight);
        const auto on_zero = window_position(floor_zero, cell_centre({x, y, 0}), kWindowWidth, kWindowHeight);
        ASSERT_TRUE(on_floor && on_zero);
        EXPECT_NEAR((*on_floor)[0], (*on_zero)[0], 1e-3);
        EXPECT_NEAR((*on_floor)[1], (*on_zero)[1], 1e-3);
      }
      // And the pointer picks its cells, not floor 0's.
      const auto pixel = window_position(shown, cell_centre({9, 4, floor}), kWindowWidth, kWindowHeight);
      const auto picked = pick_cell(shown, static_cast<int>((*pixel)[0]), static_cast<int>((*pixel)[1]), kWindowWidth,
                                    kWindowHeight, floors_shown(view.choices));
      ASSERT_TRUE(picked);
      EXPECT_EQ(picked->cell, (Cell{9, 4, floor}));
    }
  }
}

// Through the start camera, one floor shown in the building view is seen whole, its numbers and
// name included, clear of both strips.
TEST(ShownViewTest, TheBuildingViewOfOneFloorShowsItWhole) {
  ViewState view;
  view.choices.floor = 4;
  const Camera camera = shown_camera(view);
  for (const WorldPoint& corner : {WorldPoint{-3.0, 100.0, -15.0}, WorldPoint{80.0, 100.0, -15.0},
                                   WorldPoint{80.0, 100.0, -100.0}, WorldPoint{0.0, 100.0, -100.0}}) {
    const auto p = window_position(camera, corner, kWindowWidth, kWindowHeight);
    ASSERT_TRUE(p);
    EXPECT_GT((*p)[0], kLeftStripWidth);
    EXPECT_LT((*p)[0], kWindowWidth);
    EXPECT_GT((*p)[1], 0.0);
    EXPECT_LT((*p)[1], kWindowHeight - kBottomStripHeight);
  }
}

// Row 16 at the top and cell (1,1) at the lower left, as in the coverage map's PNG; the whole
// floor with the numbers in front of it inside the 3D view, clear of both strips.
TEST(ShownViewTest, PlanViewReadsAsTheMapsImageAndShowsTheWholeFloor) {
  ViewState view;
  view.choices.from_above = true;
  const Camera camera = shown_camera(view);
  const auto at = [&](double x, double z) {
    const auto p = window_position(camera, {x, 0.0, z}, kWindowWidth, kWindowHeight);
    EXPECT_TRUE(p.has_value());
    return *p;
  };
  const auto lower_left = at(2.5, -22.5);     // cell (1,1)
  const auto lower_right = at(77.5, -22.5);   // cell (16,1)
  const auto upper_left = at(2.5, -97.5);     // cell (1,16)
  EXPECT_NEAR(lower_left[1], lower_right[1], 1e-6) << "rows run across the window";
  EXPECT_NEAR(lower_left[0], upper_left[0], 1e-6) << "columns run up the window";
  EXPECT_GT(lower_right[0], lower_left[0] + 400.0);
  EXPECT_LT(upper_left[1], lower_left[1] - 400.0) << "row 16 above row 1 (window rows count down)";
  for (const auto& corner : {at(-3.0, -15.0), at(80.0, -15.0), at(-3.0, -100.0), at(80.0, -100.0)}) {
    EXPECT_GT(corner[0], kLeftStripWidth);
    EXPECT_LT(corner[0], kWindowWidth);
    EXPECT_GT(corner[1], 0.0);
    EXPECT_LT(corner[1], kWindowHeight - kBottomStripHeight);
  }
  // Row 16 stands below the coverage map's floor list at the view's top (the last line's baseline
  // and the glyphs' descent).
  const FloorListPlace list = floor_list_place(kWindowHeight, kMapFloors);
  EXPECT_GT(at(0.0, -100.0)[1], kWindowHeight - list.bottom + 4);
  // Its cells are square on the screen.
  const double across = (lower_right[0] - lower_left[0]) / 15.0;
  const double up = (lower_left[1] - upper_left[1]) / 15.0;
  EXPECT_NEAR(across, up, 1e-6);
}

TEST(ShownViewTest, OnlyAStatusMessageInPlaceOfTheViewHidesTheScene) {
  ViewState view;
  EXPECT_FALSE(status_hides_scene(view));
  view.status.post("Saved plan office.json", 0);
  EXPECT_TRUE(status_hides_scene(view));
  view.choices.messages = MessagePlace::kOverView;
  EXPECT_FALSE(status_hides_scene(view));
}

}  // namespace
