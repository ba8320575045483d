// ardenet-panel-layout run as the scripts run it, and the places it prints clicked in the real
// program: with the "Import / Export" group closed and, with --files-open, open.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/view/running_program.h"

namespace {

using namespace ardenet_test;
constexpr const char* kTool = ARDENET_LAYOUT_TOOL;
constexpr const char* kProgram = ARDENET_BINARY;

struct Place {
  int x = 0;
  int y = 0;
  std::string tab;
};

// The tool's lines, "key<TAB>x<TAB>y<TAB>tab", by key.
std::map<std::string, Place> places(const std::string& arguments) {
  std::map<std::string, Place> found;
  std::istringstream lines(run(std::string(kTool) + " " + arguments));
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string key, x, y, tab;
    if (!std::getline(fields, key, '\t') || !std::getline(fields, x, '\t') || !std::getline(fields, y, '\t') ||
        !std::getline(fields, tab)) {
      ADD_FAILURE() << "not key, x, y and tab: " << line;
      continue;
    }
    found[key] = {std::stoi(x), std::stoi(y), tab};
  }
  return found;
}

// Opening the group shows its own controls and moves every control under it down as one; the
// others, the bottom strip's tabs and the lists' rows among them, stay where they were.
TEST(PanelLayoutToolTest, WithFilesOpenTheControlsUnderTheGroupMoveDownTogether) {
  const std::map<std::string, Place> closed = places("");
  const std::map<std::string, Place> open = places("--files-open");
  ASSERT_TRUE(closed.count("Import / Export") && closed.count("Quit") && closed.count("tab/Planning"));
  const int header = closed.at("Import / Export").y;
  for (const char* key : {"File name", "Import", "Export"}) {
    EXPECT_EQ(closed.count(key), 0u) << key;
    ASSERT_EQ(open.count(key), 1u) << key;
    EXPECT_GT(open.at(key).y, header) << key;
    EXPECT_LT(open.at(key).y, open.at("Recalculate").y) << key;
  }
  const int moved = open.at("Quit").y - closed.at("Quit").y;
  EXPECT_GT(moved, 0);
  for (const auto& [key, place] : closed) {
    SCOPED_TRACE(key);
    ASSERT_EQ(open.count(key), 1u);
    const bool under = place.x < kLeftStripWidth && place.y > header && place.y < kWindowHeight - kBottomStripHeight;
    EXPECT_EQ(open.at(key).x, place.x);
    EXPECT_EQ(open.at(key).y, place.y + (under ? moved : 0));
    EXPECT_EQ(open.at(key).tab, place.tab);
  }
}

// Clicks at the printed places land on their buttons: "Result TXT" with the group closed, then,
// once it is open, "Result TXT" where "Clear" stood before and "Quit" under it.
TEST(PanelLayoutToolTest, ThePrintedPlacesAreWhereTheRunningProgramDrawsTheButtons) {
  const std::map<std::string, Place> closed = places("");
  const std::map<std::string, Place> open = places("--files-open");
  ASSERT_TRUE(closed.count("Result TXT") && open.count("Result TXT") && open.count("Quit"));
  RunningProgram program(kProgram);
  ASSERT_TRUE(program.has_window()) << "no \"Ardenet\" window appeared";
  const auto click = [&](const Place& p) { program.click_at(p.x, p.y); };
  const auto written = [&](const char* name) {
    for (int i = 0; i < 50 && !fs::exists(program.dir() / name); ++i) std::this_thread::sleep_for(100ms);
    return fs::exists(program.dir() / name);
  };

  click(closed.at("Result TXT"));
  EXPECT_TRUE(written("res_1.txt")) << program.console();
  click(closed.at("Import / Export"));
  click(open.at("Result TXT"));
  EXPECT_TRUE(written("res_2.txt")) << program.console();
  click(open.at("Quit"));
  EXPECT_EQ(program.wait_for_exit(), 1) << "Quit ends the program with status 1";
}

}  // namespace
