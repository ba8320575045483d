// The bottom strip's "Editing" tab in a headless ImGui context: its controls stand within the
// strip, "Undo" and "Redo" under "Remove" and "Apply fields", each button passes its id, and
// through the panel's dispatch the two undo and redo the last step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "view/view_state.h"

namespace {

// Holds a panel world and the headless panel that draws it, with the Editing tab already open when
// a test body starts. Clicks made with record_ only store the ids passed, so a test can check
// which id a control sends; a test that wants the commands to run passes the panel's dispatching
// callback instead.
class EditingGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_.frame(record_);
    panel_.frame(record_);  // the tab bar lays its tabs out in the frame after it first shows
    panel_.click("tab/Editing", record_);
    // Drops whatever the setup's frames and tab click passed, so a test sees only the ids of its
    // own clicks.
    ids_.clear();
  }

  // Must stay declared before panel_, which is built from world_.panel: members are constructed in
  // declaration order.
  PanelWorld world_;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

TEST_F(EditingGroupTest, EveryControlStandsWithinTheBottomStripUndoAndRedoUnderTheSelectionsButtons) {
  for (const char* key :
       {"Editing/Click places", "Editing/Material", "Editing/Selected", "Remove", "Apply fields", "Undo", "Redo"}) {
    const ControlRect r = panel_.rect(key);
    // y grows downward, so the strip is the window's last kBottomStripHeight pixels: y0 is a
    // control's top edge and y1 its bottom.
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight) << key;
    EXPECT_LE(r.y1, kWindowHeight) << key;
    EXPECT_LE(r.x1, kWindowWidth) << key;
  }
  const ControlRect remove = panel_.rect("Remove");
  const ControlRect apply = panel_.rect("Apply fields");
  const ControlRect undo = panel_.rect("Undo");
  const ControlRect redo = panel_.rect("Redo");
  EXPECT_GT(undo.y0, remove.y1) << "a row of their own";
  // The lower row spans the same width as the upper one: Undo starts at Remove's left edge and
  // Redo ends at Apply fields' right edge.
  EXPECT_FLOAT_EQ(undo.x0, remove.x0);
  EXPECT_FLOAT_EQ(redo.x1, apply.x1);
  EXPECT_FLOAT_EQ(undo.y0, redo.y0);
  EXPECT_LT(undo.x1, redo.x0);
  const ControlRect places = panel_.rect("Editing/Click places");
  const ControlRect material = panel_.rect("Editing/Material");
  EXPECT_FLOAT_EQ(material.y0, places.y0) << "the Material list beside Click places";
  EXPECT_GT(material.x0, places.x1);
}

// "Copy walls" beside the Editing group: its button over its two floor lists, which always name a
// run of floors.
TEST_F(EditingGroupTest, CopyWallsStandsRightOfTheEditingGroupAndItsListsKeepARun) {
  const ControlRect button = panel_.rect("Copy walls to floors");
  const ControlRect first = panel_.rect("Copy walls/first");
  const ControlRect last = panel_.rect("Copy walls/last");
  for (const ControlRect& r : {button, first, last}) {
    EXPECT_GT(r.x0, panel_.rect("Editing/Material").x1);
    EXPECT_LE(r.x1, kWindowWidth);
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight);
    EXPECT_LE(r.y1, kWindowHeight);
  }
  EXPECT_GT(first.y0, button.y1);
  EXPECT_GT(last.x0, first.x1);
  PanelFields& fields = world_.fields;
  EXPECT_EQ(fields.copy_first_floor, 1);
  EXPECT_EQ(fields.copy_last_floor, 5);
  panel_.click("Copy walls/last", record_);
  // The opened list's entries can be clicked only once a frame has drawn them.
  panel_.frame(record_);
  // The lists start at 1 to 5. Choosing 0 as the last floor would leave the run 1 to 0, so the
  // first drops to 0 as well; choosing 4 as the first below then lifts the last from 0 to 4.
  panel_.click("Copy walls/last/0", record_);
  EXPECT_EQ(fields.copy_last_floor, 0);
  EXPECT_EQ(fields.copy_first_floor, 0) << "the first follows down";
  panel_.click("Copy walls/first", record_);
  panel_.frame(record_);
  panel_.click("Copy walls/first/4", record_);
  EXPECT_EQ(fields.copy_first_floor, 4);
  EXPECT_EQ(fields.copy_last_floor, 4) << "the last follows up";
  // Each choice passes one id, that of the list clicked, even though the other list's value moved
  // with it; opening a list passes none.
  EXPECT_EQ(ids_, (std::vector<int>{ID_COPY_LAST_FLOOR, ID_COPY_FIRST_FLOOR}));
  panel_.click("Copy walls to floors", record_);
  EXPECT_EQ(ids_.back(), ID_COPY_WALLS);
}

// The lists write the editor's choices: "wall" among what a click places, concrete the material
// at start, each material by its name.
TEST_F(EditingGroupTest, TheListsChooseWhatAClickPlacesAndTheWallsMaterial) {
  Editor& editor = world_.panel.editor;
  EXPECT_EQ(editor.chosen_material(), WallMaterial::kConcrete);
  panel_.click("Editing/Click places", record_);
  panel_.frame(record_);
  panel_.click("Editing/Click places/wall", record_);
  EXPECT_EQ(editor.click_places, static_cast<int32_t>(ClickPlaces::kWall));
  for (const WallMaterial material : kNamedMaterials) {
    const std::string name(material_name(material));
    panel_.click("Editing/Material", record_);
    panel_.frame(record_);
    // Cleared after the list is opened, so the check below counts only what choosing the entry
    // passes.
    ids_.clear();
    panel_.click("Editing/Material/" + name, record_);
    EXPECT_EQ(editor.chosen_material(), material) << name;
    EXPECT_EQ(ids_, std::vector<int>{ID_WALL_MATERIAL}) << name;
  }
}

TEST_F(EditingGroupTest, EachButtonPassesItsId) {
  const struct {
    const char* label;
    int id;
  } buttons[] = {{"Remove", ID_REMOVE_SELECTED}, {"Apply fields", ID_APPLY_FIELDS}, {"Undo", ID_UNDO}, {"Redo", ID_REDO}};
  for (const auto& b : buttons) {
    ids_.clear();
    panel_.click(b.label, record_);
    EXPECT_EQ(ids_, std::vector<int>{b.id}) << b.label;
  }
}

TEST_F(EditingGroupTest, UndoAndRedoThroughThePanelsDispatch) {
  const ControlCallback dispatching = panel_.dispatching();
  world_.fields.ap_power = 30;
  // Two steps go into the history, the access point first and then the card; their console lines
  // are captured only to be dropped.
  console_lines_of([&] {
    world_.panel.on_control(ID_ADD_AP);
    world_.panel.on_control(ID_ADD_CARD);
  });
  // Taken before any undo, as the state that both redos together must restore exactly.
  const std::string built = describe_network(world_.network);
  // Steps come off newest first: this click takes the card away and the next one the access point.
  std::vector<std::string> lines = console_lines_of([&] { panel_.click("Undo", dispatching); });
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(world_.view.status.status_message, "Undid: Add Wifi Card");
  EXPECT_TRUE(world_.network.cards().empty());
  console_lines_of([&] { panel_.click("Undo", dispatching); });
  EXPECT_TRUE(world_.network.access_points().empty());
  // A third undo finds no step and changes only the status message. It must also leave the redo
  // steps alone, since both Redo clicks below still need theirs.
  console_lines_of([&] { panel_.click("Undo", dispatching); });
  EXPECT_EQ(world_.view.status.status_message, "Nothing to undo");
  console_lines_of([&] {
    panel_.click("Redo", dispatching);
    panel_.click("Redo", dispatching);
  });
  // Redo replays in the order first done, access point and then card, so the last message names
  // the card.
  EXPECT_EQ(world_.view.status.status_message, "Redid: Add Wifi Card");
  EXPECT_EQ(describe_network(world_.network), built);
}

}  // namespace
