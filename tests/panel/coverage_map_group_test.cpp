// The bottom strip's "Coverage Map" group: every control the strips had before it stands exactly
// where it stood, the group sits right of the camera controls, its button passes its id and its
// list, like the other protocol lists, writes the protocol it shows. A headless ImGui context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/panel/earlier_layout.h"
#include "view/view_state.h"

namespace {

class CoverageMapGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_.frame(record_);
    panel_.frame(record_);
    ids_.clear();
  }

  PanelWorld world_;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

// Before any test touches them: what the program starts with.
TEST(CoverageMapStartTest, MapIsOffAtStartAndItsListShowsG) {
  const ViewState view;
  EXPECT_FALSE(view.switches.show_map);
  EXPECT_EQ(view.switches.map_protocol, 3);
  EXPECT_EQ(view.switches.map_layer, kCapacityLayer);
}

TEST_F(CoverageMapGroupTest, EveryEarlierControlStandsWhereItStood) {
  expect_every_earlier_control_in_place(panel_, record_);
}

TEST_F(CoverageMapGroupTest, GroupStandsRightOfTheCameraControlsInTheBottomStrip) {
  const ControlRect rotation = panel_.rect("Rotation");
  const ControlRect toggle = panel_.rect("Toggle Map");
  const ControlRect list = panel_.rect("Coverage Map/Protocol");
  for (const ControlRect& r : {toggle, list}) {
    EXPECT_GT(r.x0, rotation.x1);
    EXPECT_LE(r.x1, kWindowWidth);
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight);
    EXPECT_LE(r.y1, kWindowHeight);
  }
  EXPECT_LT(toggle.y1, list.y0) << "the list under the button";
  EXPECT_LT(toggle.x1, kWindowWidth - 400.0f) << "room for another group on its right";
}

// "Floors" under "Layer": every floor at start, and a run of floors the lists keep.
TEST_F(CoverageMapGroupTest, TheFloorsListsStandUnderTheLayerAndStartAtEveryFloor) {
  const ControlRect first = panel_.rect("Map floors/first");
  const ControlRect last = panel_.rect("Map floors/last");
  EXPECT_GT(first.y0, panel_.rect("Layer").y1);
  EXPECT_GT(last.x0, first.x1);
  EXPECT_LE(last.x1, kWindowWidth);
  EXPECT_LE(last.y1, kWindowHeight);
  DisplaySwitches& switches = world_.view.switches;
  EXPECT_EQ(map_floors(switches), FloorRange{});
  panel_.click("Map floors/first", record_);
  panel_.frame(record_);
  panel_.click("Map floors/first/2", record_);
  EXPECT_EQ(map_floors(switches), (FloorRange{2, 5}));
  EXPECT_EQ(ids_.back(), ID_MAP_FIRST_FLOOR);
}

// Right of the camera controls a row of tabs, Map open at start; each tab shows its own group.
TEST_F(CoverageMapGroupTest, TheGroupsAreTabsRightOfTheCameraControlsWithMapOpenAtStart) {
  const ControlRect rotation = panel_.rect("Rotation");
  float last_x = rotation.x1;
  for (const char* tab : {"tab/Map", "tab/Planning", "tab/Editing"}) {
    const ControlRect r = panel_.rect(tab);
    EXPECT_GT(r.x0, last_x) << tab << " after the one before it";
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight) << tab;
    last_x = r.x1;
  }
  EXPECT_EQ(control_rects().count("Place APs"), 0u);
  EXPECT_EQ(control_rects().count("Remove"), 0u);
  const struct {
    const char* tab;
    const char* shows;
  } tabs[] = {{"tab/Planning", "Place APs"}, {"tab/Editing", "Remove"}, {"tab/Map", "Toggle Map"}};
  for (const auto& t : tabs) {
    panel_.click(t.tab, record_);
    EXPECT_EQ(control_rects().count(t.shows), 1u) << t.tab;
    expect_every_earlier_control_in_place(panel_, record_);
    panel_.click("Import / Export", record_);  // closed again for the next tab's check
  }
  EXPECT_TRUE(ids_.empty()) << "a tab runs nothing";
}

TEST_F(CoverageMapGroupTest, ToggleMapPassesItsId) {
  panel_.click("Toggle Map", record_);
  EXPECT_EQ(ids_, std::vector<int>{ID_TOGGLE_MAP});
}

// The map's list and the two lists of the left strip are one widget: each choice writes 1, 2 or 3
// and passes the list's id.
TEST_F(CoverageMapGroupTest, EveryProtocolListWritesTheChosenProtocolAndPassesItsId) {
  const struct {
    const char* group;
    const int32_t* live;
    int id;
  } lists[] = {
      {"Coverage Map", &world_.view.switches.map_protocol, ID_MAP_PROTOCOL},
      {"Add Access Point", &world_.fields.ap_protocol, ID_AP_PROTOCOL},
      {"Add Wifi Card", &world_.fields.card_protocol, ID_CARD_PROTOCOL},
  };
  const struct {
    const char* item;
    int32_t value;
  } choices[] = {{"a", 1}, {"b", 2}, {"g", 3}};
  for (const auto& list : lists) {
    for (const auto& choice : choices) {
      SCOPED_TRACE(std::string(list.group) + " " + choice.item);
      const std::string key = std::string(list.group) + "/Protocol";
      panel_.click(key, record_);
      panel_.frame(record_);  // a popup finds its place in the frame after it opens
      EXPECT_TRUE(ids_.empty()) << "opening the list chooses nothing";
      panel_.click(key + "/" + choice.item, record_);
      EXPECT_EQ(*list.live, choice.value);
      EXPECT_EQ(ids_, std::vector<int>{list.id});
      panel_.frame(record_);
      EXPECT_EQ(control_rects().count(key + "/a"), 0u) << "the list closes";
      ids_.clear();
    }
  }
}

// Under Save Map, the Layer list: each choice writes its layer and passes the list's id, whose
// action decides whether the layer may stay.
TEST_F(CoverageMapGroupTest, LayerListUnderSaveMapWritesTheLayerAndPassesItsId) {
  const ControlRect save = panel_.rect("Save Map");
  const ControlRect list = panel_.rect("Layer");
  EXPECT_LT(save.y1, list.y0) << "under Save Map";
  EXPECT_LE(list.y1, kWindowHeight);
  const struct {
    const char* item;
    int32_t layer;
  } choices[] = {{"signal", kSignalLayer}, {"channel", kChannelLayer}, {"heard", kHeardLayer}, {"sinr", kSinrLayer},
                 {"capacity", kCapacityLayer}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(choice.item);
    panel_.click("Layer", record_);
    panel_.frame(record_);
    panel_.click(std::string("Layer/") + choice.item, record_);
    EXPECT_EQ(world_.view.switches.map_layer, choice.layer);
    EXPECT_EQ(ids_, std::vector<int>{ID_MAP_LAYER});
    panel_.frame(record_);
    ids_.clear();
  }
}

}  // namespace
