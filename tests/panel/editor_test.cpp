// The editor without a window: clicks and drags as the view hands them on, at the pixels where
// the start camera shows each cell, and the keys and buttons of the Editing tab. What each does to
// the network is checked against the console lines of its script command.
#include "panel/editor.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/wall_editing.h"
#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "view/camera.h"
#include "view/shown_view.h"
#include "view/wall_picking.h"

namespace {

using Lines = std::vector<std::string>;

class EditorTest : public ::testing::Test {
 protected:
  // The pixel that shows the cell's centre through the start camera, or through the camera the
  // view's choices make of it.
  static std::array<int, 2> pixel_of(const Cell& cell) { return pixel_through(Camera{}, cell); }
  static std::array<int, 2> pixel_through(const Camera& camera, const Cell& cell) {
    const auto p = window_position(camera, cell_centre(cell), kWindowWidth, kWindowHeight);
    EXPECT_TRUE(p.has_value());
    return {static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
  }
  void pointer(ViewPointerEvent::Kind kind, const std::array<int, 2>& at, int button = 0, bool down = false) {
    panel_.on_view_pointer({kind, at[0], at[1], button, down});
  }
  Lines click(const Cell& cell) {
    return console_lines_of([&] {
      pointer(ViewPointerEvent::Kind::kMove, pixel_of(cell));
      pointer(ViewPointerEvent::Kind::kButton, pixel_of(cell), 0, true);
      pointer(ViewPointerEvent::Kind::kButton, pixel_of(cell), 0, false);
    });
  }
  Lines drag(const Cell& from, const std::array<int, 2>& to) {
    return console_lines_of([&] {
      pointer(ViewPointerEvent::Kind::kMove, pixel_of(from));
      pointer(ViewPointerEvent::Kind::kButton, pixel_of(from), 0, true);
      pointer(ViewPointerEvent::Kind::kMove, to);
      pointer(ViewPointerEvent::Kind::kButton, to, 0, false);
    });
  }
  // The pixel that shows a point of a floor given in corner units (corner k at k), through the
  // camera the view's choices make.
  std::array<int, 2> pixel_at(double x, double y, int32_t floor) const {
    const WorldPoint point{kCellUnits * x, kFloorUnits * floor, kRowOneNearZ - kCellUnits * y};
    return pixel_through(shown_camera(view_), point);
  }
  static std::array<int, 2> pixel_through(const Camera& camera, const WorldPoint& point) {
    const auto p = window_position(camera, point, kWindowWidth, kWindowHeight);
    EXPECT_TRUE(p.has_value());
    return {static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
  }
  Lines drag_between(const std::array<int, 2>& from, const std::array<int, 2>& to) {
    return console_lines_of([&] {
      pointer(ViewPointerEvent::Kind::kMove, from);
      pointer(ViewPointerEvent::Kind::kButton, from, 0, true);
      pointer(ViewPointerEvent::Kind::kMove, to);
      pointer(ViewPointerEvent::Kind::kButton, to, 0, false);
    });
  }
  Lines click_at(const std::array<int, 2>& at) { return drag_between(at, at); }
  void build_walls(std::initializer_list<Wall> walls) {
    console_lines_of([&] {
      for (const Wall& wall : walls) ASSERT_TRUE(add_wall(world_.network, wall));
    });
  }
  void build(std::initializer_list<AccessPoint> aps, std::initializer_list<WifiCard> cards) {
    console_lines_of([&] {
      for (const AccessPoint& ap : aps) add_access_point(world_.network, ap);
      for (const WifiCard& card : cards) add_card(world_.network, card);
    });
  }

  // world_ must stay the first member: the three references below are bound to parts of it when
  // the fixture is built.
  PanelWorld world_;
  ControlPanel& panel_ = world_.panel;
  Editor& editor_ = world_.panel.editor;
  ViewState& view_ = world_.view;
};

TEST_F(EditorTest, ClickPlacesAnAccessPointOrACardAsTheAddButtonsWouldWithTheirFields) {
  world_.fields.ap_power = 40;
  world_.fields.ap_protocol = 3;
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kAccessPoint);
  EXPECT_EQ(click({6, 9, 2}), Lines{});
  ASSERT_EQ(world_.network.access_points().size(), 1u);
  const AccessPoint& ap = world_.network.access_points()[0];
  EXPECT_EQ((ap.cell), (Cell{6, 9, 2}));
  EXPECT_EQ(ap.power, 40.0f);
  EXPECT_EQ(world_.fields.ap_x, 6) << "the group's fields take the cell";
  EXPECT_EQ(world_.fields.ap_floor, 2);

  editor_.click_places = static_cast<int32_t>(ClickPlaces::kCard);
  EXPECT_EQ(click({6, 10, 2}), Lines{"WC 0 connected to AP 0"});
  EXPECT_FALSE(editor_.selection().has_value()) << "placing selects nothing";

  // A refused entry is refused as "Add AP" refuses it.
  world_.fields.ap_power = -1;
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kAccessPoint);
  EXPECT_EQ(click({1, 1, 0}), Lines{});
  EXPECT_EQ(world_.network.access_points().size(), 1u);
  EXPECT_EQ(view_.status.status_message, "AP power is -1; it must be 0 or more");
}

TEST_F(EditorTest, ClicksSelectTheCellsDevicesInTurnAndAnEmptyCellClears) {
  // Cell (4,4,1) holds AP 0, AP 2 and WC 0, while AP 1 stands elsewhere. Repeated clicks there go
  // through the access points by number, then the cards, then start again: AP 0, AP 2, WC 0, AP 0.
  build({make_ap(4, 4, 1, 50), make_ap(9, 9, 1, 50), make_ap(4, 4, 1, 20)}, {make_card(4, 4, 1), make_card(7, 7, 1)});
  click({4, 4, 1});
  EXPECT_EQ(editor_.selection_text(), "Selected: AP 0");
  EXPECT_EQ(view_.selected_ap, 0);
  click({4, 4, 1});
  EXPECT_EQ(editor_.selection_text(), "Selected: AP 2");
  EXPECT_EQ(view_.selected_ap, 2) << "the spinner names the selected access point";
  click({4, 4, 1});
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 0");
  EXPECT_EQ(view_.editor.selected_card, 0);
  click({4, 4, 1});
  EXPECT_EQ(editor_.selection_text(), "Selected: AP 0") << "round again";
  // Going from a card to an access point has to empty selected_card, or the view would hold two
  // selections at once.
  EXPECT_FALSE(view_.editor.selected_card.has_value());
  click({7, 7, 1});
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 1");
  click({12, 3, 1});
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
}

TEST_F(EditorTest, DraggingTheSelectionMovesItAndOnlyARealDragDoes) {
  build({make_ap(4, 4, 1, 50)}, {make_card(5, 4, 1), make_card(12, 12, 1)});
  click({5, 4, 1});
  ASSERT_EQ(editor_.selection_text(), "Selected: WC 0");
  // Off the grid, and back where it started: nothing.
  EXPECT_EQ(drag({5, 4, 1}, {512, 2}), Lines{});
  EXPECT_EQ(drag({5, 4, 1}, pixel_of({5, 4, 1})), Lines{});
  EXPECT_EQ(world_.network.cards()[0].cell.x, 5);
  // While dragged, a ghost follows the pointer across floors.
  pointer(ViewPointerEvent::Kind::kMove, pixel_of({5, 4, 1}));
  pointer(ViewPointerEvent::Kind::kButton, pixel_of({5, 4, 1}), 0, true);
  pointer(ViewPointerEvent::Kind::kMove, pixel_of({6, 6, 3}));
  ASSERT_TRUE(view_.editor.ghost.has_value());
  EXPECT_EQ(view_.editor.ghost->cell.floor, 3);
  EXPECT_FALSE(view_.editor.ghost->access_point);
  const Lines lines = console_lines_of([&] { pointer(ViewPointerEvent::Kind::kButton, pixel_of({6, 6, 3}), 0, false); });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "WC 0 set to (6,6,3) Protocol=g");
  EXPECT_EQ(lines[1], "WC 0 connected to AP 0") << "two floors from the access point, three cells off";
  EXPECT_FALSE(view_.editor.ghost.has_value());
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 0") << "a move keeps the selection";

  // A drag that did not start on the selection is no move.
  EXPECT_EQ(drag({12, 12, 1}, pixel_of({11, 12, 1})), Lines{});
  EXPECT_EQ(world_.network.cards()[1].cell.x, 12);
  expect_network_invariants(world_.network);
}

TEST_F(EditorTest, ApplyFieldsSetsTheSelectionFromItsGroupAndRemoveRemovesIt) {
  build({make_ap(4, 4, 1, 50), make_ap(9, 9, 1, 50)}, {make_card(5, 4, 1)});
  click({4, 4, 1});
  // An access point is selected, so the values come from the access point fields. Place, power and
  // protocol all differ from what build gave it, so a field left out would show in the printed
  // line.
  world_.fields.ap_x = 8, world_.fields.ap_y = 8, world_.fields.ap_floor = 1, world_.fields.ap_power = 70;
  world_.fields.ap_protocol = 3;
  const Lines set = console_lines_of([&] { panel_.on_control(ID_APPLY_FIELDS); });
  ASSERT_FALSE(set.empty());
  // Only the first line is compared, as lines about the card's connection may follow it. The
  // protocol field's 3 is printed as g.
  EXPECT_EQ(set.front(), "AP 0 set to (8,8,1) Power=70 Protocol=g");
  EXPECT_EQ(world_.network.access_points()[0].power, 70.0f);

  const Lines removed = console_lines_of([&] { panel_.on_control(ID_REMOVE_SELECTED); });
  ASSERT_FALSE(removed.empty());
  EXPECT_EQ(removed.front(), "AP 0 removed");
  // The access point that was AP 1 is left and takes number 0. The selection must therefore go, or
  // the next Remove would hit a device nobody picked.
  EXPECT_EQ(world_.network.access_points().size(), 1u);
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
  EXPECT_EQ(console_lines_of([&] { panel_.on_control(ID_REMOVE_SELECTED); }), Lines{}) << "nothing left to remove";
  expect_network_invariants(world_.network);
}

// "Apply fields" gives the selected access point the Channel field's channel as a step of its own
// after the Set, refuses one the new protocol lacks before anything changes, and with 0 leaves the
// channel as the Set leaves it.
TEST_F(EditorTest, ApplyFieldsGivesTheSelectedAccessPointTheChannelField) {
  struct Case {
    const char* name;
    int32_t protocol;  // the list's value: 1 a, 2 b, 3 g
    int32_t channel;   // the field
    Lines console;     // after the Set's line
    int32_t channel_after;
    const char* status;
    size_t steps;  // added to the history
  };
  const Case cases[] = {
      {"g on 3", 3, 3, {"AP 0 set to channel 3"}, 3, "", 2},
      {"to b, channel 0: the Set keeps 1", 2, 0, {}, 1, "", 1},
      {"to a on 149", 1, 149, {"AP 0 set to channel 149"}, 149, "", 2},
      {"to a, channel 0: the rule's 36", 1, 0, {}, 36, "", 1},
      {"the channel it keeps anyway: no second step", 3, 1, {}, 1, "", 1},
      {"14 of g refused", 3, 14, {}, 1, "Channel 14 is not a channel of protocol g; it must be 1 to 13", 0},
      {"6 of a refused", 1, 6, {}, 1,
       "Channel 6 is not a channel of protocol a; it must be 36 to 64, 100 to 140 or 149 to 165 in steps of 4", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clear_network(world_.network);
    build({make_ap(4, 4, 1, 50), make_ap(9, 9, 1, 50)}, {make_card(5, 4, 1)});
    ASSERT_EQ(world_.network.access_points()[0].channel, 1);
    click({4, 4, 1});
    world_.fields.ap_x = 4, world_.fields.ap_y = 4, world_.fields.ap_floor = 1, world_.fields.ap_power = 50;
    world_.fields.ap_protocol = c.protocol;
    world_.fields.ap_channel = c.channel;
    const std::string before = describe_network(world_.network);
    Lines lines = console_lines_of([&] { panel_.on_control(ID_APPLY_FIELDS); });
    EXPECT_EQ(world_.network.access_points()[0].channel, c.channel_after);
    if (c.steps == 0) {
      EXPECT_EQ(lines, Lines{});
      EXPECT_EQ(view_.status.status_message, c.status);
    } else {
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.front().substr(0, 14), "AP 0 set to (4");
      const Lines channel_lines(lines.end() - static_cast<std::ptrdiff_t>(c.console.size()), lines.end());
      EXPECT_EQ(channel_lines, c.console);
      expect_network_invariants(world_.network);
    }
    // The steps, newest first, and nothing before them (the network was built outside them).
    std::vector<std::string> undone;
    for (;;) {
      const CommandOutcome outcome = command_undo(world_.session);
      if (outcome.status == "Nothing to undo") break;
      undone.push_back(outcome.status);
      ASSERT_LE(undone.size(), 2u) << outcome.status;
    }
    const std::vector<std::string> expected[] = {{}, {"Undid: Set"}, {"Undid: Set Channel", "Undid: Set"}};
    EXPECT_EQ(undone, expected[c.steps]);
    EXPECT_EQ(describe_network(world_.network), before);
  }
  // An unreadable field is refused as every field is.
  world_.fields.unreadable[kChannelLabel] = "six";
  EXPECT_EQ(console_lines_of([&] { panel_.on_control(ID_APPLY_FIELDS); }), Lines{});
  EXPECT_NE(view_.status.status_message.find("Channel"), std::string::npos) << view_.status.status_message;
}

// While access points are being placed off the window's thread, no click, drag, key or button
// of the editor changes the network; the selection and the camera still answer.
TEST_F(EditorTest, WhileAccessPointsArePlacedTheEditorChangesNothing) {
  build({make_ap(4, 4, 1, 50)}, {make_card(5, 4, 1), make_card(14, 14, 3)});
  // Puts the placing on its own thread, so that on_control returns while the work is still running
  // and the rest of the test meets a busy panel.
  world_.panel.dispatch.long_work_off_frame = true;
  world_.fields.ap_power = 50, world_.fields.target_rate = 0.5f;
  panel_.on_control(ID_PLACE_APS);
  ASSERT_TRUE(world_.panel.dispatch.long_work().running());
  // The whole network as text, compared again at the end, so that a change which prints nothing is
  // caught as well.
  const std::string before = describe_network(world_.network);

  click({5, 4, 1});
  ASSERT_EQ(editor_.selection_text(), "Selected: WC 0") << "selecting changes nothing";
  EXPECT_EQ(drag({5, 4, 1}, pixel_of({9, 9, 1})), Lines{});
  EXPECT_EQ(view_.status.status_message, "Busy: placing access points");
  EXPECT_EQ(console_lines_of([&] { panel_.on_control(ID_APPLY_FIELDS); }), Lines{});
  // Delete still counts as taken by the editor, though it removes nothing while the work runs.
  EXPECT_EQ(console_lines_of([&] { EXPECT_TRUE(editor_.on_key(127)); }), Lines{});
  EXPECT_EQ(console_lines_of([&] { panel_.on_control(ID_REMOVE_SELECTED); }), Lines{});
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 0");
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kCard);
  // A value other than the clicked cell's x of 6, so that a refused click which still wrote the
  // fields would be noticed.
  world_.fields.card_x = 2;
  EXPECT_EQ(click({6, 9, 2}), Lines{});
  EXPECT_EQ(world_.fields.card_x, 2) << "the fields keep what they held";
  EXPECT_EQ(describe_network(world_.network), before);
}

// on_key returns true when the editor has used the key, and false leaves it to the caller. 27 is
// Escape and 127 is Delete.
TEST_F(EditorTest, EscapeClearsASelectionFirstAndDeleteRemovesIt) {
  build({make_ap(4, 4, 1, 50)}, {make_card(5, 4, 1)});
  EXPECT_FALSE(editor_.on_key(27)) << "nothing selected: Escape is the window's";
  click({5, 4, 1});
  EXPECT_TRUE(editor_.on_key(27));
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
  EXPECT_FALSE(editor_.on_key(27)) << "the next Escape ends the program";
  click({5, 4, 1});
  EXPECT_EQ(console_lines_of([&] { EXPECT_TRUE(editor_.on_key(127)); }), Lines{"WC 0 removed"});
  EXPECT_TRUE(world_.network.cards().empty());
}

TEST_F(EditorTest, ASelectionGoesWithAClearedOrImportedNetwork) {
  build({make_ap(4, 4, 1, 50)}, {make_card(5, 4, 1)});
  click({5, 4, 1});
  ASSERT_EQ(editor_.selection_text(), "Selected: WC 0");
  // Recalculating leaves the devices and their numbers alone, so the selection has to outlast it.
  // This also shows that not just any control drops a selection.
  console_lines_of([&] { panel_.on_control(ID_RECALCULATE); });
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 0");
  console_lines_of([&] { panel_.on_control(ID_CLEAR); });
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
  EXPECT_FALSE(view_.editor.selected_card.has_value());
}

// An undone move puts the device back and numbers no device anew: the selection stays on it. The
// keys are the panel's: Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z.
TEST_F(EditorTest, AMoveUndoneAndRedoneKeepsTheSelectionOnItsDevice) {
  build({make_ap(4, 4, 1, 50)}, {make_card(5, 4, 1), make_card(12, 12, 1)});
  click({12, 12, 1});
  ASSERT_EQ(drag({12, 12, 1}, pixel_of({5, 5, 1})).size(), 2u);
  const std::string moved = describe_network(world_.network);
  EXPECT_EQ(console_lines_of([&] { EXPECT_TRUE(panel_.on_view_key(26, false)); }), Lines{});
  EXPECT_EQ(view_.status.status_message, "Undid: Move");
  EXPECT_EQ(world_.network.cards()[1].cell.x, 12);
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 1");
  EXPECT_EQ(view_.editor.selected_card, 1);
  EXPECT_TRUE(panel_.on_view_key(25, false));
  EXPECT_EQ(view_.status.status_message, "Redid: Move");
  EXPECT_EQ(describe_network(world_.network), moved);
  EXPECT_TRUE(panel_.on_view_key(26, false));
  EXPECT_TRUE(panel_.on_view_key(26, true));
  EXPECT_EQ(view_.status.status_message, "Redid: Move") << "Ctrl+Shift+Z redoes";
  EXPECT_EQ(describe_network(world_.network), moved);
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 1");
  EXPECT_FALSE(panel_.on_view_key('z', false)) << "a plain letter is no undo";
}

// Undoing a removal puts the device back at its number, so later numbers name other devices: the
// selection goes. Undoing an add takes the last device away: a selection of it goes too.
TEST_F(EditorTest, AnUndoThatRenumbersOrTakesTheSelectionAwayDropsIt) {
  build({make_ap(4, 4, 1, 50)}, {make_card(5, 4, 1), make_card(12, 12, 1)});
  click({5, 4, 1});
  // Removes WC 0, so the card at (12,12,1) moves down from number 1 to 0 and is selected below
  // under that number.
  console_lines_of([&] { editor_.on_key(127); });
  ASSERT_EQ(world_.network.cards().size(), 1u);
  click({12, 12, 1});
  ASSERT_EQ(editor_.selection_text(), "Selected: WC 0");
  // The removed card comes back as WC 0 and the selected one is WC 1 again. A selection kept by
  // number would now point at the wrong card.
  console_lines_of([&] { panel_.on_view_key(26, false); });
  EXPECT_EQ(view_.status.status_message, "Undid: Remove");
  EXPECT_EQ(world_.network.cards().size(), 2u);
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
  EXPECT_FALSE(view_.editor.selected_card.has_value());

  editor_.click_places = static_cast<int32_t>(ClickPlaces::kCard);
  click({7, 7, 1});
  // While a click places cards, it selects nothing. Back on kNothing, the second click at the same
  // cell selects the card just placed, WC 2 after the two from before.
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kNothing);
  click({7, 7, 1});
  ASSERT_EQ(editor_.selection_text(), "Selected: WC 2");
  // This takes WC 2 away, and a selection left on it would name a card past the end of the list.
  console_lines_of([&] { panel_.on_view_key(26, false); });
  EXPECT_EQ(view_.status.status_message, "Undid: Add Wifi Card");
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
}

TEST_F(EditorTest, TheCamerasButtonsAndWheelMoveTheCameraAndNothingElse) {
  build({make_ap(4, 4, 1, 50)}, {});
  const Camera start = view_.camera;
  const std::array<int, 2> middle{600, 300};
  pointer(ViewPointerEvent::Kind::kWheel, middle, 1);
  EXPECT_FLOAT_EQ(view_.camera.view_translate_z, start.view_translate_z - kWheelStep);
  pointer(ViewPointerEvent::Kind::kWheel, middle, -1);
  // One notch forward and two back leave the camera one step behind its start, which the next
  // check expects.
  pointer(ViewPointerEvent::Kind::kWheel, middle, -1);
  EXPECT_FLOAT_EQ(view_.camera.view_translate_z, start.view_translate_z + kWheelStep);

  pointer(ViewPointerEvent::Kind::kButton, middle, 2, true);
  // 40 pixels right and 20 up. Window y grows downwards, so going from 300 to 280 must raise the
  // camera's y.
  pointer(ViewPointerEvent::Kind::kMove, {640, 280}, 2);
  pointer(ViewPointerEvent::Kind::kButton, {640, 280}, 2, false);
  EXPECT_GT(view_.camera.view_translate_xy[0], start.view_translate_xy[0]) << "dragged right: the world goes right";
  EXPECT_GT(view_.camera.view_translate_xy[1], start.view_translate_xy[1]) << "dragged up: the world goes up";

  pointer(ViewPointerEvent::Kind::kButton, middle, 1, true);
  pointer(ViewPointerEvent::Kind::kMove, {680, 320}, 1);
  pointer(ViewPointerEvent::Kind::kButton, {680, 320}, 1, false);
  EXPECT_NE(view_.camera.view_rotation, start.view_rotation);
  const auto& m = view_.camera.view_rotation;
  // Adds up the squares of the first three numbers in each group of four. Each sum must stay 1
  // within float rounding, since a turn that stretched an axis would distort the scene.
  for (int a = 0; a < 3; ++a) {
    const float length = m[a * 4] * m[a * 4] + m[a * 4 + 1] * m[a * 4 + 1] + m[a * 4 + 2] * m[a * 4 + 2];
    EXPECT_NEAR(length, 1.0f, 1e-5f) << "still a rotation";
  }
  EXPECT_FALSE(editor_.selection().has_value()) << "the camera's buttons select nothing";
  EXPECT_EQ(world_.network.access_points().size(), 1u);
}

// Clicks and drags pick the floor shown, floor 5 too, in the building view and from above.
TEST_F(EditorTest, PointingPlacesAndDragsOnTheFloorShown) {
  world_.fields.ap_power = 40;
  for (const bool from_above : {false, true}) {
    SCOPED_TRACE(from_above ? "from above" : "building view");
    console_lines_of([&] { command_clear(world_.session); });
    view_.choices = {.floor = 5, .from_above = from_above};
    const auto at = [&](const Cell& cell) { return pixel_through(shown_camera(view_), cell); };
    editor_.click_places = static_cast<int32_t>(ClickPlaces::kAccessPoint);
    console_lines_of([&] {
      pointer(ViewPointerEvent::Kind::kButton, at({7, 3, 5}), 0, true);
      pointer(ViewPointerEvent::Kind::kButton, at({7, 3, 5}), 0, false);
    });
    ASSERT_EQ(world_.network.access_points().size(), 1u);
    EXPECT_EQ(world_.fields.ap_floor, 5);
    EXPECT_EQ(world_.network.access_points()[0].cell.x, 7);
    editor_.click_places = static_cast<int32_t>(ClickPlaces::kNothing);
    const Lines moved = console_lines_of([&] {
      for (const bool down : {true, false}) pointer(ViewPointerEvent::Kind::kButton, at({7, 3, 5}), 0, down);
      pointer(ViewPointerEvent::Kind::kButton, at({7, 3, 5}), 0, true);
      pointer(ViewPointerEvent::Kind::kMove, at({12, 14, 5}));
      pointer(ViewPointerEvent::Kind::kButton, at({12, 14, 5}), 0, false);
    });
    EXPECT_EQ(moved, Lines{"AP 0 set to (12,14,5) Power=40 Protocol=g"});
  }
}

// From above the right button turns nothing; the wheel and the middle button move the plan
// view's camera, and the building view's camera stays as it was.
TEST_F(EditorTest, FromAboveTheTrackballIsOffAndZoomAndPanMoveThePlanCamera) {
  view_.choices.from_above = true;
  // Copies of both cameras, taken before any input: one should change in zoom and pan only, the
  // other not at all.
  const Camera building = view_.camera;
  const Camera plan = view_.plan_camera;
  const std::array<int, 2> middle{600, 300};
  pointer(ViewPointerEvent::Kind::kButton, middle, 1, true);
  pointer(ViewPointerEvent::Kind::kMove, {680, 320}, 1);
  pointer(ViewPointerEvent::Kind::kButton, {680, 320}, 1, false);
  // The same drag with the same button turns the building view in the test before, but the view
  // from above keeps its rotation.
  EXPECT_EQ(view_.plan_camera.view_rotation, plan.view_rotation);
  pointer(ViewPointerEvent::Kind::kWheel, middle, 1);
  EXPECT_FLOAT_EQ(view_.plan_camera.view_translate_z, plan.view_translate_z - kWheelStep);
  pointer(ViewPointerEvent::Kind::kButton, middle, 2, true);
  pointer(ViewPointerEvent::Kind::kMove, {640, 280}, 2);
  pointer(ViewPointerEvent::Kind::kButton, {640, 280}, 2, false);
  EXPECT_GT(view_.plan_camera.view_translate_xy[0], plan.view_translate_xy[0]);
  EXPECT_GT(view_.plan_camera.view_translate_xy[1], plan.view_translate_xy[1]);
  // Rotation, zoom and pan are compared one by one, so input that reached the wrong camera shows
  // which part it moved.
  EXPECT_EQ(view_.camera.view_rotation, building.view_rotation);
  EXPECT_EQ(view_.camera.view_translate_z, building.view_translate_z);
  EXPECT_EQ(view_.camera.view_translate_xy, building.view_translate_xy);
}

// A drag from near a corner to near another adds the wall between the two corners, snapped to
// the axis dragged furthest and held to the grid, in the material the list names.
TEST_F(EditorTest, ADragWithWallChosenAddsTheSnappedWallAsAddWallWould) {
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kWall);
  const struct {
    const char* what;
    std::array<double, 2> from;  // in corner units, floor 1
    std::array<double, 2> to;
    int32_t material;            // the list's index
    Wall expected;
  } cases[] = {
      {"along y", {4.0, 2.0}, {4.0, 9.0}, kDefaultWallMaterial, wall_of(WallMaterial::kConcrete, 1, 4, 2, 4, 9)},
      {"pressed and released off the corners", {4.3, 1.8}, {3.7, 8.6}, 0, wall_of(WallMaterial::kGlass, 1, 4, 2, 4, 9)},
      {"mostly along x", {2.0, 5.0}, {10.2, 7.4}, 5, wall_of(WallMaterial::kMetal, 1, 2, 5, 10, 5)},
      {"mostly along y", {12.0, 3.0}, {10.0, 12.0}, 3, wall_of(WallMaterial::kBrick, 1, 12, 3, 12, 12)},
      {"right to left, as drawn", {9.0, 14.0}, {3.0, 14.0}, 2, wall_of(WallMaterial::kWood, 1, 9, 14, 3, 14)},
      {"past the building's edge", {13.0, 1.0}, {19.0, 1.0}, 1, wall_of(WallMaterial::kDrywall, 1, 13, 1, 16, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.wall_material = c.material;
    const size_t before = world_.network.walls().size();
    const Lines lines = drag_between(pixel_at(c.from[0], c.from[1], 1), pixel_at(c.to[0], c.to[1], 1));
    ASSERT_EQ(world_.network.walls().size(), before + 1);
    EXPECT_EQ(world_.network.walls().back(), c.expected);
    EXPECT_EQ(lines, Lines{"Wall " + std::to_string(before) + " added: " + describe_wall(c.expected)});
  }
  EXPECT_FALSE(editor_.selection().has_value()) << "drawing selects nothing";
  EXPECT_TRUE(world_.network.access_points().empty() && world_.network.cards().empty());
}

TEST_F(EditorTest, AWallOfNoLengthOrOffTheGridAddsNothing) {
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kWall);
  // Released on the corner pressed, after a trip away and back, and near it.
  EXPECT_EQ(click_at(pixel_at(6.0, 6.0, 1)), Lines{});
  EXPECT_EQ(console_lines_of([&] {
              pointer(ViewPointerEvent::Kind::kButton, pixel_at(6.0, 6.0, 1), 0, true);
              pointer(ViewPointerEvent::Kind::kMove, pixel_at(9.0, 6.0, 1));
              pointer(ViewPointerEvent::Kind::kMove, pixel_at(6.2, 5.9, 1));
              pointer(ViewPointerEvent::Kind::kButton, pixel_at(6.2, 5.9, 1), 0, false);
            }),
            Lines{});
  // Pressed where no floor's grid is.
  EXPECT_EQ(drag_between({512, 2}, pixel_at(6.0, 6.0, 1)), Lines{});
  EXPECT_TRUE(world_.network.walls().empty());
  EXPECT_FALSE(view_.editor.wall_preview.has_value());
}

// With "room" chosen, a drag from one corner to another adds the rectangle's walls as the
// script's `room` line would, in one step; a drag along a grid line adds that line's one wall, a
// release on the corner pressed nothing. While the button is held, the walls show as a preview.
TEST_F(EditorTest, ADragWithRoomChosenAddsTheRectanglesWallsAsOneStep) {
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kRoom);
  const struct {
    const char* what;
    std::array<double, 2> from;  // in corner units, floor 1
    std::array<double, 2> to;
    int32_t material;
    Room room;
  } cases[] = {
      {"a room", {2.0, 3.0}, {7.0, 9.0}, kDefaultWallMaterial, room_of(WallMaterial::kConcrete, 1, 2, 3, 7, 9)},
      {"dragged the other way, off the corners", {7.2, 2.8}, {1.9, 9.1}, 0, room_of(WallMaterial::kGlass, 1, 7, 3, 2, 9)},
      {"a line", {4.0, 2.0}, {4.0, 12.0}, 3, room_of(WallMaterial::kBrick, 1, 4, 2, 4, 12)},
      {"past the building's edge", {12.0, 12.0}, {19.0, 19.0}, 2, room_of(WallMaterial::kWood, 1, 12, 12, 16, 16)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    editor_.wall_material = c.material;
    Session reference;
    for (const Wall& wall : world_.network.walls()) console_lines_of([&] { command_add_wall(reference, wall); });
    const Lines expected = console_lines_of([&] { ASSERT_TRUE(command_add_room(reference, c.room).result); });
    const size_t steps = world_.session.history.undo_steps();
    const auto from = pixel_at(c.from[0], c.from[1], 1);
    const auto to = pixel_at(c.to[0], c.to[1], 1);
    const Lines lines = console_lines_of([&] {
      pointer(ViewPointerEvent::Kind::kMove, from);
      pointer(ViewPointerEvent::Kind::kButton, from, 0, true);
      pointer(ViewPointerEvent::Kind::kMove, to);
      EXPECT_EQ(view_.editor.room_preview, room_walls(c.room)) << "the preview while held";
      pointer(ViewPointerEvent::Kind::kButton, to, 0, false);
    });
    EXPECT_TRUE(view_.editor.room_preview.empty()) << "gone once released";
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(world_.network.walls(), reference.network.walls());
    EXPECT_EQ(world_.session.history.undo_steps(), steps + 1);
  }
  const std::vector<Wall> walls = world_.network.walls();
  EXPECT_EQ(click_at(pixel_at(6.0, 6.0, 1)), Lines{}) << "released on the corner pressed";
  EXPECT_EQ(world_.network.walls(), walls);
  EXPECT_FALSE(editor_.selection().has_value()) << "drawing selects nothing";
}

// The building's edge corners lie on the grid's border, where a press lands as often just outside
// every cell as inside one: a press there, or a little outside, starts a drag as an inner
// corner's does, in the building view, on one floor shown and from above.
TEST_F(EditorTest, AWallCanBeDrawnFromTheBuildingsEdgeCorners) {
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kWall);
  const struct {
    const char* what;
    std::array<double, 2> from;  // in corner units
    std::array<double, 2> to;
    std::array<int32_t, 4> expected;  // x1, y1, x2, y2
    bool in_start_view;               // the start camera shows floor 1 there, a pixel well under a cell
  } cases[] = {
      {"corner (0,0)", {0.0, 0.0}, {0.0, 6.0}, {0, 0, 0, 6}, true},
      {"corner (16,0)", {16.0, 0.0}, {10.0, 0.0}, {16, 0, 10, 0}, false},
      {"corner (0,16)", {0.0, 16.0}, {5.0, 16.0}, {0, 16, 5, 16}, true},
      {"corner (16,16)", {16.0, 16.0}, {16.0, 9.0}, {16, 16, 16, 9}, true},
      {"on the west edge", {0.0, 8.0}, {4.0, 8.0}, {0, 8, 4, 8}, true},
      {"on the south edge", {8.0, 0.0}, {8.0, 3.0}, {8, 0, 8, 3}, true},
      {"on the east edge", {16.0, 8.0}, {16.0, 12.0}, {16, 8, 16, 12}, true},
      {"on the north edge", {8.0, 16.0}, {8.0, 11.0}, {8, 16, 8, 11}, true},
      {"a fifth of a cell outside corner (0,0)", {-0.2, -0.2}, {7.0, 0.0}, {0, 0, 7, 0}, true},
      {"a third of a cell outside corner (16,16)", {16.3, 16.3}, {16.0, 2.0}, {16, 16, 16, 2}, false},
  };
  const struct {
    const char* what;
    ViewChoices choices;
    int32_t floor;
  } views[] = {{"building view", {}, 1}, {"floor 2 alone", {.floor = 2}, 2}, {"floor 1 from above", {.floor = 1, .from_above = true}, 1}};
  for (const auto& v : views) {
    view_.choices = v.choices;
    for (const auto& c : cases) {
      if (v.choices.floor == std::nullopt && !c.in_start_view) continue;
      SCOPED_TRACE(std::string(c.what) + ", " + v.what);
      const std::array<int, 2> from = pixel_at(c.from[0], c.from[1], v.floor);
      ASSERT_TRUE(from[0] >= 0 && from[0] < kWindowWidth && from[1] >= 0 && from[1] < kWindowHeight);
      const size_t before = world_.network.walls().size();
      const Wall expected =
          wall_of(WallMaterial::kConcrete, v.floor, c.expected[0], c.expected[1], c.expected[2], c.expected[3]);
      EXPECT_EQ(drag_between(from, pixel_at(c.to[0], c.to[1], v.floor)),
                Lines{"Wall " + std::to_string(before) + " added: " + describe_wall(expected)});
      EXPECT_EQ(world_.network.walls().size(), before + 1);
    }
  }
  // Further out than half a cell is no corner of the building.
  view_.choices = {};
  EXPECT_EQ(drag_between(pixel_at(-0.8, 4.0, 1), pixel_at(-0.8, 9.0, 1)), Lines{});
  EXPECT_EQ(drag_between(pixel_at(6.0, 16.7, 1), pixel_at(12.0, 16.7, 1)), Lines{});
}

// While the button is held the wall that a release would add is shown; it goes with the release.
TEST_F(EditorTest, TheWallBeingDrawnIsPreviewedOnItsFloor) {
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kWall);
  editor_.wall_material = 0;
  pointer(ViewPointerEvent::Kind::kButton, pixel_at(3.0, 4.0, 1), 0, true);
  EXPECT_FALSE(view_.editor.wall_preview.has_value()) << "no length yet";
  pointer(ViewPointerEvent::Kind::kMove, pixel_at(3.2, 11.0, 1));
  ASSERT_TRUE(view_.editor.wall_preview.has_value());
  EXPECT_EQ(*view_.editor.wall_preview, wall_of(WallMaterial::kGlass, 1, 3, 4, 3, 11));
  // Over floor 3's grid the drag stays on the floor it was pressed on.
  pointer(ViewPointerEvent::Kind::kMove, pixel_of({9, 4, 3}));
  ASSERT_TRUE(view_.editor.wall_preview.has_value());
  EXPECT_EQ(view_.editor.wall_preview->floor, 1);
  pointer(ViewPointerEvent::Kind::kMove, pixel_at(3.0, 11.0, 1));
  const Lines lines =
      console_lines_of([&] { pointer(ViewPointerEvent::Kind::kButton, pixel_at(3.0, 11.0, 1), 0, false); });
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(view_.editor.wall_preview.has_value());
  EXPECT_EQ(world_.network.walls().back(), wall_of(WallMaterial::kGlass, 1, 3, 4, 3, 11));
}

// Walls are drawn on the floor shown, floor 5 too, in the building view and from above; each is
// one step, undone by Ctrl+Z.
TEST_F(EditorTest, WallsAreDrawnOnTheFloorShownAndUndoneAsOneStep) {
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kWall);
  for (const bool from_above : {false, true}) {
    SCOPED_TRACE(from_above ? "from above" : "building view");
    view_.choices = {.floor = 5, .from_above = from_above};
    const Lines lines = drag_between(pixel_at(1.0, 15.0, 5), pixel_at(8.0, 15.0, 5));
    EXPECT_EQ(lines, Lines{"Wall 0 added: concrete, 12 dB, floor 5 from (1,15) to (8,15)"});
    ASSERT_EQ(world_.network.walls().size(), 1u);
    EXPECT_TRUE(panel_.on_view_key(26, false));
    EXPECT_EQ(view_.status.status_message, "Undid: Add Wall");
    EXPECT_TRUE(world_.network.walls().empty());
  }
}

// With "Click places" at nothing a click within a quarter of a cell of a wall's line, within its
// length and on its floor, selects the wall before the cell's devices and before clearing.
TEST_F(EditorTest, AClickNearAWallsLineSelectsTheWallBeforeTheCellsDevices) {
  build({make_ap(5, 5, 1, 50)}, {make_card(5, 6, 1)});
  build_walls({wall_of(WallMaterial::kBrick, 1, 4, 2, 4, 9), wall_of(WallMaterial::kGlass, 1, 8, 12, 14, 12)});
  const struct {
    const char* what;
    std::array<double, 2> at;  // corner units, floor 1
    const char* selected;
  } cases[] = {
      {"a fifth of a cell inside AP 0's cell", {4.2, 4.5}, "Selected: wall 0"},
      {"a tenth of a cell left of the line", {3.9, 8.5}, "Selected: wall 0"},
      {"inside the card's cell, clear of the line", {4.4, 5.5}, "Selected: WC 0"},
      {"near the line past the wall's end", {4.1, 9.4}, "Selected: none"},
      {"near the other wall, an empty cell", {10.5, 11.85}, "Selected: wall 1"},
      {"beside the other wall's end", {7.6, 12.1}, "Selected: none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    click_at(pixel_at(c.at[0], c.at[1], 1));
    EXPECT_EQ(editor_.selection_text(), c.selected);
  }
  click_at(pixel_at(4.1, 5.5, 1));
  EXPECT_EQ(view_.editor.selected_wall, 0);
  EXPECT_FALSE(view_.editor.selected_card.has_value());
  click_at(pixel_of({5, 6, 1}));
  EXPECT_EQ(editor_.selection_text(), "Selected: WC 0") << "the cell's middle is the card's";
  EXPECT_FALSE(view_.editor.selected_wall.has_value());

  // On another floor the same place is no wall; placing devices near a wall still places them.
  view_.choices.floor = 2;
  click_at(pixel_at(4.1, 4.5, 2));
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
  view_.choices.floor.reset();
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kCard);
  click_at(pixel_at(4.1, 3.5, 1));
  ASSERT_EQ(world_.network.cards().size(), 2u);
  EXPECT_EQ(world_.network.cards()[1].cell.x, 5);
}

// Two walls through one point: each click there selects the next.
TEST_F(EditorTest, ClicksWhereWallsMeetSelectEachInTurn) {
  build_walls({wall_of(WallMaterial::kWood, 1, 6, 6, 6, 10), wall_of(WallMaterial::kMetal, 1, 2, 6, 6, 6)});
  click_at(pixel_at(5.8, 6.05, 1));
  EXPECT_EQ(editor_.selection_text(), "Selected: wall 1") << "the nearer line first";
  click_at(pixel_at(5.8, 6.05, 1));
  EXPECT_EQ(editor_.selection_text(), "Selected: wall 0");
  click_at(pixel_at(5.8, 6.05, 1));
  EXPECT_EQ(editor_.selection_text(), "Selected: wall 1");
}

TEST_F(EditorTest, RemoveAndDeleteRemoveTheSelectedWallAndUndoBringsItBack) {
  build({make_ap(5, 5, 1, 50)}, {});
  const Wall kept = wall_of(WallMaterial::kGlass, 1, 8, 12, 14, 12);
  const Wall removed = wall_of(WallMaterial::kBrick, 1, 4, 2, 4, 9);
  build_walls({kept, removed});
  click_at(pixel_at(4.1, 4.5, 1));
  ASSERT_EQ(editor_.selection_text(), "Selected: wall 1");
  EXPECT_EQ(console_lines_of([&] { panel_.on_control(ID_APPLY_FIELDS); }), Lines{}) << "a wall has no fields";
  EXPECT_EQ(console_lines_of([&] { panel_.on_control(ID_REMOVE_SELECTED); }), Lines{"Wall 1 removed"});
  EXPECT_EQ(world_.network.walls(), std::vector<Wall>{kept});
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
  EXPECT_FALSE(view_.editor.selected_wall.has_value());
  EXPECT_EQ(world_.network.access_points().size(), 1u) << "the access point in the cell stays";
  EXPECT_TRUE(panel_.on_view_key(26, false));
  EXPECT_EQ(view_.status.status_message, "Undid: Remove Wall");
  EXPECT_EQ(world_.network.walls(), (std::vector<Wall>{kept, removed}));

  click_at(pixel_at(4.1, 4.5, 1));
  EXPECT_EQ(console_lines_of([&] { EXPECT_TRUE(editor_.on_key(127)); }), Lines{"Wall 1 removed"});
  EXPECT_TRUE(panel_.on_view_key(26, false));
  click_at(pixel_at(4.1, 4.5, 1));
  EXPECT_TRUE(editor_.on_key(27));
  EXPECT_EQ(editor_.selection_text(), "Selected: none") << "Escape clears a wall's selection";
  EXPECT_FALSE(view_.editor.selected_wall.has_value());
  EXPECT_EQ(world_.network.walls().size(), 2u);
}

// A wall's selection keeps naming its wall while the list changes around it, and goes once its
// number names another wall or none.
TEST_F(EditorTest, AWallsSelectionFollowsItsWall) {
  const Wall first = wall_of(WallMaterial::kGlass, 1, 8, 12, 14, 12);
  const Wall second = wall_of(WallMaterial::kBrick, 1, 4, 2, 4, 9);
  build({make_ap(5, 5, 1, 50)}, {});
  build_walls({first, second});
  click_at(pixel_at(4.1, 4.5, 1));
  ASSERT_EQ(editor_.selection_text(), "Selected: wall 1");
  console_lines_of([&] { panel_.on_control(ID_CLEAR); });
  EXPECT_EQ(editor_.selection_text(), "Selected: wall 1") << "a cleared network keeps its walls";
  console_lines_of([&] { world_.panel.dispatch.apply(command_remove_wall(world_.session, 0)); });
  EXPECT_EQ(editor_.selection_text(), "Selected: wall 0") << "an earlier wall removed";
  EXPECT_EQ(view_.editor.selected_wall, 0);
  console_lines_of([&] { panel_.on_view_key(26, false); });
  EXPECT_EQ(world_.network.walls(), (std::vector<Wall>{first, second}));
  EXPECT_EQ(editor_.selection_text(), "Selected: none") << "its number names the wall put back";
  EXPECT_FALSE(view_.editor.selected_wall.has_value());

  click_at(pixel_at(4.1, 4.5, 1));
  ASSERT_EQ(editor_.selection_text(), "Selected: wall 1");
  console_lines_of([&] { world_.panel.dispatch.apply(command_remove_wall(world_.session, 1)); });
  EXPECT_EQ(editor_.selection_text(), "Selected: none");
}

// While access points are being placed a wall can be selected but neither drawn nor removed.
TEST_F(EditorTest, WhileAccessPointsArePlacedNoWallIsDrawnOrRemoved) {
  build({make_ap(4, 4, 1, 50)}, {make_card(14, 14, 3)});
  build_walls({wall_of(WallMaterial::kBrick, 1, 4, 2, 4, 9)});
  world_.panel.dispatch.long_work_off_frame = true;
  world_.fields.ap_power = 50, world_.fields.target_rate = 0.5f;
  panel_.on_control(ID_PLACE_APS);
  ASSERT_TRUE(world_.panel.dispatch.long_work().running());
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kWall);
  EXPECT_EQ(drag_between(pixel_at(2.0, 2.0, 1), pixel_at(9.0, 2.0, 1)), Lines{});
  EXPECT_EQ(view_.status.status_message, "Busy: placing access points");
  editor_.click_places = static_cast<int32_t>(ClickPlaces::kNothing);
  click_at(pixel_at(4.1, 4.5, 1));
  ASSERT_EQ(editor_.selection_text(), "Selected: wall 0");
  EXPECT_EQ(console_lines_of([&] { EXPECT_TRUE(editor_.on_key(127)); }), Lines{});
  EXPECT_EQ(world_.network.walls().size(), 1u);
}

}  // namespace
