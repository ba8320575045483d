// The bottom strip's "Coverage Map" group: every control the strips had before it stands exactly
// where it stood, the group sits right of the camera controls, its button passes its id and its
// list, like the other protocol lists, writes the protocol it shows. A headless ImGui context.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commands/control_ids.h"
#include "commands/display_switches.h"
#include "commands/live_variables.h"
#include "panel/headless_panel.h"
#include "view/view_state.h"

namespace {

struct PlacedControl {
  const char* key;
  ControlRect rect;
};

// The strips as they were laid out before the group was added: rollout closed, then what opening
// it adds and moves (the rest stays).
const PlacedControl kClosedRollout[] = {
    {"AP floor", {120, 77, 210, 96}},
    {"AP position X", {120, 31, 210, 50}},
    {"AP position Y", {120, 54, 210, 73}},
    {"AP power", {120, 100, 210, 119}},
    {"Access Point", {112, 319, 170, 338}},
    {"Access Point/down", {174, 319, 193, 338}},
    {"Access Point/up", {197, 319, 216, 338}},
    {"Add AP", {14, 146, 210, 165}},
    {"Add Access Point/Protocol", {120, 123, 210, 142}},
    {"Add Wifi Card", {14, 290, 210, 309}},
    {"Add Wifi Card/Protocol", {120, 267, 210, 286}},
    {"Card floor", {120, 244, 210, 263}},
    {"Card pos X", {120, 198, 210, 217}},
    {"Card pos Y", {120, 221, 210, 240}},
    {"Clear", {8, 419, 216, 438}},
    {"Demo Nodes", {8, 396, 216, 415}},
    {"Import / Export", {5, 346, 220, 365}},
    {"Quit", {8, 511, 216, 530}},
    {"Recalculate", {8, 373, 216, 392}},
    {"Result TXT", {8, 488, 216, 507}},
    {"Rotation", {242, 632, 342, 732}},
    {"Solid Floors?", {8, 465, 216, 484}},
    {"Toggle Text", {8, 442, 216, 461}},
    {"Translation XY", {14, 632, 114, 732}},
    {"Translation Z", {122, 632, 222, 732}},
};
const PlacedControl kMovedByOpenRollout[] = {
    {"Clear", {8, 488, 216, 507}},
    {"Demo Nodes", {8, 465, 216, 484}},
    {"Export", {8, 415, 216, 434}},
    {"File name", {112, 369, 216, 388}},
    {"Import", {8, 392, 216, 411}},
    {"Quit", {8, 580, 216, 599}},
    {"Recalculate", {8, 442, 216, 461}},
    {"Result TXT", {8, 557, 216, 576}},
    {"Solid Floors?", {8, 534, 216, 553}},
    {"Toggle Text", {8, 511, 216, 530}},
};

class CoverageMapGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_map_protocol = 3;
    g_ap_protocol = 3;
    g_card_protocol = 3;
    panel_.frame(record_);
    panel_.frame(record_);
    ids_.clear();
  }

  static void expect_in_place(const std::vector<PlacedControl>& placed) {
    ASSERT_FALSE(placed.empty());
    for (const PlacedControl& c : placed) {
      ASSERT_EQ(control_rects().count(c.key), 1u) << c.key;
      const ControlRect r = control_rects().at(c.key);
      EXPECT_EQ(r.x0, c.rect.x0) << c.key;
      EXPECT_EQ(r.y0, c.rect.y0) << c.key;
      EXPECT_EQ(r.x1, c.rect.x1) << c.key;
      EXPECT_EQ(r.y1, c.rect.y1) << c.key;
    }
  }

  HeadlessPanel panel_;
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

// Before any test touches them: what the program starts with.
TEST(CoverageMapStartTest, MapIsOffAtStartAndItsListShowsG) {
  EXPECT_FALSE(g_show_map);
  EXPECT_EQ(g_map_protocol, 3);
}

TEST_F(CoverageMapGroupTest, EveryEarlierControlStandsWhereItStood) {
  expect_in_place({std::begin(kClosedRollout), std::end(kClosedRollout)});
  panel_.click("Import / Export", record_);
  std::vector<PlacedControl> open;
  for (const PlacedControl& c : kClosedRollout) {
    const bool moved = std::any_of(std::begin(kMovedByOpenRollout), std::end(kMovedByOpenRollout),
                                   [&](const PlacedControl& m) { return std::string(m.key) == c.key; });
    if (!moved) open.push_back(c);
  }
  open.insert(open.end(), std::begin(kMovedByOpenRollout), std::end(kMovedByOpenRollout));
  expect_in_place(open);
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
      {"Coverage Map", &g_map_protocol, ID_MAP_PROTOCOL},
      {"Add Access Point", &g_ap_protocol, ID_AP_PROTOCOL},
      {"Add Wifi Card", &g_card_protocol, ID_CARD_PROTOCOL},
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

}  // namespace
