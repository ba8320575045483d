// Undo and redo of the commands: each kind of step undone and redone exactly with its name in the
// status, what is no step (a refusal, "No APs exist!", a file that cannot be had) keeping what
// could be redone, a new step dropping it, the file counters left alone, and the memory bound
// dropping the oldest steps. The working folder is a scratch folder.
#include "commands/history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/full_disk.h"
#include "tests/files/scratch_dir.h"
#include "tests/files/topology_bytes.h"
#include "tests/placement/placement_fixtures.h"
#include "tests/support/test_images.h"

namespace {

using Lines = std::vector<std::string>;

// The fixture owns one session in a scratch folder, and the tests drive it through run, undo and
// redo, which capture the console so command output stays out of the test log. Files are named by
// relative paths, so they land in that folder.
class HistoryTest : public ScratchDirTest {
 protected:
  // Two access points of g and one of a, cards of both, every connection made: a network each
  // kind of step changes.
  void build() {
    console_lines_of([&] {
      // A fixed seed makes the random draws of the build repeatable, so a test that compares
      // network descriptions starts from the same network each run.
      session_.random.seed(4);
      command_add_access_point(session_, {{4, 4, 1}, 50, Protocol::kG});
      command_add_access_point(session_, {{10, 9, 2}, 80, Protocol::kG});
      command_add_access_point(session_, {{6, 6, 1}, 30, Protocol::kA});
      // The six cards stand on a diagonal over floors 1 and 2. The remainder i % 3 == 2 holds for
      // i = 2 and i = 5, so two cards are of a and four of g.
      for (int i = 0; i < 6; ++i) {
        command_add_card(session_, {{3 + i, 4 + i, 1 + i % 2}, i % 3 == 2 ? Protocol::kA : Protocol::kG});
      }
      command_demo_nodes(session_);
    });
  }
  // The outcome is passed out through the captured reference because console_lines_of returns the
  // printed lines instead. Those lines are dropped here; a test that cares about them calls
  // console_lines_of itself.
  CommandOutcome run(const std::function<CommandOutcome(Session&)>& command) {
    CommandOutcome outcome;
    console_lines_of([&] { outcome = command(session_); });
    return outcome;
  }
  // Undoing must print nothing, whatever the undone command printed when it ran. The check is an
  // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
  CommandOutcome undo() {
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = command_undo(session_); }), Lines{});
    return outcome;
  }
  CommandOutcome redo() {
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = command_redo(session_); }), Lines{});
    return outcome;
  }

  Session session_;
  // A reference to the session's own network, so it must be declared after session_, which it is
  // bound to. It still shows the current network after a command that replaces the contents, such
  // as Open Plan.
  Network& network_ = session_.network;
};

// One row of the table below: the name expected after "Undid: " and "Redid: ", the command to run,
// and the value expected in network_replaced for both its undo and its redo.
struct StepCase {
  const char* name;
  std::function<CommandOutcome(Session&)> command;
  bool renumbers;  // undoing it puts in or takes out a device before the end of its list
};

// The cases run one after another on the same session. Each is done, undone and redone, and as the
// redo leaves the network in the case's final state, the next case starts from there. The order of
// the rows therefore matters.
TEST_F(HistoryTest, EachKindOfStepIsUndoneAndRedoneExactlyUnderItsName) {
  write_bytes("net.top", TopologyBytes()
                             .i32(2)
                             .ap(0, 3, 4, 1, 10.0f, 'g')
                             .ap(1, 9, 9, 2, 70.0f, 'a')
                             .i32(2)
                             .card(0, 5, 5, 1, 'g')
                             .card(1, 9, 8, 2, 'a')
                             .bytes());
  {
    // The plan to be opened later is made in a session of its own, so neither its devices nor its
    // steps enter the session under test.
    Session session;
    Network& other = session.network;
    console_lines_of([&] {
      command_add_access_point(session, {{2, 2, 0}, 40, Protocol::kB});
      command_add_card(session, {{3, 2, 0}, Protocol::kB});
    });
    ASSERT_TRUE(command_save_plan(session, "other.json").result.ok());
  }
  // Rows that depend on their place: Indoor comes before Basic so that both change the model, and
  // the image rows go from none to a PNG, from that to a JPEG on the same floor, and then to none.
  // Removing access point 0 or card 3 takes a device from inside its list, so those rows expect
  // network_replaced, while an added device goes at the end and does not.
  const StepCase cases[] = {
      {"Add AP", [](Session& s) { return command_add_access_point(s, {{5, 5, 1}, 90, Protocol::kG}); }, false},
      {"Add Wifi Card", [](Session& s) { return command_add_card(s, {{5, 6, 1}, Protocol::kG}); }, false},
      {"Demo Nodes", [](Session& s) { return command_demo_nodes(s); }, false},
      {"Clear", [](Session& s) { return command_clear(s); }, true},
      {"Import", [](Session& s) { return command_import(s, "net.top"); }, true},
      {"Open Plan", [](Session& s) { return command_open_plan(s, "other.json"); }, true},
      {"Recalculate", [](Session& s) { return command_recalculate(s); }, false},
      {"Result TXT", [](Session& s) { return command_result_txt(s); }, false},
      {"Place APs", [](Session& s) { return command_place_access_points(s, request_of(50, 1.0f)); }, false},
      {"Move", [](Session& s) { return command_move_access_point(s, 0, {7, 7, 1}); }, false},
      {"Move", [](Session& s) { return command_move_card(s, 1, {7, 8, 2}); }, false},
      {"Set", [](Session& s) { return command_set_access_point(s, 1, {{2, 3, 0}, 40, Protocol::kA}); }, false},
      {"Set", [](Session& s) { return command_set_card(s, 2, {{4, 4, 1}, Protocol::kG}); }, false},
      {"Set Channel", [](Session& s) { return command_set_channel(s, 0, 9); }, false},
      {"Remove", [](Session& s) { return command_remove_access_point(s, 0); }, true},
      {"Remove", [](Session& s) { return command_remove_card(s, 3); }, true},
      {"Radio Model", [](Session& s) { return command_radio_model(s, RadioModel::kIndoor); }, false},
      {"Radio Model", [](Session& s) { return command_radio_model(s, RadioModel::kBasic); }, false},
      {"Floor Image", [](Session& s) { return command_load_floor_image(s, 1, "office-1.png"); }, false},
      {"Floor Image", [](Session& s) { return command_load_floor_image(s, 1, "office-2.jpg", 0.3f); }, false},
      {"Floor Image", [](Session& s) { return command_remove_floor_image(s, 1); }, false},
  };
  // Both images must exist before the loop reaches the Floor Image rows, since a missing file
  // would be refused and leave the network unchanged.
  ardenet_test::write_file("office-1.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(8, 6)));
  ardenet_test::write_file("office-2.jpg", ardenet_test::jpeg_bytes(ardenet_test::quadrant_image(16, 16)));
  build();
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = describe_network(network_);
    // Reseeding before each command makes its draws independent of how many the earlier cases
    // took, so adding or moving a row does not change the random order another row sees.
    session_.random.seed(9);
    const CommandOutcome done = run(c.command);
    const std::string after = describe_network(network_);
    // A command that changed nothing would make the comparisons after undo and redo pass without
    // proving anything, so the case stops here if the two descriptions are equal.
    ASSERT_NE(after, before);

    const CommandOutcome undone = undo();
    EXPECT_EQ(undone.status, std::string("Undid: ") + c.name);
    EXPECT_TRUE(undone.result.ok());
    EXPECT_EQ(undone.network_replaced, c.renumbers);
    EXPECT_EQ(describe_network(network_), before);
    const CommandOutcome redone = redo();
    EXPECT_EQ(redone.status, std::string("Redid: ") + c.name);
    EXPECT_EQ(redone.network_replaced, c.renumbers);
    EXPECT_EQ(describe_network(network_), after);
    expect_network_invariants(network_);
    // Clear leaves no cards, Import two and Open Plan one, and later rows use card numbers up to
    // 3, so at least four cards are needed. The build adds to what is there: after Open Plan its
    // six cards join the one from the file.
    if (network_.cards().size() < 4) build();  // the cases after a clear need devices again
  }
}

TEST_F(HistoryTest, NothingToUndoOrRedoIsSaidAndChangesNothing) {
  EXPECT_EQ(undo().status, "Nothing to undo");
  EXPECT_EQ(redo().status, "Nothing to redo");
  build();
  const std::string built = describe_network(network_);
  // The build made steps but none has been undone, so there is still nothing to redo.
  EXPECT_EQ(redo().status, "Nothing to redo");
  // Having nothing to redo counts as success with a status to show, not as a failure, and it must
  // not tell the caller that the network was replaced.
  const CommandOutcome nothing = redo();
  EXPECT_TRUE(nothing.result.ok());
  EXPECT_FALSE(nothing.network_replaced);
  EXPECT_EQ(describe_network(network_), built);
  while (session_.history.undo_steps() > 0) undo();
  // Undoing the whole build leads back to the empty network the session began with, which shows
  // that no step of the build was left out.
  EXPECT_TRUE(network_.access_points().empty() && network_.cards().empty());
  EXPECT_EQ(undo().status, "Nothing to undo");
}

// Off, a command runs as it would with steps and leaves nothing to undo; the steps before go, and
// once back on the next command is a step again.
TEST_F(HistoryTest, StepsTurnedOffKeepNoneAndTheCommandsRunTheSame) {
  build();
  // Without steps to begin with, the count of zero after turning them off would prove nothing.
  ASSERT_GT(session_.history.undo_steps(), 0u);
  session_.history.set_keeping_steps(false);
  EXPECT_EQ(session_.history.undo_steps(), 0u);
  const std::string built = describe_network(network_);
  const CommandOutcome added = run([](Session& s) { return command_add_card(s, {{5, 5, 1}, Protocol::kG}); });
  EXPECT_TRUE(added.result.ok());
  EXPECT_NE(describe_network(network_), built);
  EXPECT_EQ(session_.history.undo_steps(), 0u);
  // No memory may be held either: a command run while steps are off must not leave a record that
  // is merely hidden from the count.
  EXPECT_EQ(session_.history.bytes(), 0u);
  EXPECT_EQ(undo().status, "Nothing to undo");

  session_.history.set_keeping_steps(true);
  const std::string before_step = describe_network(network_);
  run([](Session& s) { return command_add_card(s, {{7, 7, 1}, Protocol::kG}); });
  // Exactly one: turning steps on again brings back neither the steps dropped earlier nor the card
  // added while they were off.
  EXPECT_EQ(session_.history.undo_steps(), 1u);
  undo();
  EXPECT_EQ(describe_network(network_), before_step);
}

// A recalculation's random order is not drawn again: redo puts back the order it made.
TEST_F(HistoryTest, RedoDoesNotRunTheCommandAgain) {
  build();
  session_.random.seed(1);
  run([](Session& s) { return command_recalculate(s); });
  const std::string first = describe_network(network_);
  session_.random.seed(2);
  run([](Session& s) { return command_recalculate(s); });
  ASSERT_NE(describe_network(network_), first) << "another order: another connection order";
  // The first undo returns to the network described in first and the second to the built one. A
  // single redo must then give first again, not the result of the later recalculation.
  undo();
  session_.random.seed(3);
  undo();
  session_.random.seed(1);
  redo();
  session_.random.seed(5);
  EXPECT_EQ(describe_network(network_), first);
}

TEST_F(HistoryTest, WhatIsNotCarriedOutIsNoStepAndKeepsWhatCouldBeRedone) {
  // The file opens with a count of one access point and ends there, so the reader finds no record
  // where the count promises one.
  write_bytes("short.top", TopologyBytes().i32(1).bytes());
  // The text breaks off inside a string, so it cannot be parsed as JSON although the file exists
  // and has the right ending.
  write_bytes("damaged.json", {'{', '"', 'f'});
  std::filesystem::create_directory("folder.top");
  // The rows cover places out of range, numbers without a device, one of them negative, files that
  // cannot be used, and bad image values. The save, export and tables rows ask for output, not for
  // a change to the network, and are held to the same rule: no new step and the redo kept.
  const struct {
    const char* name;
    std::function<CommandOutcome(Session&)> command;
  } refusals[] = {
      {"access point out of range", [](Session& s) { return command_add_access_point(s, {{17, 1, 0}, 5, Protocol::kG}); }},
      {"card out of range", [](Session& s) { return command_add_card(s, {{1, 1, 6}, Protocol::kG}); }},
      {"no access point 7", [](Session& s) { return command_move_access_point(s, 7, {1, 1, 1}); }},
      {"no card 99", [](Session& s) { return command_set_card(s, 99, {{1, 1, 1}, Protocol::kG}); }},
      {"move out of range", [](Session& s) { return command_move_card(s, 0, {0, 1, 1}); }},
      {"remove a missing access point", [](Session& s) { return command_remove_access_point(s, 9); }},
      {"remove a missing card", [](Session& s) { return command_remove_card(s, -1); }},
      {"place with power 0", [](Session& s) { return command_place_access_points(s, request_of(0, 1.0f)); }},
      {"import of a missing file", [](Session& s) { return command_import(s, "gone.top"); }},
      {"import of a file cut short", [](Session& s) { return command_import(s, "short.top"); }},
      {"import of a folder", [](Session& s) { return command_import(s, "folder.top"); }},
      {"open of a missing plan", [](Session& s) { return command_open_plan(s, "gone.json"); }},
      {"open of a damaged plan", [](Session& s) { return command_open_plan(s, "damaged.json"); }},
      {"open of a name without .json", [](Session& s) { return command_open_plan(s, "net.top"); }},
      {"save of a plan", [](Session& s) { return command_save_plan(s, "saved.json"); }},
      {"export", [](Session& s) { return command_export(s); }},
      {"tables", [](Session& s) { return command_report_tables(s); }},
      {"image of a missing file", [](Session& s) { return command_load_floor_image(s, 1, "gone.png"); }},
      {"image of a file that is none", [](Session& s) { return command_load_floor_image(s, 1, "short.top"); }},
      {"image on floor 6", [](Session& s) { return command_load_floor_image(s, 6, "office.png"); }},
      {"image of opacity 0", [](Session& s) { return command_load_floor_image(s, 1, "office.png", 0.0f); }},
      {"image removed from a floor without one", [](Session& s) { return command_remove_floor_image(s, 4); }},
  };
  // A good image, so that the rows for floor 6 and opacity 0 are refused for the floor and the
  // opacity and not for a missing file.
  ardenet_test::write_file("office.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(8, 6)));
  build();
  // This card is added and then undone to leave exactly one step to redo. That step is what each
  // row below could wrongly drop.
  run([](Session& s) { return command_add_card(s, {{8, 8, 1}, Protocol::kG}); });
  const std::string with_card = describe_network(network_);
  undo();
  const size_t steps = session_.history.undo_steps();
  // The rows share one session, so the counts are compared with the same figures each time. A row
  // that made a step would also fail the rows after it.
  for (const auto& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    const std::string before = describe_network(network_);
    run(refusal.command);
    EXPECT_EQ(describe_network(network_), before);
    EXPECT_EQ(session_.history.undo_steps(), steps);
    EXPECT_EQ(session_.history.redo_steps(), 1u);
  }
  // The counts alone would not show a damaged step, so the card is redone at the end and the
  // network compared with the one described before the undo.
  EXPECT_EQ(redo().status, "Redid: Add Wifi Card");
  EXPECT_EQ(describe_network(network_), with_card);
}

TEST_F(HistoryTest, RecalculatingWithoutAccessPointsIsNoStepButWithoutCardsIsOne) {
  run([](Session& s) { return command_add_card(s, {{8, 8, 1}, Protocol::kG}); });
  CommandOutcome outcome;
  // The command is run directly under console_lines_of because its printed line is what is
  // checked; run would discard it.
  EXPECT_EQ(console_lines_of([&] { outcome = command_recalculate(session_); }), Lines{"No APs exist!"});
  EXPECT_EQ(session_.history.undo_steps(), 1u);
  // The next undo finds the card's step, so the recalculation that stopped at its message left
  // nothing in between. The network is empty again for the second half.
  EXPECT_EQ(undo().status, "Undid: Add Wifi Card");

  run([](Session& s) { return command_add_access_point(s, {{8, 8, 1}, 5, Protocol::kG}); });
  run([](Session& s) { return command_recalculate(s); });  // nothing to connect: still carried out
  EXPECT_EQ(undo().status, "Undid: Recalculate");
  EXPECT_EQ(undo().status, "Undid: Add AP");
}

TEST_F(HistoryTest, ANewStepAfterAnUndoDropsWhatCouldBeRedone) {
  build();
  run([](Session& s) { return command_add_card(s, {{8, 8, 1}, Protocol::kG}); });
  undo();
  ASSERT_EQ(session_.history.redo_steps(), 1u);
  // The redo held a card added to the end of the list. Once another card has been moved it would
  // describe a network that no longer exists, so the new step must discard it.
  run([](Session& s) { return command_move_card(s, 0, {2, 2, 1}); });
  EXPECT_EQ(session_.history.redo_steps(), 0u);
  EXPECT_EQ(redo().status, "Nothing to redo");
  EXPECT_EQ(undo().status, "Undid: Move");
}

// The numbers belong to the run: a report undone does not hand its number out again.
TEST_F(HistoryTest, FileCountersAndFilesWrittenAreNoPartOfAStep) {
  build();
  EXPECT_EQ(run([](Session& s) { return command_result_txt(s); }).file_written, "res_1.txt");
  run([](Session& s) { return command_export(s); });
  // The export is no step, so this undo takes back the report made before it. Both files stay on
  // disk.
  undo();
  EXPECT_TRUE(std::filesystem::exists("res_1.txt"));
  EXPECT_TRUE(std::filesystem::exists("Top_1.txt"));
  // The undone report had taken number 1. If the undo restored the counter as well, this report
  // would get the name res_1.txt again, which is already in the folder.
  EXPECT_EQ(run([](Session& s) { return command_result_txt(s); }).file_written, "res_2.txt");
  EXPECT_EQ(run([](Session& s) { return command_export(s); }).file_written, "Top_2.txt");
}

// A report whose file fails after its refresh has still changed the stored offers: a step, so
// the undo before it still finds the network it left.
TEST_F(HistoryTest, AReportThatRefreshedAndThenFailedIsAStep) {
  build();
  // A step with a name of its own, so that the last undo below can show that the failed report
  // sits above it as a separate step.
  run([](Session& s) { return command_add_card(s, {{5, 5, 1}, Protocol::kG}); });
  const std::string before = describe_network(network_);
  CommandOutcome failed;
  {
    // The disk counts as full only within this block, so the undo steps and comparisons afterwards
    // run under normal conditions.
    const ScopedFullDisk full;  // the report's text is made, then cannot be written
    failed = run([](Session& s) { return command_result_txt(s); });
  }
  // Both conditions are needed for the case to arise: the command has to fail, and it has to have
  // changed the network before failing.
  ASSERT_FALSE(failed.result.ok());
  ASSERT_NE(describe_network(network_), before) << "the refresh changed the offers";
  EXPECT_EQ(undo().status, "Undid: Result TXT");
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_EQ(undo().status, "Undid: Add Wifi Card");
}

// A network changed behind the history's back no longer matches its steps: they are forgotten
// rather than applied to records they do not describe.
TEST_F(HistoryTest, AChangeMadeOutsideTheStepsForgetsThem) {
  build();
  // The card is added by the core function directly, not by a command, so the history is not told
  // of it.
  console_lines_of([&] { add_card(network_, make_card(2, 2, 2)); });
  const std::string changed = describe_network(network_);
  EXPECT_EQ(undo().status, "Nothing to undo");
  EXPECT_EQ(describe_network(network_), changed);
  // Forgetting the old steps does not stop the history: the next command is recorded against the
  // changed network and undoes back to it.
  run([](Session& s) { return command_add_card(s, {{8, 8, 1}, Protocol::kG}); });
  EXPECT_EQ(undo().status, "Undid: Add Wifi Card");
  EXPECT_EQ(describe_network(network_), changed);
}

TEST_F(HistoryTest, ACommandRunInsideAnotherStepBelongsToIt) {
  build();
  const std::string before = describe_network(network_);
  const size_t steps = session_.history.undo_steps();
  console_lines_of([&] {
    // Each inner command would be a step if run alone. Within the outer record they add none of
    // their own, so the count rises by one and a single undo removes both cards.
    session_.history.record("Outer", [&] {
      command_add_card(session_, {{8, 8, 1}, Protocol::kG});
      command_add_card(session_, {{9, 8, 1}, Protocol::kG});
      return CommandOutcome{};
    });
  });
  EXPECT_EQ(session_.history.undo_steps(), steps + 1);
  EXPECT_EQ(undo().status, "Undid: Outer");
  EXPECT_EQ(describe_network(network_), before);
}

// The bound counts every step's memory; the oldest go first, and the rest still undo exactly.
TEST(HistoryBoundTest, TheOldestStepsGoWhenTheStepsPassTheBound) {
  Network network;
  constexpr size_t kBound = 8 * 1024;
  History history(network, kBound);
  // The entry at index k describes the network after k steps, with the empty network at index 0.
  // One access point and 200 cards give 202 entries in the end.
  std::vector<std::string> states{describe_network(network)};
  console_lines_of([&] {
    history.record("Add AP", [&] {
      add_access_point(network, make_ap(8, 8, 1, 50.0f));
      return CommandOutcome{};
    });
    states.push_back(describe_network(network));
    for (int i = 0; i < 200; ++i) {
      history.record("Add Wifi Card", [&] {
        // The column runs through 1 to 16 and the row goes up after each sixteen cards: i = 17
        // gives column 2 and row 2. The 200 places are all different.
        add_card(network, make_card(1 + i % 16, 1 + i / 16 % 16, 1));
        return CommandOutcome{};
      });
      states.push_back(describe_network(network));
      // Checked after each step and not just at the end, because the bound must hold while steps
      // are being added.
      EXPECT_LE(history.bytes(), kBound);
    }
  });
  EXPECT_LT(history.undo_steps(), 200u) << "some steps went";
  // Undoing holds what redoes the steps, so it too may send the oldest away.
  size_t undone = 0;
  while (history.undo()) {
    ++undone;
    // The last index is 201, so after the first undo the network must match index 200, after the
    // second 199, and so on down.
    ASSERT_EQ(describe_network(network), states[states.size() - 1 - undone]);
    EXPECT_LE(history.bytes(), kBound);
  }
  EXPECT_GT(undone, 10u) << "small steps are small";
  // A step that was dropped can no longer be undone, so its card remains when the undo steps run
  // out.
  EXPECT_FALSE(network.cards().empty()) << "the oldest went";
  size_t redone = 0;
  while (history.redo()) {
    ++redone;
    // The index starts where the undoing stopped and rises by one per redo. With 50 undone, the
    // first redo must match index 202 - 1 - 50 + 1 = 152.
    ASSERT_EQ(describe_network(network), states[states.size() - 1 - undone + redone]);
  }
  EXPECT_GT(redone, 10u);
}

// A step bigger than the bound alone cannot be kept: the network stays as the command left it.
TEST(HistoryBoundTest, AStepBiggerThanTheBoundIsNotKept) {
  Network network;
  History history(network, 4 * 1024);
  console_lines_of([&] {
    // These cards are added before anything is recorded, so they are no steps. The one step tried
    // is the clear, which must hold enough to bring 300 cards back; 4096 bytes would leave less
    // than 14 for each.
    for (int i = 0; i < 300; ++i) add_card(network, make_card(1 + i % 16, 1, 1));
    history.record("Clear", [&] {
      clear_network(network);
      return CommandOutcome{};
    });
  });
  EXPECT_EQ(history.undo_steps(), 0u);
  EXPECT_EQ(history.bytes(), 0u);
  // Dropping the step must not take the command back with it: the cards are gone even though the
  // clear cannot be undone.
  EXPECT_TRUE(network.cards().empty());
}

// The default bound holds a long session of one-device steps on a network of some size.
TEST(HistoryBoundTest, AtLeastAHundredStepsAreKeptWithinTheDefaultBound) {
  Session session;
  Network& network = session.network;
  // 256 shifted left by 20 bits is 268,435,456 bytes, or 256 MiB.
  EXPECT_EQ(session.history.byte_limit(), size_t{256} << 20);
  console_lines_of([&] {
    for (int i = 0; i < 20; ++i) command_add_access_point(session, {{1 + i % 16, 1 + 7 * i % 16, i % 5}, 60, Protocol::kG});
    for (int i = 0; i < 2000; ++i) command_add_card(session, {{1 + 3 * i % 16, 1 + 5 * i % 16, i % 5}, Protocol::kG});
    // The remainder i % 20 keeps to the twenty access points added above. At i = 7 the access
    // point already stands at column 8, row 2, floor 2, where it is moved to, and the total below
    // counts that move as a step too.
    for (int i = 0; i < 150; ++i) command_move_access_point(session, i % 20, {1 + i % 16, 2, i % 5});
  });
  // 20 access points, 2000 cards and 150 moves make 2170, so not one step has been dropped.
  EXPECT_EQ(session.history.undo_steps(), 2170u);
  EXPECT_LT(session.history.bytes(), session.history.byte_limit());
}

}  // namespace
