// The lasting choices without a window: --no-settings taken out of the command line before GLUT
// sees it, the window's live variables to settings and back, and a write only when they change.
#include "app/lasting_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/start_options.h"
#include "tests/core/console_capture.h"
#include "tests/files/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// take_start_options edits argc and argv in place, so each case compares what is left word by
// word, in order. The option is matched as a whole word: --no-settingsx stays in the list and
// leaves the settings on.
TEST(StartOptionsTest, NoSettingsIsTakenOutAndGlutsOptionsStay) {
  struct Case {
    std::vector<std::string> given;
    bool use_settings;
    std::vector<std::string> left;
  } cases[] = {
      {{"ardenet"}, true, {"ardenet"}},
      {{"ardenet", "--no-settings"}, false, {"ardenet"}},
      {{"ardenet", "-display", ":3", "--no-settings", "-gldebug"}, false, {"ardenet", "-display", ":3", "-gldebug"}},
      {{"ardenet", "--no-settingsx"}, true, {"ardenet", "--no-settingsx"}},
  };
  for (Case& c : cases) {
    // The pointers aim into the strings of c.given, which must stay alive and unchanged in length
    // while argv is used. The case is taken by non-const reference so that data() gives the char*
    // argv needs.
    std::vector<char*> argv;
    for (std::string& word : c.given) argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.given.size());
    const StartOptions options = take_start_options(argc, argv.data());
    EXPECT_EQ(options.use_settings, c.use_settings);
    ASSERT_EQ(argc, static_cast<int>(c.left.size()));
    for (int i = 0; i < argc; ++i) EXPECT_EQ(argv[static_cast<size_t>(i)], c.left[static_cast<size_t>(i)]);
    // The null that ends argv has to move down with the words: ardenet --no-settings goes from
    // argc 2 to 1, so argv[1] must now be null.
    EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
  }
}

TEST(LastingSettingsTest, TheLiveVariablesGoToSettingsAndBack) {
  ViewState view;
  view.choices = {.floor = 2, .labels = LabelStyle::kScreen};
  view.switches.map_layer = kSignalLayer;
  view.switches.map_protocol = protocol_list_value(Protocol::kB);
  view.switches.show_map = true;  // not a lasting choice
  PanelFields fields;
  // The typed name and last_plan_file are separate fields, and this one must not reach
  // settings.plan_file.
  fields.plan_file = "typed but never saved.json";
  const int32_t brick_row = 3;
  Settings settings = settings_of(view, brick_row, fields);
  EXPECT_EQ(settings.view, view.choices);
  EXPECT_EQ(settings.material, WallMaterial::kBrick);
  EXPECT_EQ(settings.map_layer, kSignalLayer);
  EXPECT_EQ(settings.map_protocol, Protocol::kB);
  EXPECT_EQ(settings.plan_file, std::nullopt) << "only a plan saved or opened names the last plan file";
  fields.last_plan_file = "office.json";
  settings = settings_of(view, brick_row, fields);
  EXPECT_EQ(settings.plan_file, "office.json");

  ViewState fresh;
  PanelFields fresh_fields;
  int32_t row = 0;
  apply_settings(settings, fresh, row, fresh_fields);
  EXPECT_EQ(row, brick_row);
  EXPECT_EQ(fresh.choices, view.choices);
  EXPECT_EQ(fresh.switches.map_layer, kSignalLayer);
  EXPECT_EQ(fresh.switches.map_protocol, view.switches.map_protocol);
  EXPECT_FALSE(fresh.switches.show_map);
  EXPECT_EQ(fresh_fields.plan_file, "office.json");
  EXPECT_EQ(settings_of(fresh, row, fresh_fields), settings);

  // fresh_fields still holds office.json from the step before, so settings without a plan file
  // have to put the start name back, not just leave the field alone.
  apply_settings(Settings{}, fresh, row, fresh_fields);
  EXPECT_EQ(fresh_fields.plan_file, PanelFields{}.plan_file) << "the File tab's own start name";
  EXPECT_EQ(row, 4) << "concrete";
}

class LastingSettingsFileTest : public ScratchDirTest {};

TEST_F(LastingSettingsFileTest, AChangeIsWrittenWholeAndNothingElseIs) {
  const fs::path file = fs::current_path() / "config" / "ardenet" / "settings.json";
  LastingSettings lasting(file);
  EXPECT_EQ(lasting.start().settings, Settings{});
  lasting.keep(Settings{});
  EXPECT_FALSE(fs::exists(file)) << "the defaults it started from are no change";
  Settings changed;
  changed.view.from_above = true;
  lasting.keep(changed);
  EXPECT_EQ(read_text(file.string()), encode_settings(changed));
  // With the file gone, a second write of the same settings would show as a new file.
  fs::remove(file);
  lasting.keep(changed);
  EXPECT_FALSE(fs::exists(file)) << "the same again is not written again";

  // A write that fails is said, and tried again only at the next change.
  fs::create_directories(file);
  // other has to differ from changed, or keep would skip it as no change and the folder now
  // standing at the file's path would never make a write fail.
  Settings other = changed;
  other.material = WallMaterial::kWood;
  const auto lines = console_lines_of([&] {
    lasting.keep(other);
    lasting.keep(other);
  });
  // Two calls but one line: after a failed write the same settings no longer count as a change, so
  // the second call stays silent.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Error writing file " + file.string())) << lines[0];

  LastingSettings off(std::nullopt);
  EXPECT_FALSE(off.on());
  EXPECT_EQ(off.start().status, "");
  off.keep(changed);  // nowhere to write: nothing happens
}

}  // namespace
