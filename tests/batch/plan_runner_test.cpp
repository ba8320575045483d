// The batch runner in-process, in a scratch folder: its status stream carries what the window
// would show, apart from a status that only repeats a console line, which stays on standard output.
#include "batch/plan_runner.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/plan_script.h"
#include "tests/core/console_capture.h"
#include "tests/files/scratch_dir.h"
#include "tests/support/test_images.h"

namespace {

using Lines = std::vector<std::string>;

class PlanRunnerTest : public ScratchDirTest {};

// In a folder that is gone nothing can be created: the report says why on the status stream, the
// export on the console alone; the import's console line is the original one, so its status,
// which says why, is on the status stream too.
TEST_F(PlanRunnerTest, FailedFilesSayWhyAndAreCountedAsNotWrittenOrNotRead) {
  lose_working_folder();
  const PlanScript script = parse_plan_script(
      "ap 17 1 0 0 g\n"
      "export\n"
      "import gone.top\n"
      "report\n"
      "report\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  PlanRun run;
  const Lines console = console_lines_of([&] { run = run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(status.str(),
            "plan:1: AP position X is 17; it must be 1 to 16\n"
            "Could not open file gone.top: No such file or directory\n"
            "Could not create file res_1.txt: No such file or directory\n"
            "Could not create file res_2.txt: No such file or directory\n");
  EXPECT_TRUE(run.values_refused);
  EXPECT_EQ(console, (Lines{"Error creating file Top_1.txt: No such file or directory", "Error opening file gone.top",
                            "gone.top", "Error creating file res_1.txt: No such file or directory",
                            "Error creating file res_2.txt: No such file or directory"}));
  // A refused entry wrote nothing it was asked to write.
  EXPECT_EQ(run.files_not_written, (Lines{"Top_1.txt", "res_1.txt", "res_2.txt"}));
  EXPECT_EQ(run.files_not_read, Lines{"gone.top"});
}

// A second run in the same folder starts from an empty network and passes over the first run's
// files, which stay as they were.
TEST_F(PlanRunnerTest, ASecondRunInTheSameFolderKeepsTheFirstRunsFiles) {
  const PlanScript script = parse_plan_script("card 2 2 0 g\nexport\nreport\n", "plan");
  ASSERT_TRUE(script.errors.empty());
  std::string first_report;
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    const std::string number = std::to_string(time);
    std::ostringstream status;
    PlanRun run;
    const Lines console = console_lines_of([&] { run = run_plan(script.commands, status, "plan", 1); });
    EXPECT_EQ(status.str(), "Created file res_" + number + ".txt\n");
    EXPECT_TRUE(run.files_not_written.empty());
    EXPECT_FALSE(run.values_refused);
    EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect",
                              "Network topology extracted to file Top_" + number + ".txt"}));
    if (time == 1) first_report = read_text("res_1.txt");
  }
  EXPECT_EQ(read_text("res_1.txt"), first_report);
  EXPECT_NE(read_text("res_2.txt").find("Result file #2"), std::string::npos);
}

TEST_F(PlanRunnerTest, PlaceLineForCapacityConnectsThePlannedCards) {
  // Two cards in one cell at 30 Mbit/s: the cap shared by two is 27, so one access point each.
  const PlanScript script = parse_plan_script("card 3 3 1 g\ncard 3 3 1 g\nplace g 7 30 capacity\n", "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  const Lines console = console_lines_of([&] { run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(status.str(), "");
  EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect", "WC 1 found no suitable AP to connect",
                            "Placed AP: SSID=0 (3,3,1) Power=7 Protocol=g", "WC 0 connected to AP 0",
                            "WC 1 connected to AP 0", "Placed AP: SSID=1 (3,3,1) Power=7 Protocol=g",
                            "WC 0 connected to AP 0", "WC 1 connected to AP 1",
                            "Placed 2 access points: all 2 cards of protocol g get 30 Mbit/s or more with the "
                            "planned connections; the lowest gets 54 Mbit/s"}));
}

TEST_F(PlanRunnerTest, PlaceLineRunsItsMethodAndItsSummaryStaysOnTheConsole) {
  const PlanScript script = parse_plan_script("card 3 3 1 a\ncard 9 9 1 g\nplace a 20 54 exact\nplace g 7 54\n", "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  const Lines console = console_lines_of([&] { run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(status.str(), "");
  EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect", "WC 1 found no suitable AP to connect",
                            "Placed AP: SSID=0 (3,3,1) Power=20 Protocol=a", "WC 0 connected to AP 0",
                            "Placed 1 access point: 1 of 1 cards of protocol a can be offered 54 Mbit/s before "
                            "sharing; the lowest is offered 54 Mbit/s; with the present connections 1 gets 54 "
                            "Mbit/s or more; optimum proven: 1",
                            "Placed AP: SSID=1 (9,9,1) Power=7 Protocol=g", "WC 1 connected to AP 1",
                            "Placed 1 access point: 1 of 1 cards of protocol g can be offered 54 Mbit/s before "
                            "sharing; the lowest is offered 54 Mbit/s; with the present connections 1 gets 54 "
                            "Mbit/s or more"}));
}

// A device that is not there is no script error: its line is refused with the status, like an
// entry out of range, and the run goes on.
TEST_F(PlanRunnerTest, EditingLinesRunTheirCommandsAndAMissingDeviceIsOnlyRefused) {
  const PlanScript script = parse_plan_script(
      "ap 4 4 1 50 g\n"
      "card 5 4 1 g\n"
      "move ap 3 1 1 0\n"
      "move card 0 4 6 2\n"
      "set ap 0 3 5 2 30 b\n"
      "set card 0 2 5 3 b\n"
      "set card 0 4 5 9 b\n"
      "remove card 1\n"
      "remove ap 0\n"
      "remove card 0\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  PlanRun run;
  const Lines console = console_lines_of([&] { run = run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(status.str(), "plan:3: No access point 3\nplan:7: Card floor is 9; it must be 0 to 5\nplan:8: No card 1\n");
  EXPECT_TRUE(run.values_refused);
  const Lines& not_written = run.files_not_written;
  EXPECT_EQ(console, (Lines{"WC 0 connected to AP 0", "WC 0 set to (4,6,2) Protocol=g", "WC 0 connected to AP 0",
                            "AP 0 set to (3,5,2) Power=30 Protocol=b", "WC 0 found no suitable AP to connect",
                            "WC 0 set to (2,5,3) Protocol=b", "WC 0 connected to AP 0", "AP 0 removed",
                            "WC 0 found no suitable AP to connect", "WC 0 removed"}));
  EXPECT_TRUE(not_written.empty()) << "a refused line is no failed write";
}

// A plan saved and opened says so on the status stream; a save that fails is a file not written,
// an open that fails a file not read, and both failures stay on the console.
TEST_F(PlanRunnerTest, PlanLinesSaveAndOpenAndTheirFailuresAreCountedApart) {
  block_file_name("blocked.json");
  const PlanScript script = parse_plan_script(
      "card 2 2 0 g\n"
      "save office.json\n"
      "save blocked.json\n"
      "clear\n"
      "open gone.json\n"
      "open office.json\n"
      "export\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  PlanRun run;
  const Lines console = console_lines_of([&] { run = run_plan(script.commands, status, "plan", 1); });
  const Lines& not_written = run.files_not_written;
  EXPECT_FALSE(run.values_refused) << "a file that fails is no refused line";
  EXPECT_EQ(status.str(), "Saved plan office.json\nOpened plan office.json\n");
  EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect", "Error creating file blocked.json: Is a directory",
                            "Error opening file gone.json: No such file or directory",
                            "Network topology extracted to file Top_1.txt"}));
  EXPECT_EQ(not_written, Lines{"blocked.json"});
  EXPECT_EQ(run.files_not_read, Lines{"gone.json"});
  EXPECT_EQ(read_bytes("Top_1.txt").size(), 8u + 17u) << "the opened plan's card";
}

// An image line's file that cannot be read is a status and a file not read; the run goes on, and
// removing from a floor without an image is a refused line.
TEST_F(PlanRunnerTest, ImageLinesPutAndTakeAwayAndAFileNotReadIsCounted) {
  ardenet_test::write_file("office-1.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(20, 10)));
  ardenet_test::write_file("notes.png", "notes");
  const PlanScript script = parse_plan_script(
      "image 1 office-1.png 0.5\n"
      "image 2 notes.png\n"
      "image 3 gone.png\n"
      "image 4 none\n"
      "image 1 none\n"
      "undo\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  PlanRun run;
  const Lines console = console_lines_of([&] { run = run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(console, (Lines{"Floor 1 image: office-1.png, 20 x 10 pixels, opacity 0.5", "Floor 1 image removed"}));
  EXPECT_EQ(status.str(),
            "Could not read image notes.png: not a PNG or JPEG file\n"
            "Could not read image gone.png: No such file or directory\n"
            "plan:4: Floor 4 has no image\n"
            "Undid: Floor Image\n");
  EXPECT_EQ(run.files_not_read, (Lines{"notes.png", "gone.png"}));
  EXPECT_TRUE(run.files_not_written.empty());
  EXPECT_TRUE(run.values_refused);
}

// Undo and redo speak through the status stream; nothing to undo is a status, no failure, and
// the file counters go on: the report after an undone report is res_2.txt.
TEST_F(PlanRunnerTest, UndoAndRedoLinesShowTheirStatusAndTheRunGoesOn) {
  const PlanScript script = parse_plan_script(
      "undo\n"
      "ap 4 4 1 50 g\n"
      "card 5 4 1 g\n"
      "card 14 14 1 g\n"
      "undo\n"
      "undo\n"
      "redo\n"
      "report\n"
      "undo\n"
      "remove card 7\n"
      "redo\n"
      "redo\n"
      "report\n"
      "export\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  PlanRun run;
  const Lines console = console_lines_of([&] { run = run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(status.str(),
            "Nothing to undo\nUndid: Add Wifi Card\nUndid: Add Wifi Card\nRedid: Add Wifi Card\nCreated file "
            "res_1.txt\nUndid: Result TXT\nplan:10: No card 7\nRedid: Result TXT\nNothing to redo\nCreated file res_2.txt\n");
  // Undoing prints nothing. The export holds the network the steps left: one card, since the
  // report, a step of its own, dropped the second card's redo.
  EXPECT_EQ(console, (Lines{"WC 0 connected to AP 0", "WC 1 found no suitable AP to connect",
                            "Network topology extracted to file Top_1.txt"}));
  EXPECT_EQ(read_bytes("Top_1.txt").size(), 8u + 21u + 17u);
  EXPECT_TRUE(run.files_not_written.empty());
  EXPECT_TRUE(run.values_refused) << "the card that does not exist";
}

// A script that opens a plan with view choices and saves it again keeps them: the batch planner
// has no view, but the plan it writes back is the plan it read.
TEST_F(PlanRunnerTest, ViewChoicesOfAnOpenedPlanAreSavedAgain) {
  const std::string chosen = R"({"format": "ardenet-plan", "version": 1,
    "view": {"floors": 2, "from_above": true}, "access_points": [], "cards": []})";
  write_bytes("chosen.json", std::vector<uint8_t>(chosen.begin(), chosen.end()));
  const PlanScript script = parse_plan_script(
      "save before.json\n"
      "open chosen.json\n"
      "card 2 2 0 g\n"
      "save after.json\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  console_lines_of([&] { run_plan(script.commands, status, "plan", 1); });
  EXPECT_EQ(read_text("before.json").find("\"view\""), std::string::npos) << "nothing chosen, nothing written";
  EXPECT_NE(read_text("after.json")
                .find("\"view\": {\"floors\": 2, \"from_above\": true, \"labels\": \"scene\", \"rings\": \"all\", "
                      "\"messages\": \"in_place\"}"),
            std::string::npos)
      << read_text("after.json");
}

// Steps are kept only for a script that can undo; a run without them writes what a run with them
// writes, to the byte: console lines, status lines and the report.
TEST_F(PlanRunnerTest, ARunWithoutUndoStepsGivesWhatARunWithThemGives) {
  struct Case {
    const char* script;
    bool undoes;
  };
  const Case cases[] = {
      {"ap 4 4 1 50 g\nap 9 9 1 80 g\ncard 5 5 1 g\ncard 8 8 1 g\ncard 6 6 2 g\nrecalculate\nreport\n", false},
      {"ap 4 4 1 50 g\ncard 5 5 1 g\ncard 17 1 0 g\nmove ap 0 9 9 1\nremove card 0\nreport\n", false},
      {"ap 4 4 1 50 g\ncard 5 5 1 g\ncard 6 6 1 g\nundo\nreport\n", true},
      {"ap 4 4 1 50 g\ncard 5 5 1 g\nundo\nredo\nreport\n", true},
      {"redo\nap 4 4 1 50 g\nreport\n", true},
  };
  const auto run_with = [&](const PlanScript& script, UndoSteps steps) {
    std::ostringstream status;
    Lines console = console_lines_of([&] { run_plan(script.commands, status, "plan", 3, steps); });
    std::ifstream in("res_1.txt", std::ios::binary);
    std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove("res_1.txt");
    console.push_back(status.str());
    console.push_back(report);
    return console;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const PlanScript script = parse_plan_script(c.script, "plan");
    ASSERT_TRUE(script.errors.empty());
    EXPECT_EQ(script_undoes(script.commands), c.undoes);
    const Lines kept = run_with(script, UndoSteps::kAlways);
    EXPECT_FALSE(kept.back().empty());  // the report was written
    EXPECT_EQ(run_with(script, UndoSteps::kWhereUndone), kept);
  }
}

}  // namespace
