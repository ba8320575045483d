// The bottom strip's "View" tab in a headless ImGui context: it comes after the other tabs and
// moves no earlier control, its lists write the view's choices and pass their ids, and from above
// the strip's camera controls move the plan view's camera and the trackball turns nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/panel/earlier_layout.h"
#include "view/view_state.h"

namespace {

class ViewGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_.frame(record_);
    panel_.frame(record_);
    panel_.click("tab/View", record_);
    ids_.clear();
  }

  void choose(const std::string& list, const std::string& row) {
    panel_.click(list, record_);
    panel_.frame(record_);  // a popup finds its place in the frame after it opens
    panel_.click(list + "/" + row, record_);
  }

  PanelWorld world_;
  ViewChoices& choices_ = world_.view.choices;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

TEST_F(ViewGroupTest, TheViewTabComesLastAndMovesNoEarlierControl) {
  EXPECT_GT(panel_.rect("tab/View").x0, panel_.rect("tab/File").x1);
  for (const char* key : {"Reset View", "From above", "View/Floors shown", "View/Labels", "View/Rings", "View/Messages"}) {
    const ControlRect r = panel_.rect(key);
    EXPECT_GT(r.x0, panel_.rect("Rotation").x1) << key;
    EXPECT_LE(r.x1, kWindowWidth) << key;
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight) << key;
    EXPECT_LE(r.y1, kWindowHeight) << key;
  }
  expect_every_earlier_control_in_place(panel_, record_);
  EXPECT_TRUE(ids_.empty());
}

// "Fit View" in a group of its own right of the "Show" group, on the Reset View's row.
TEST_F(ViewGroupTest, FitViewStandsRightOfTheShowGroup) {
  const ControlRect fit = panel_.rect("Fit View");
  EXPECT_GT(fit.x0, panel_.rect("View/Messages").x1);
  EXPECT_LE(fit.x1, kWindowWidth);
  EXPECT_FLOAT_EQ(fit.y0, panel_.rect("Reset View").y0);
  panel_.click("Fit View", record_);
  EXPECT_EQ(ids_, std::vector<int>{ID_FIT_VIEW});
}

TEST_F(ViewGroupTest, EachListWritesItsChoiceAndPassesItsId) {
  const struct {
    const char* list;
    const char* row;
    int id;
    ViewChoices after;
  } cases[] = {
      {"View/Floors shown", "5", ID_FLOORS_SHOWN, {.floor = 5}},
      {"View/Floors shown", "0", ID_FLOORS_SHOWN, {.floor = 0}},
      {"View/Floors shown", "all", ID_FLOORS_SHOWN, {}},
      {"View/Labels", "screen", ID_LABEL_STYLE, {.labels = LabelStyle::kScreen}},
      {"View/Labels", "scene", ID_LABEL_STYLE, {}},
      {"View/Rings", "selected access point only", ID_RINGS_SHOWN, {.rings = RingsShown::kSelected}},
      {"View/Rings", "none", ID_RINGS_SHOWN, {.rings = RingsShown::kNone}},
      {"View/Rings", "all", ID_RINGS_SHOWN, {}},
      {"View/Messages", "over the view", ID_MESSAGE_PLACE, {.messages = MessagePlace::kOverView}},
      {"View/Messages", "in place of the view", ID_MESSAGE_PLACE, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " " + c.row);
    ids_.clear();
    choose(c.list, c.row);
    EXPECT_EQ(choices_, c.after);
    EXPECT_EQ(ids_, std::vector<int>{c.id});
  }
}

// Choices a plan brought stay as they are while another list is chosen.
TEST_F(ViewGroupTest, ChoosingOneListLeavesTheOtherChoices) {
  choices_ = {.floor = 3, .from_above = true, .labels = LabelStyle::kScreen, .rings = RingsShown::kNone};
  choose("View/Rings", "all");
  EXPECT_EQ(choices_, (ViewChoices{.floor = 3, .from_above = true, .labels = LabelStyle::kScreen}));
  choose("View/Floors shown", "1");
  EXPECT_EQ(choices_, (ViewChoices{.floor = 1, .from_above = true, .labels = LabelStyle::kScreen}));
}

TEST_F(ViewGroupTest, FromAboveAndResetViewPassTheirIds) {
  panel_.click("From above", record_);
  EXPECT_TRUE(choices_.from_above);
  panel_.click("Reset View", record_);
  EXPECT_EQ(ids_, (std::vector<int>{ID_FROM_ABOVE, ID_RESET_VIEW}));
  panel_.click("From above", record_);
  EXPECT_FALSE(choices_.from_above);
}

// From above the strip's translation controls move the plan view's camera and the trackball is
// off; the building view's camera stays as the user left it.
TEST_F(ViewGroupTest, FromAboveTheStripMovesThePlanCameraAndTheTrackballIsOff) {
  const Camera building = world_.view.camera;
  const Camera plan = world_.view.plan_camera;
  panel_.click("From above", record_);
  ids_.clear();
  panel_.drag("Rotation", 30.0f, 10.0f, record_);
  EXPECT_TRUE(ids_.empty());
  EXPECT_EQ(world_.view.plan_camera.view_rotation, plan.view_rotation);
  panel_.drag("Translation Z", 0.0f, -30.0f, record_);
  EXPECT_FLOAT_EQ(world_.view.plan_camera.view_translate_z, plan.view_translate_z + 15.0f);
  panel_.drag("Translation XY", 20.0f, 0.0f, record_);
  EXPECT_FLOAT_EQ(world_.view.plan_camera.view_translate_xy[0], plan.view_translate_xy[0] + 10.0f);
  EXPECT_EQ(world_.view.camera.view_translate_xy, building.view_translate_xy);
  EXPECT_EQ(world_.view.camera.view_translate_z, building.view_translate_z);

  panel_.click("From above", record_);
  panel_.drag("Rotation", 30.0f, 10.0f, record_);
  EXPECT_NE(world_.view.camera.view_rotation, building.view_rotation) << "the building view turns again";
}

}  // namespace
