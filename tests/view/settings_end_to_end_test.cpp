// The lasting choices in the real program, with real clicks: what one run chooses the next run
// starts with (but for "Click places"), a damaged settings file set aside with a red status, and
// --no-settings reading and writing nothing. Each test has its own configuration folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "files/settings_file.h"
#include "tests/view/running_program.h"

namespace {

using namespace ardenet_test;
constexpr const char* kProgram = ARDENET_BINARY;

class SettingsEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/ardenet-config-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    config_ = pattern;
  }
  void TearDown() override { fs::remove_all(config_); }

  fs::path settings_file() const { return config_ / "ardenet" / "settings.json"; }
  StartIn with_settings() const { return {.config_home = config_, .settings = true}; }

  // The first click opens the list and the second picks the row. The tab that holds the list must
  // already be in front, so callers click it first.
  static void choose(RunningProgram& program, const std::string& list, const std::string& row) {
    program.click(layout_.at(list));
    program.click(layout_.at(list + "/" + row));
  }
  // The plan file the program saves now, under the File tab's name.
  static std::string saved_plan(RunningProgram& program) {
    program.click(layout_.at("tab/File"));
    program.click(layout_.at("Save Plan"));
    const fs::path plan = program.dir() / "plan.json";
    // Waits up to 3 seconds for the file to appear, not for its content to change, so it suits one
    // save per plan file. The File tab stays in front afterwards.
    for (int i = 0; i < 30 && !fs::exists(plan); ++i) std::this_thread::sleep_for(100ms);
    return read_file(plan);
  }

  // Built once and shared by the tests. Looking up a name that is not in the map throws, so a
  // renamed control fails the test.
  static inline const std::map<std::string, ControlRect> layout_ = layout_with_every_tab();
  fs::path config_;
};

TEST_F(SettingsEndToEndTest, WhatOneRunChoosesTheNextStartsWithButClickPlaces) {
  // Starts from the defaults and sets just what the clicks below change. "Click places" is chosen
  // too but has no entry here.
  Settings expected;
  expected.view.rings = RingsShown::kNone;
  expected.view.messages = MessagePlace::kOverView;
  expected.material = WallMaterial::kGlass;
  expected.map_protocol = Protocol::kA;
  expected.plan_file = "plan.json";
  {
    RunningProgram program(kProgram, with_settings());
    ASSERT_TRUE(program.has_window());
    program.click(layout_.at("tab/View"));
    choose(program, "View/Rings", "none");
    choose(program, "View/Messages", "over the view");
    program.click(layout_.at("tab/Editing"));
    choose(program, "Editing/Material", "glass");
    choose(program, "Editing/Click places", "access point");
    program.click(layout_.at("tab/Map"));
    choose(program, "Coverage Map/Protocol", "a");
    // The returned text is not needed: saving is what makes the program remember plan.json as its
    // plan file.
    saved_plan(program);
    std::string text;
    // Polls for up to 5 seconds. A file written after an earlier choice does not match yet, so the
    // loop goes on until the last one has arrived.
    for (int i = 0; i < 50 && text != encode_settings(expected); ++i) {
      std::this_thread::sleep_for(100ms);
      text = read_file(settings_file());
    }
    EXPECT_EQ(text, encode_settings(expected)) << "written whole as the choices changed";
    program.key("Escape");
    EXPECT_EQ(program.wait_for_exit(), 0);
  }
  RunningProgram program(kProgram, with_settings());
  ASSERT_TRUE(program.has_window());
  program.click_at(600, 300);  // over the building: a click that would place an access point
  const std::string plan = saved_plan(program);
  EXPECT_NE(plan.find("\"view\": {\"floors\": \"all\", \"from_above\": false, \"labels\": \"scene\", \"rings\": \"none\", "
                      "\"messages\": \"over\"}"),
            std::string::npos)
      << plan;
  EXPECT_NE(plan.find("\"access_points\": []"), std::string::npos) << "the click placed nothing: " << plan;
  EXPECT_EQ(read_file(settings_file()), encode_settings(expected)) << "nothing changed, nothing written";
}

TEST_F(SettingsEndToEndTest, ADamagedFileIsSetAsideWithARedStatusAndTheDefaultsUsed) {
  fs::create_directories(settings_file().parent_path());
  // Cut off inside a string, so it cannot be parsed as JSON.
  const std::string damaged = "{\"format\": \"ardenet-settings\", \"view\": {\"rings\": \"no";
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // program starts.
  std::ofstream(settings_file()) << damaged;
  RunningProgram program(kProgram, with_settings());
  ASSERT_TRUE(program.has_window());
  EXPECT_GT(program.grab().count_red(kLeftStripWidth, 300, kWindowWidth, 400), 1000) << "the status, in red";
  EXPECT_EQ(read_file(settings_file().parent_path() / "settings.damaged.json"), damaged);
  // Checked before saved_plan, because saving a plan is itself a remembered choice and may create
  // the file.
  EXPECT_FALSE(fs::exists(settings_file())) << "the defaults are not written until a choice changes";
  const std::string plan = saved_plan(program);
  EXPECT_EQ(plan.find("\"view\""), std::string::npos) << "the defaults: " << plan;
}

TEST_F(SettingsEndToEndTest, NoSettingsNeitherReadsNorWritesTheFile) {
  Settings stored;
  stored.view.rings = RingsShown::kNone;
  ASSERT_TRUE(write_settings(settings_file(), stored));
  RunningProgram program(kProgram, {.config_home = config_});  // --no-settings
  ASSERT_TRUE(program.has_window());
  program.click(layout_.at("tab/View"));
  // A plan leaves out its view part while everything is at the defaults. Changing the labels makes
  // it appear, so the rings in use can be read from it, and it also gives the program a change it
  // must not store.
  choose(program, "View/Labels", "screen");
  const std::string plan = saved_plan(program);
  EXPECT_NE(plan.find("\"rings\": \"all\""), std::string::npos) << "not read: " << plan;
  // Leaves time for a late write to show up before the file is compared.
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(read_file(settings_file()), encode_settings(stored)) << "not written";
}

}  // namespace
