// The View tab in the real program, with real clicks: from above on floor 5, clicks place an
// access point and a card on the cells they point at and a drag moves the card; the plan saved
// then holds the view's choices; Home brings the building view's camera back after a drag.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "tests/view/running_program.h"
#include "view/camera.h"
#include "view/shown_view.h"

namespace {

using namespace ardenet_test;
constexpr const char* kProgram = ARDENET_BINARY;

class ViewEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program_.has_window()) << "no \"Ardenet\" window appeared"; }

  // The pixel that shows the cell's centre through the camera the choices make.
  std::array<int, 2> pixel_of(const ViewState& view, const Cell& cell) const {
    const auto p = window_position(shown_camera(view), cell_centre(cell), kWindowWidth, kWindowHeight);
    return {static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
  }
  void choose(const std::string& list, const std::string& row) {
    program_.click(layout_.at(list));
    program_.click(layout_.at(list + "/" + row));
  }

  std::map<std::string, ControlRect> layout_ = layout_with_every_tab();
  RunningProgram program_{kProgram};
};

TEST_F(ViewEndToEndTest, FromAboveOnFloorFiveClicksPlaceAndDragAndThePlanKeepsTheChoices) {
  program_.click(layout_.at("AP power"));
  for (int i = 0; i < 2; ++i) {
    program_.key("BackSpace");
    program_.key("Delete");
  }
  program_.type("60");
  program_.park_pointer();
  program_.click(layout_.at("tab/View"));
  program_.click(layout_.at("From above"));
  choose("View/Floors shown", "5");
  choose("View/Rings", "none");
  ViewState view;
  view.choices = {.floor = 5, .from_above = true};

  program_.click(layout_.at("tab/Editing"));
  program_.click(layout_.at("Editing/Click places"));
  program_.click(layout_.at("Editing/Click places/access point"));
  const auto ap = pixel_of(view, {3, 14, 5});
  program_.click_at(ap[0], ap[1]);
  program_.click(layout_.at("Editing/Click places"));
  program_.click(layout_.at("Editing/Click places/card"));
  const auto card = pixel_of(view, {4, 14, 5});
  program_.click_at(card[0], card[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 connected to AP 0")) << program_.console();

  program_.click(layout_.at("Editing/Click places"));
  program_.click(layout_.at("Editing/Click places/nothing"));
  program_.click_at(card[0], card[1]);
  const auto to = pixel_of(view, {10, 2, 5});
  program_.drag_between(card[0], card[1], to[0], to[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 set to (10,2,5) Protocol=g")) << program_.console();

  program_.click(layout_.at("tab/File"));
  program_.click(layout_.at("Save Plan"));
  const std::string plan = read_file(program_.dir() / "plan.json");
  EXPECT_NE(plan.find("\"view\": {\"floors\": 5, \"from_above\": true, \"labels\": \"scene\", \"rings\": \"none\", "
                      "\"messages\": \"in_place\"}"),
            std::string::npos)
      << plan;
  EXPECT_NE(plan.find("{\"ssid\": 0, \"x\": 3, \"y\": 14, \"floor\": 5,"), std::string::npos) << plan;
}

// A turn of the trackball, then Home over the view: the frame is the start frame again.
TEST_F(ViewEndToEndTest, HomeBringsTheStartViewBack) {
  const ControlRect view_area{300, 40, 900, 560};
  program_.park_pointer();
  const Image start = program_.grab();
  const ControlRect rotation = layout_.at("Rotation");
  program_.drag_between(static_cast<int>(rotation.centre_x()), static_cast<int>(rotation.centre_y()),
                        static_cast<int>(rotation.centre_x()) + 40, static_cast<int>(rotation.centre_y()) + 10);
  program_.park_pointer();
  EXPECT_FALSE(program_.grab().same_region(start, view_area)) << "the building turned";
  program_.key("Home");
  program_.park_pointer();
  EXPECT_TRUE(program_.grab().same_region(start, view_area));
}

}  // namespace
