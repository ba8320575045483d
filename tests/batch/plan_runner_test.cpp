// The batch runner in-process, in a scratch folder: its status stream carries what the window
// would show, apart from a status that only repeats a console line, which stays on standard output.
#include "batch/plan_runner.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/plan_script.h"
#include "tests/core/console_capture.h"
#include "tests/files/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

class PlanRunnerTest : public ScratchDirTest {};

TEST_F(PlanRunnerTest, FailedReportIsAStatusLineFailedExportAndImportStayOnTheConsole) {
  block_file_name("res_1.txt");
  block_file_name("Top_1.txt");
  const PlanScript script = parse_plan_script(
      "ap 17 1 0 0 g\n"
      "export\n"
      "import gone.top\n"
      "report\n"
      "report\n",
      "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  Lines not_written;
  const Lines console = console_lines_of([&] { not_written = run_plan(script.commands, status); });
  EXPECT_EQ(status.str(), "Wrong Values! Please try again!\nCould not create file res_1.txt\nCreated file res_2.txt\n");
  EXPECT_EQ(console, (Lines{"Error creating file Top_1.txt", "Error opening file gone.top", "gone.top",
                            "Error creating file res_1.txt"}));
  // A refused entry and a failed import wrote nothing they were asked to write.
  EXPECT_EQ(not_written, (Lines{"Top_1.txt", "res_1.txt"}));
}

TEST_F(PlanRunnerTest, EachRunStartsFromAnEmptyNetworkNumberedFromOne) {
  const PlanScript script = parse_plan_script("card 2 2 0 g\nexport\nreport\n", "plan");
  ASSERT_TRUE(script.errors.empty());
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    std::ostringstream status;
    Lines not_written;
    const Lines console = console_lines_of([&] { not_written = run_plan(script.commands, status); });
    EXPECT_EQ(status.str(), "Created file res_1.txt\n");
    EXPECT_TRUE(not_written.empty());
    EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect", "Network topology extracted to file Top_1.txt"}));
  }
}

TEST_F(PlanRunnerTest, PlaceLineForCapacityConnectsThePlannedCards) {
  // Two cards in one cell at 30 Mbit/s: the cap shared by two is 27, so one access point each.
  const PlanScript script = parse_plan_script("card 3 3 1 g\ncard 3 3 1 g\nplace g 7 30 capacity\n", "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  const Lines console = console_lines_of([&] { run_plan(script.commands, status); });
  EXPECT_EQ(status.str(), "");
  EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect", "WC 1 found no suitable AP to connect",
                            "Placed AP: SSID=0 (3,3,1) Power=7 Protocol=g", "WC 0 connected to AP 0",
                            "WC 1 connected to AP 0", "Placed AP: SSID=1 (3,3,1) Power=7 Protocol=g",
                            "WC 0 connected to AP 0", "WC 1 connected to AP 1",
                            "Placed 2 access points: all 2 cards of protocol g get 30 Mbit/s or more with the "
                            "planned connections"}));
}

TEST_F(PlanRunnerTest, PlaceLineRunsItsMethodAndItsSummaryStaysOnTheConsole) {
  const PlanScript script = parse_plan_script("card 3 3 1 a\ncard 9 9 1 g\nplace a 20 54 exact\nplace g 7 54\n", "plan");
  ASSERT_TRUE(script.errors.empty());
  std::ostringstream status;
  const Lines console = console_lines_of([&] { run_plan(script.commands, status); });
  EXPECT_EQ(status.str(), "");
  EXPECT_EQ(console, (Lines{"WC 0 found no suitable AP to connect", "WC 1 found no suitable AP to connect",
                            "Placed AP: SSID=0 (3,3,1) Power=20 Protocol=a", "WC 0 connected to AP 0",
                            "Placed 1 access point: 1 of 1 cards of protocol a can be offered 54 Mbit/s before "
                            "sharing; with the present connections 1 gets 54 Mbit/s or more; optimum proven: 1",
                            "Placed AP: SSID=1 (9,9,1) Power=7 Protocol=g", "WC 1 connected to AP 1",
                            "Placed 1 access point: 1 of 1 cards of protocol g can be offered 54 Mbit/s before "
                            "sharing; with the present connections 1 gets 54 Mbit/s or more"}));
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
  Lines not_written;
  const Lines console = console_lines_of([&] { not_written = run_plan(script.commands, status); });
  EXPECT_EQ(status.str(), "No access point 3\nWrong Values! Please try again!\nNo card 1\n");
  EXPECT_EQ(console, (Lines{"WC 0 connected to AP 0", "WC 0 set to (4,6,2) Protocol=g", "WC 0 connected to AP 0",
                            "AP 0 set to (3,5,2) Power=30 Protocol=b", "WC 0 found no suitable AP to connect",
                            "WC 0 set to (2,5,3) Protocol=b", "WC 0 connected to AP 0", "AP 0 removed",
                            "WC 0 found no suitable AP to connect", "WC 0 removed"}));
  EXPECT_TRUE(not_written.empty()) << "a refused line is no failed write";
}

}  // namespace
