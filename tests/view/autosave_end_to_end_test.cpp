// Nothing lost by a crash, in the real program: a network built in the window survives a SIGKILL
// through the autosave and comes back whole with "Restore"; "Start empty" keeps the file aside;
// an autosave that meets a full disk leaves the earlier one whole and shows in the window.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "app/autosave.h"
#include "files/plan_format.h"
#include "tests/view/running_program.h"

namespace {

using namespace ardenet_test;
constexpr const char* kProgram = ARDENET_BINARY;

class AutosaveEndToEndTest : public ::testing::Test {
 protected:
  // Waits until the file exists and holds a plan that reads (the worker writes it whole).
  static bool plan_appears(const fs::path& file, std::chrono::milliseconds timeout = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
      if (fs::exists(file) && parse_plan(read_file(file))) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  void save_plan_as(RunningProgram& program, const std::string& name) {
    program.click(layout_.at("tab/File"));
    program.click(layout_.at("Plan file"));
    program.key("ctrl+a");
    program.type(name);
    program.click(layout_.at("Save Plan"));
  }

  std::map<std::string, ControlRect> layout_ = layout_with_every_tab();
};

TEST_F(AutosaveEndToEndTest, ANetworkBuiltInTheWindowComesBackAfterAKillWithRestore) {
  fs::path folder;
  std::string before;
  {
    RunningProgram program(kProgram);
    ASSERT_TRUE(program.has_window());
    program.click(layout_.at("Demo Nodes"));
    program.click(layout_.at("Demo Nodes"));
    ASSERT_TRUE(plan_appears(program.dir() / "ardenet-autosave.json"));
    std::this_thread::sleep_for(1500ms);  // the second demo's autosave too, within its second
    save_plan_as(program, "before.json");
    ASSERT_TRUE(plan_appears(program.dir() / "before.json"));
    before = read_file(program.dir() / "before.json");
    folder = program.dir();
    program.kill_keeping_folder();
  }
  RunningProgram again(kProgram, {folder});
  ASSERT_TRUE(again.has_window());
  // The question stands in front of everything; its buttons' places come from the headless panel.
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  world.panel.ask({last_session_question(look_at_last_session(folder)), true, [] {}, [] {}});
  panel.frame([](int) {});
  panel.frame([](int) {});
  again.click(control_rects().at("Restore"));
  save_plan_as(again, "after.json");
  ASSERT_TRUE(plan_appears(again.dir() / "after.json"));
  EXPECT_EQ(read_file(again.dir() / "after.json"), before) << "the network as it was before the kill";
  again.key("Escape");
  EXPECT_EQ(again.wait_for_exit(), 0);
}

TEST_F(AutosaveEndToEndTest, AnAutosaveThatMeetsAFullDiskLeavesTheEarlierOneWhole) {
  // Room for the plan of one demo network, not for that of a larger import (about 160 kB).
  RunningProgram program(kProgram, {{}, 64 * 1024});  // the console file stays below it
  ASSERT_TRUE(program.has_window());
  write_big_topology(program.dir() / "Top_1.txt", 40, 300);  // the test is not held to the limit
  program.click(layout_.at("Demo Nodes"));
  const fs::path autosave = program.dir() / "ardenet-autosave.json";
  ASSERT_TRUE(plan_appears(autosave));
  std::this_thread::sleep_for(1500ms);
  const std::string small = read_file(autosave);

  const auto open = layout_with_files_open();
  program.click(layout_.at("Import / Export"));
  program.click(open.at("Import"));
  ASSERT_TRUE(program.console_shows("Top_1.txt", 20000ms));
  std::this_thread::sleep_for(2500ms);  // the autosave tried and failed
  EXPECT_NE(program.console().find("Error writing file ardenet-autosave.json: File too large"), std::string::npos)
      << program.console().substr(program.console().size() > 1500 ? program.console().size() - 1500 : 0);
  EXPECT_EQ(read_file(autosave), small) << "the earlier autosave as it was";
  EXPECT_TRUE(parse_plan(read_file(autosave)));
  program.key("Escape");
  EXPECT_EQ(program.wait_for_exit(20000ms), 0);
}

// The banner over the view (the View tab's "Messages"), where a status shows red for an alarm and
// black otherwise: a failed autosave (a full disk) is red there, and the write that works after it,
// once "Clear" has made the plan small, is black. Counted in the band's rows.
TEST_F(AutosaveEndToEndTest, AFailedAutosaveShowsInTheWindowRedAndItsRecoveryBlack) {
  RunningProgram program(kProgram, {{}, 64 * 1024});
  ASSERT_TRUE(program.has_window());
  write_big_topology(program.dir() / "Top_1.txt", 40, 300);  // the test is not held to the limit
  program.click(layout_.at("tab/View"));
  program.click(layout_.at("View/Messages"));
  program.click(layout_.at("View/Messages/over the view"));
  program.park_pointer();
  // The band's light grey, and its text: red, or dark for black.
  const auto banner = [&program] {
    const Image shown = program.grab();
    int grey = 0;
    int red = 0;
    int dark = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = static_cast<int>(kLeftStripWidth); x < kWindowWidth; ++x) {
        const unsigned char* p = shown.at(x, y);
        grey += p[0] > 230 && p[1] > 230 && p[2] > 230;
        red += p[0] > 200 && p[1] < 80 && p[2] < 80;
        dark += p[0] < 80 && p[1] < 80 && p[2] < 80;
      }
    }
    return std::array<int, 3>{grey, red, dark};
  };
  const auto shows = [&](bool alarm) {
    for (int i = 0; i < 15; ++i) {
      const auto [grey, red, dark] = banner();
      if (grey > 5000 && (alarm ? red > 100 : red < 10 && dark > 100)) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  };

  const auto open = layout_with_files_open();
  program.click(layout_.at("Import / Export"));
  program.click(open.at("Import"));
  ASSERT_TRUE(program.console_shows("Error writing file ardenet-autosave.json: File too large", 20000ms))
      << program.console().substr(program.console().size() > 1500 ? program.console().size() - 1500 : 0);
  EXPECT_TRUE(shows(true)) << "the failure in red, though nothing else asks for a frame";
  std::this_thread::sleep_for(2500ms);  // the red status runs out
  program.click(open.at("Clear"));
  EXPECT_TRUE(shows(false)) << "\"Autosave works again\" in black";
  program.key("Escape");
  EXPECT_EQ(program.wait_for_exit(20000ms), 0);
}

}  // namespace
