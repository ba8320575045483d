// The editor in the real program, with real clicks and drags over its view: placing an access point
// and a card, selecting, dragging the card to another cell, Apply fields, Delete, and Escape's rule
// (the first clears the selection, the next ends the program); a move undone and redone with the
// keys and the Editing tab's buttons; a wall drawn by a drag, selected, deleted and undone, and
// walls drawn from the building's edge corners. The console, the report and the saved plan say
// what happened.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "core/wall_editing.h"
#include "files/plan_format.h"
#include "tests/view/running_program.h"
#include "view/camera.h"

namespace {

using namespace ardenet_test;
constexpr const char* kProgram = ARDENET_BINARY;

// The pixel that shows the cell's centre through the start camera.
std::array<int, 2> pixel_of(const Cell& cell) {
  const auto p = window_position(Camera{}, cell_centre(cell), kWindowWidth, kWindowHeight);
  return {static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
}

// The pixel that shows a point of a floor in corner units (corner k at k), through the start camera.
std::array<int, 2> pixel_at(double x, double y, int32_t floor) {
  const WorldPoint point{kCellUnits * x, kFloorUnits * floor, kRowOneNearZ - kCellUnits * y};
  const auto p = window_position(Camera{}, point, kWindowWidth, kWindowHeight);
  return {static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
}

class EditorEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program_.has_window()) << "no \"Ardenet\" window appeared"; }

  void click_cell(const Cell& cell) {
    const auto p = pixel_of(cell);
    program_.click_at(p[0], p[1]);
  }
  void choose_click_places(const char* item) {
    program_.click(layout_.at("Editing/Click places"));
    program_.click(layout_.at(std::string("Editing/Click places/") + item));
  }
  void choose(const char* list, const char* item) {
    program_.click(layout_.at(list));
    program_.click(layout_.at(std::string(list) + "/" + item));
  }
  void type_into(const char* field, const std::string& text) {
    program_.click(layout_.at(field));
    for (int i = 0; i < 4; ++i) {
      program_.key("BackSpace");
      program_.key("Delete");
    }
    program_.type(text);
    program_.park_pointer();
  }

  // An access point of power 60 on (5,5,0) and a card beside it on (6,5,0), placed by clicks.
  void place_access_point_and_card() {
    type_into("AP power", "60");
    program_.click(layout_.at("tab/Editing"));
    choose_click_places("access point");
    click_cell({5, 5, 0});
    choose_click_places("card");
    click_cell({6, 5, 0});
  }

  std::map<std::string, ControlRect> layout_ = layout_with_every_tab();
  RunningProgram program_{kProgram};
};

TEST_F(EditorEndToEndTest, PlaceSelectDragApplyRemoveAndTheEscapeRule) {
  place_access_point_and_card();
  ASSERT_TRUE(program_.console_shows("WC 0 connected to AP 0")) << program_.console();

  // Selecting needs "Click places" at nothing; then the card is dragged two cells on.
  choose_click_places("nothing");
  click_cell({6, 5, 0});
  const auto from = pixel_of({6, 5, 0});
  const auto to = pixel_of({9, 8, 0});
  program_.drag_between(from[0], from[1], to[0], to[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 set to (9,8,0) Protocol=g")) << program_.console();

  // The access point, selected, takes its group's fields: the cell it was placed on, power 90.
  click_cell({5, 5, 0});
  type_into("AP power", "90");
  program_.click(layout_.at("Apply fields"));
  ASSERT_TRUE(program_.console_shows("AP 0 set to (5,5,0) Power=90 Protocol=g")) << program_.console();

  // Delete removes it; the card it served says it has no access point now.
  click_cell({5, 5, 0});
  program_.key("Delete");
  ASSERT_TRUE(program_.console_shows("AP 0 removed")) << program_.console();
  EXPECT_TRUE(program_.console_shows("WC 0 found no suitable AP to connect"));

  click_cell({9, 8, 0});
  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(1000ms), -1) << "the first Escape only clears the selection";
  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

// Undo and redo print nothing: where the card stands shows in the next drag, which starts only on
// the selected card's cell, and in the report. Each redo is needed, or the undo after it would
// take the card itself away.
TEST_F(EditorEndToEndTest, AMoveUndoneAndRedoneWithTheKeysAndTheButtons) {
  place_access_point_and_card();
  choose_click_places("nothing");
  click_cell({6, 5, 0});
  const auto start = pixel_of({6, 5, 0});
  const auto moved = pixel_of({9, 8, 0});
  program_.drag_between(start[0], start[1], moved[0], moved[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 set to (9,8,0) Protocol=g")) << program_.console();
  const std::string after_move = program_.console();

  program_.key("ctrl+z");    // back on (6,5,0)
  program_.key("ctrl+y");    // on (9,8,0)
  program_.click(layout_.at("Undo"));
  program_.key("ctrl+shift+z");
  program_.key("ctrl+z");
  program_.click(layout_.at("Redo"));
  program_.key("ctrl+z");    // on (6,5,0), still selected
  EXPECT_EQ(program_.console(), after_move) << "undo and redo print nothing";

  const auto elsewhere = pixel_of({3, 3, 0});
  program_.drag_between(start[0], start[1], elsewhere[0], elsewhere[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 set to (3,3,0) Protocol=g")) << program_.console();
  program_.key("ctrl+z");
  program_.click(layout_.at("Result TXT"));
  ASSERT_TRUE(program_.console_shows("WC 0 set to (3,3,0) Protocol=g"));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!fs::exists(program_.dir() / "res_1.txt") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_NE(read_file(program_.dir() / "res_1.txt").find("0\t (6,5,0)\t   g"), std::string::npos)
      << read_file(program_.dir() / "res_1.txt");
  program_.key("Escape");
  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

// A brick wall drawn by a real drag from corner to corner, selected by a click beside its line,
// deleted, and brought back by Ctrl+Z: the saved plan holds it.
TEST_F(EditorEndToEndTest, AWallDrawnByADragSelectedDeletedAndUndone) {
  program_.click(layout_.at("tab/Editing"));
  choose("Editing/Click places", "wall");
  choose("Editing/Material", "brick");
  const auto from = pixel_at(4.0, 2.0, 0);
  const auto to = pixel_at(4.1, 9.0, 0);
  program_.drag_between(from[0], from[1], to[0], to[1]);
  const Wall drawn = wall_of(WallMaterial::kBrick, 0, 4, 2, 4, 9);
  ASSERT_TRUE(program_.console_shows("Wall 0 added: " + describe_wall(drawn))) << program_.console();

  choose("Editing/Click places", "nothing");
  const auto beside = pixel_at(4.1, 5.5, 0);
  program_.click_at(beside[0], beside[1]);
  program_.key("Delete");
  ASSERT_TRUE(program_.console_shows("Wall 0 removed")) << program_.console();
  program_.key("ctrl+z");

  program_.click(layout_.at("tab/File"));
  program_.click(layout_.at("Save Plan"));
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!fs::exists(program_.dir() / "plan.json") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
  }
  const Result<PlanRecords> plan = parse_plan(read_file(program_.dir() / "plan.json"));
  ASSERT_TRUE(plan) << plan.error().message;
  EXPECT_EQ(plan.value().walls, std::vector<Wall>{drawn});
  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

// A press on one of the building's edge corners, and one just outside corner (0,0), start walls
// as presses on inner corners do (where the start camera shows them, the press lands just
// outside floor 1's cells).
TEST_F(EditorEndToEndTest, WallsAreDrawnFromTheBuildingsEdgeCorners) {
  program_.click(layout_.at("tab/Editing"));
  choose("Editing/Click places", "wall");
  const struct {
    std::array<double, 2> from, to;  // in corner units, floor 1
    Wall expected;
  } walls[] = {{{8.0, 16.0}, {8.0, 11.0}, wall_of(WallMaterial::kConcrete, 1, 8, 16, 8, 11)},
               {{-0.2, -0.2}, {7.0, 0.0}, wall_of(WallMaterial::kConcrete, 1, 0, 0, 7, 0)}};
  for (size_t i = 0; i < std::size(walls); ++i) {
    const auto from = pixel_at(walls[i].from[0], walls[i].from[1], 1);
    const auto to = pixel_at(walls[i].to[0], walls[i].to[1], 1);
    program_.drag_between(from[0], from[1], to[0], to[1]);
    EXPECT_TRUE(program_.console_shows("Wall " + std::to_string(i) + " added: " + describe_wall(walls[i].expected)))
        << program_.console();
  }
  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

}  // namespace
