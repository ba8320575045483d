// The real program on a private Xvfb, driven with xdotool like a user: "Demo Nodes" then
// "Result TXT", a second session beside a first one's files, an out-of-range entry with its red message and the field as typed, a resize the window
// refuses, and the exit statuses of Escape and Quit. Clicks land where the headless layout puts
// each control; ImageMagick's import grabs the window.
#include <fcntl.h>  // open for the server's /dev/null
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/view/running_program.h"

namespace {

using namespace ardenet_test;
// Each test starts its own copy of the program, sends it clicks and keys, and judges it from
// outside by its console text, the files in its folder, the pixels of its window, its geometry and
// its exit status. The program runs at its own pace, so results are polled in 100 ms steps up to a
// limit, and a slow machine costs time before it costs a failure. Files a test needs beforehand
// are written into the running program's folder ahead of the click that uses them. Each test ends
// by closing the program and checking the status it left.
constexpr const char* kProgram = ARDENET_BINARY;

// The rows of the report table under the dashed line of this length, up to the blank line.
std::vector<std::string> table_rows(const std::vector<std::string>& report, std::size_t dashes) {
  // Stays empty when no line is exactly that many dashes, so a missing table shows up as a wrong
  // row count in the caller.
  std::vector<std::string> rows;
  bool inside = false;
  for (const std::string& line : report) {
    if (inside) {
      // Without a blank line after it, the table runs to the end of the report.
      if (line.empty()) break;
      rows.push_back(line);
    } else if (line == std::string(dashes, '-')) {
      inside = true;
    }
  }
  return rows;
}

// GoogleTest builds a new fixture for every test, so no files or console text carry over from one
// to the next. A failed assertion in SetUp skips the test body, so no clicks are sent when there
// is no window.
class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program_.has_window()) << "no \"Ardenet\" window appeared"; }
  std::map<std::string, ControlRect> layout_ = start_layout();
  RunningProgram program_{kProgram};
};

TEST_F(EndToEndTest, DemoNodesThenResultTxtWritesTheReportOfWhatTheConsoleSaid) {
  program_.click(layout_.at("Demo Nodes"));
  std::vector<std::string> card_lines;
  for (int i = 0; i < 50 && card_lines.size() < 10; ++i) {
    std::this_thread::sleep_for(100ms);
    // The whole console is read again on every pass; without clearing, lines already seen would be
    // counted twice.
    card_lines.clear();
    for (const std::string& line : lines_of(program_.console())) {
      if (line.rfind("WC ", 0) == 0) card_lines.push_back(line);
    }
  }
  ASSERT_EQ(card_lines.size(), 10u) << program_.console();

  program_.click(layout_.at("Result TXT"));
  program_.park_pointer();
  const Image shown = program_.grab();
  // The same region holds fewer than 20 red pixels at the start, as the out-of-range test checks,
  // so a count above 1000 means a message is there.
  EXPECT_GT(shown.count_red(kLeftStripWidth, 300, kWindowWidth, 400), 1000) << "\"Created file res_1.txt\" in red";

  const fs::path report_file = program_.dir() / "res_1.txt";
  for (int i = 0; i < 30 && !fs::exists(report_file); ++i) std::this_thread::sleep_for(100ms);
  const auto report = lines_of(read_file(report_file));
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report[0], "802.11 Ardenet by Pellmar and Dovrin");
  EXPECT_EQ(table_rows(report, 71).size(), 2u) << "two demo access points";
  const auto cards = table_rows(report, 120);
  ASSERT_EQ(cards.size(), 10u);
  const std::regex connected("WC (\\d+) connected to AP (\\d+)");
  const std::regex unconnected("WC (\\d+) found no suitable AP to connect");
  for (std::size_t n = 0; n < 10; ++n) {
    std::smatch m;
    SCOPED_TRACE(card_lines[n]);
    // The tab ends the number, so row 1 must start with "1" and a tab, and a row for card 10 does
    // not pass for it.
    EXPECT_EQ(cards[n].rfind(std::to_string(n) + "\t", 0), 0u);
    if (std::regex_match(card_lines[n], m, connected)) {
      // Console line n must be about card n, which lets row n of the report be compared with it
      // directly.
      EXPECT_EQ(m[1], std::to_string(n));
      // Tabs on both sides make the access point's number match a whole column, not part of a
      // longer number.
      EXPECT_NE(cards[n].find("\t" + m[2].str() + "\t"), std::string::npos) << cards[n];
    } else {
      ASSERT_TRUE(std::regex_match(card_lines[n], m, unconnected));
      EXPECT_NE(cards[n].find("Not connected"), std::string::npos) << cards[n];
    }
  }

  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

TEST_F(EndToEndTest, AClickPressedAndReleasedWithinOneSlowFrameStillWritesTheReport) {
  constexpr int kCards = 1500;
  write_big_topology(program_.dir() / "Top_1.txt", 60, kCards);
  // Once Import / Export is open, positions come from this second layout, for Result TXT as well.
  const auto open = layout_with_files_open();
  program_.click(layout_.at("Import / Export"));
  program_.click(open.at("Import"));
  // Cards count from 0, so the last of 1500 is 1499; the space after it stops a longer number from
  // matching.
  const std::string last_card = "Importing WC: #=" + std::to_string(kCards - 1) + " ";
  for (int i = 0; i < 300 && program_.console().find(last_card) == std::string::npos; ++i) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(program_.console().find(last_card), std::string::npos) << "the big network was imported";

  program_.quick_click(open.at("Result TXT"));
  const fs::path report_file = program_.dir() / "res_1.txt";
  for (int i = 0; i < 600 && !fs::exists(report_file); ++i) std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(fs::exists(report_file)) << "the click was lost";
  std::size_t rows = 0;
  // The file can exist before all its rows are in it, so it is read again until the table is full
  // or 100 passes are over.
  for (int i = 0; i < 100 && rows < kCards; ++i, std::this_thread::sleep_for(100ms)) {
    rows = table_rows(lines_of(read_file(report_file)), 120).size();
  }
  EXPECT_EQ(rows, static_cast<std::size_t>(kCards));

  program_.key("Escape");
  // A longer limit than the default, as the program is closing with the big network loaded.
  EXPECT_EQ(program_.wait_for_exit(20000ms), 0);
}

// A second session in the folder of a first: its report and its export pass over the first
// session's files, and Import reads the file Export wrote, which "File name" then names.
TEST_F(EndToEndTest, ASecondSessionKeepsTheFirstSessionsFilesAndImportsItsOwnExport) {
  const std::string earlier_report = "the first session's report, a 93% plan\n";
  std::ofstream(program_.dir() / "res_1.txt", std::ios::binary) << earlier_report;
  write_big_topology(program_.dir() / "Top_1.txt", 1, 1);
  // Read back from disk, so the later comparison is with the exact bytes the program found there.
  const std::string earlier_topology = read_file(program_.dir() / "Top_1.txt");
  const auto open = layout_with_files_open();
  program_.click(layout_.at("Demo Nodes"));
  program_.click(layout_.at("Import / Export"));
  program_.click(open.at("Result TXT"));
  program_.click(open.at("Export"));
  ASSERT_TRUE(program_.console_shows("Network topology extracted to file Top_2.txt")) << program_.console();
  program_.click(open.at("Clear"));
  program_.click(open.at("Import"));
  ASSERT_TRUE(program_.console_shows("Top_2.txt")) << program_.console();
  EXPECT_NE(program_.console().find("Importing network topology from Top_2.txt"), std::string::npos)
      << program_.console();
  EXPECT_EQ(program_.console().find("Importing network topology from Top_1.txt"), std::string::npos);
  EXPECT_EQ(read_file(program_.dir() / "res_1.txt"), earlier_report);
  EXPECT_EQ(read_file(program_.dir() / "Top_1.txt"), earlier_topology);
  // The number inside the report follows the file's own number, 2 here because res_1.txt was
  // taken.
  EXPECT_NE(read_file(program_.dir() / "res_2.txt").find("Result file #2"), std::string::npos);
  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

TEST_F(EndToEndTest, OutOfRangeXShowsTheRedMessageAndTheFieldKeepsWhatWasTyped) {
  const ControlRect field = layout_.at("AP position X");
  const Image before = program_.grab();
  EXPECT_LT(before.count_red(kLeftStripWidth, 300, kWindowWidth, 400), 20);

  program_.click(field);
  // Backspace and Delete clear both sides of the cursor, so up to three characters go on each side
  // wherever the click put it.
  for (int i = 0; i < 3; ++i) {
    program_.key("BackSpace");
    program_.key("Delete");
  }
  program_.type("17");
  program_.park_pointer();
  const Image typed = program_.grab();
  EXPECT_FALSE(typed.same_region(before, field)) << "the field shows 17";

  program_.click(layout_.at("Add AP"));
  program_.park_pointer();
  const Image rejected = program_.grab();
  EXPECT_GT(rejected.count_red(kLeftStripWidth, 300, kWindowWidth, 400), 1000)
      << "\"AP position X is 17; it must be 1 to 16\" in red";
  // Compared with the grab from before typing, so a field put back to its first value would fail
  // here.
  EXPECT_FALSE(rejected.same_region(before, field)) << "the field does not go back to 1";
  // No card line at all may have been printed after the refused entry.
  EXPECT_EQ(program_.console().find("WC "), std::string::npos);

  program_.key("Escape");
  EXPECT_EQ(program_.wait_for_exit(), 0);
}

TEST_F(EndToEndTest, WindowReturnsTo1024x768AfterAResizeAndQuitExitsWithStatus1) {
  program_.resize(800, 600);
  // Declared outside the loop so that a failure can print the last geometry seen.
  std::string geometry;
  for (int i = 0; i < 30; ++i) {
    std::this_thread::sleep_for(100ms);
    geometry = program_.geometry();
    if (geometry.find("1024x768") != std::string::npos) break;
  }
  EXPECT_NE(geometry.find("1024x768"), std::string::npos) << geometry;

  program_.click(layout_.at("Quit"));
  // Quit leaves status 1 where Escape leaves 0, so the two ways out can be told apart.
  EXPECT_EQ(program_.wait_for_exit(), 1);
}

}  // namespace
