// "Add Room" and "Copy Walls" called as both front ends call them: the walls each adds are those
// the "Add Wall" commands of a reference add, with the same console lines, as one step; refusals
// and copies with nothing to add change nothing and are no step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/core/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

// The reference: each wall added as "Add Wall" adds it, in the order given.
Lines add_walls_by_hand(Session& session, const std::vector<Wall>& walls) {
  // A failed assertion leaves only the lambda, so the walls after a refused one are not added, and
  // the caller gets the lines printed up to then.
  return console_lines_of([&] {
    for (const Wall& wall : walls) ASSERT_TRUE(command_add_wall(session, wall).result);
  });
}

// Both sessions start with the same glass wall, so the room's walls are numbered from 1 and the
// undo has an earlier step that it must leave alone.
TEST(RoomCommandTest, ARoomAddsTheFourWallsOfItsSidesAsOneStep) {
  Session session;
  ASSERT_TRUE(command_add_wall(session, wall_of(WallMaterial::kGlass, 1, 0, 0, 0, 16)).result);
  Session reference;
  ASSERT_TRUE(command_add_wall(reference, wall_of(WallMaterial::kGlass, 1, 0, 0, 0, 16)).result);

  CommandOutcome outcome;
  // The corners are given upper first, (6,9) then (2,3); the walls must still come out running
  // from the lower coordinate to the higher.
  const Lines lines = console_lines_of([&] { outcome = command_add_room(session, room_of(WallMaterial::kBrick, 1, 6, 9, 2, 3)); });
  // The order counts, because lines and walls are compared position by position: the side at y 3,
  // then x 6, y 9 and x 2.
  const Lines expected = add_walls_by_hand(reference, {wall_of(WallMaterial::kBrick, 1, 2, 3, 6, 3),
                                                        wall_of(WallMaterial::kBrick, 1, 6, 3, 6, 9),
                                                        wall_of(WallMaterial::kBrick, 1, 2, 9, 6, 9),
                                                        wall_of(WallMaterial::kBrick, 1, 2, 3, 2, 9)});
  EXPECT_TRUE(outcome.result);
  EXPECT_EQ(outcome.status, "");
  EXPECT_EQ(lines, expected);
  // Pins the wording itself; the comparison with the reference would also hold if both commands
  // printed the same wrong text.
  EXPECT_EQ(lines.front(), "Wall 1 added: brick, 8 dB, floor 1 from (2,3) to (6,3)");
  EXPECT_EQ(session.network.walls(), reference.network.walls());

  EXPECT_EQ(command_undo(session).status, "Undid: Add Room");
  EXPECT_EQ(session.network.walls().size(), 1u) << "the whole room goes in one undo";
  EXPECT_EQ(command_redo(session).status, "Redid: Add Room");
  EXPECT_EQ(session.network.walls(), reference.network.walls());
}

TEST(RoomCommandTest, ALineAddsItsOneWallAndARefusedRoomTouchesNothing) {
  Session session;
  // Both corners have x 5, so the room shrinks to a single wall, and its ends 12 and 1 are stored
  // as 1 to 12.
  ASSERT_TRUE(command_add_room(session, room_of(WallMaterial::kWood, 0, 5, 12, 5, 1)).result);
  EXPECT_EQ(session.network.walls(), std::vector<Wall>{wall_of(WallMaterial::kWood, 0, 5, 1, 5, 12)});
  // Counted after the accepted line, so any step a refusal below recorded would show as a
  // difference.
  const size_t steps = session.history.undo_steps();

  struct Case {
    Room room;
    const char* status;
  } cases[] = {
      {room_of(WallMaterial::kWood, 0, 3, 3, 3, 3), "The room has no walls: (3,3) to (3,3)"},
      {room_of(WallMaterial::kWood, 0, 0, 0, 17, 4), "The room leaves the grid: (0,0) to (17,4); corners are 0 to 16"},
      {room_of(WallMaterial::kWood, 6, 0, 0, 4, 4), "The room is on floor 6; floors are 0 to 5"},
  };
  for (const Case& c : cases) {
    CommandOutcome outcome;
    // A refusal prints nothing; its reason is found in the status alone.
    EXPECT_EQ(console_lines_of([&] { outcome = command_add_room(session, c.room); }), Lines{});
    EXPECT_TRUE(outcome.values_refused()) << c.status;
    EXPECT_EQ(outcome.status, c.status);
  }
  EXPECT_EQ(session.network.walls().size(), 1u);
  EXPECT_EQ(session.history.undo_steps(), steps) << "a refusal is no step";
}

class CopyWallsCommandTest : public ::testing::Test {
 protected:
  // Leaves six walls: 0 to 3 are the room's sides, 4 is the glass wall, all on floor 0, and 5 is
  // the metal one on floor 2. The tests rely on these positions and counts.
  void SetUp() override {
    console_lines_of([&] {
      ASSERT_TRUE(command_add_room(session_, room_of(WallMaterial::kConcrete, 0, 0, 0, 8, 8)).result);
      ASSERT_TRUE(command_add_wall(session_, wall_of(WallMaterial::kGlass, 0, 8, 4, 16, 4)).result);
      // Floor 2 already has the room's left side, from its other end and in another material.
      ASSERT_TRUE(command_add_wall(session_, wall_of(WallMaterial::kMetal, 2, 0, 8, 0, 0)).result);
    });
  }
  Session session_;
};

TEST_F(CopyWallsCommandTest, TheCopyAddsWhatAReferenceAddsAndSaysHowMany) {
  Session reference;
  console_lines_of([&] {
    // Repeats the session's walls in their order, so that the walls added next get the same
    // numbers in both sessions.
    for (const Wall& wall : session_.network.walls()) ASSERT_TRUE(command_add_wall(reference, wall).result);
  });
  std::vector<Wall> by_hand;
  // Floor by floor, and within a floor in the order of the source walls, which is the order the
  // copy must print and store.
  for (const int32_t floor : {1, 2}) {
    for (size_t i = 0; i < 5; ++i) {
      Wall wall = session_.network.walls()[i];
      wall.floor = floor;
      // Five walls onto two floors make 10; leaving this one out gives the 9 copied and 1 already
      // there of the summary line.
      if (floor == 2 && i == 3) continue;  // the left side floor 2 has
      by_hand.push_back(wall);
    }
  }
  Lines expected = add_walls_by_hand(reference, by_hand);
  expected.push_back("Copied 9 walls from floor 0 to floors 1 to 2; 1 already there");

  CommandOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = command_copy_walls(session_, 0, 1, 2); }), expected);
  EXPECT_TRUE(outcome.result);
  EXPECT_EQ(outcome.status, expected.back());
  EXPECT_TRUE(outcome.status_repeats_console);
  EXPECT_EQ(session_.network.walls(), reference.network.walls());

  EXPECT_EQ(command_undo(session_).status, "Undid: Copy Walls");
  // Back to the fixture's six: one undo takes away the walls of both floors.
  EXPECT_EQ(session_.network.walls().size(), 6u);
}

TEST_F(CopyWallsCommandTest, ACopyWithNothingToAddOrOnWrongFloorsIsNoStep) {
  // Fills floor 3 first, so the same copy in the first case below finds all five walls there.
  ASSERT_TRUE(command_copy_walls(session_, 0, 3, 3).result);
  // A copy of the list, not a reference, so it keeps the state from before the cases.
  const std::vector<Wall> walls = session_.network.walls();
  const size_t steps = session_.history.undo_steps();
  struct Case {
    int32_t from, first, last;
    // Separates wrong floors, which are refused, from copies that are accepted but find nothing to
    // add; neither kind may become a step.
    bool refused;
    const char* status;
  } cases[] = {
      {0, 3, 3, false, "No walls copied from floor 0 to floor 3; 5 already there"},
      {0, 0, 0, false, "No walls copied from floor 0 to floor 0; 5 already there"},
      {4, 0, 5, false, "Floor 4 has no walls to copy"},
      {0, 6, 6, true, "Floor 6 is not a floor; floors are 0 to 5"},
      {0, 2, 1, true, "The floors to copy to run from 2 to 1; the first must be the lower"},
  };
  for (const Case& c : cases) {
    CommandOutcome outcome;
    const Lines lines = console_lines_of([&] { outcome = command_copy_walls(session_, c.from, c.first, c.last); });
    EXPECT_EQ(outcome.values_refused(), c.refused) << c.status;
    EXPECT_EQ(outcome.status, c.status);
    // An accepted copy prints its status as its one console line, while a refused one prints none.
    EXPECT_EQ(lines, c.refused ? Lines{} : Lines{c.status});
  }
  EXPECT_EQ(session_.network.walls(), walls);
  EXPECT_EQ(session_.history.undo_steps(), steps);
}

}  // namespace
