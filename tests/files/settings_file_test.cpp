// The settings file: every choice read back as written, where it lives, and a damaged file set
// aside with the defaults used, in a scratch folder.
#include "files/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/files/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings as text, as a path and as a file. encode_settings and parse_settings are
// tested against each other and then against fixed text, settings_path is given its two folder
// names directly, and read_settings and write_settings work on real files under the scratch
// folder. chosen() sets each field these tests compare, with a space and quotes in the plan name
// so that escaping is exercised too. Tests that need another state change a copy of it or start
// from a default Settings.
Settings chosen() {
  Settings s;
  s.view.floor = 3;
  s.view.from_above = true;
  s.view.labels = LabelStyle::kScreen;
  s.view.rings = RingsShown::kNone;
  s.view.messages = MessagePlace::kOverView;
  s.material = WallMaterial::kGlass;
  s.map_layer = kSignalLayer;
  s.map_protocol = Protocol::kA;
  s.plan_file = "my plans/office \"2\".json";
  return s;
}

TEST(SettingsFileTest, EveryChoiceReadsBackAsWritten) {
  Settings floors_all = chosen();
  floors_all.view.floor.reset();
  floors_all.plan_file.reset();
  // Floor 0 is a real floor, while an unset floor means all of them. Code that tested the number
  // for truth would turn the one into the other, so both states make the round trip.
  Settings floor_zero;
  floor_zero.view.floor = 0;
  floor_zero.view.rings = RingsShown::kSelected;
  floor_zero.material = WallMaterial::kMetal;
  std::vector<Settings> every = {Settings{}, chosen(), floors_all, floor_zero};
  for (const MapLayerEntry& entry : kMapLayers) {
    every.push_back(chosen());
    every.back().map_layer = entry.layer;
    // The name is looked for in the text itself, because a round trip alone would still pass if
    // encoder and parser shared the same wrong name.
    EXPECT_NE(encode_settings(every.back()).find("\"map_layer\": \"" + std::string(entry.name) + "\""), std::string::npos);
  }
  for (const Settings& s : every) {
    const std::string text = encode_settings(s);
    const Result<Settings> back = parse_settings(text);
    ASSERT_TRUE(back) << back.error().message << "\n" << text;
    EXPECT_EQ(*back, s) << text;
  }
  // Pins the exact text, which a round trip cannot do: a key renamed on both sides would still
  // read back, but files already saved would not.
  EXPECT_EQ(encode_settings(chosen()),
            "{\n"
            "  \"format\": \"ardenet-settings\",\n"
            "  \"version\": 1,\n"
            "  \"view\": {\"floors\":3,\"from_above\":true,\"labels\":\"screen\",\"messages\":\"over\",\"rings\":\"none\"},\n"
            "  \"material\": \"glass\",\n"
            "  \"map_layer\": \"signal\",\n"
            "  \"map_protocol\": \"a\",\n"
            "  \"plan_file\": \"my plans/office \\\"2\\\".json\"\n"
            "}\n");
}

TEST(SettingsFileTest, MembersLeftOutKeepTheirDefaultsAndUnknownOnesArePassedOver) {
  // This text has no version either, so a missing version is accepted, while version 2 is refused
  // in the table below.
  const Result<Settings> few = parse_settings(
      R"({"format": "ardenet-settings", "view": {"labels": "screen"}, "window_size": [800, 600]})");
  ASSERT_TRUE(few) << few.error().message;
  Settings expected;
  expected.view.labels = LabelStyle::kScreen;
  EXPECT_EQ(*few, expected);
}

TEST(SettingsFileTest, AWrongValueIsRefusedNamingIt) {
  struct Case {
    const char* text;
    // The whole message, compared for equality. It gives the dotted path and the value as JSON
    // writes it, so the string "1" keeps its quotes and is refused for floors, not converted to
    // the number 1.
    const char* problem;
  } cases[] = {
      {"", "it is not JSON"},
      {"{\"format\": \"ardenet-settings\",", "it is not JSON"},
      {"[1, 2]", "it is not a JSON object"},
      {"{}", "it has no \"format\""},
      {R"({"format": "ardenet-plan"})", "format is \"ardenet-plan\"; not \"ardenet-settings\""},
      {R"({"format": "ardenet-settings", "version": 2})", "version is 2; not 1"},
      {R"({"format": "ardenet-settings", "view": {"floors": 6}})", "view.floors is 6; not \"all\" or a floor 0 to 5"},
      {R"({"format": "ardenet-settings", "view": {"floors": "1"}})",
       "view.floors is \"1\"; not \"all\" or a floor 0 to 5"},
      {R"({"format": "ardenet-settings", "view": {"from_above": 1}})", "view.from_above is 1; not true or false"},
      {R"({"format": "ardenet-settings", "view": {"rings": "some"}})",
       "view.rings is \"some\"; not all, selected or none"},
      {R"({"format": "ardenet-settings", "view": []})", "view is []; not an object"},
      {R"({"format": "ardenet-settings", "material": "custom"})",
       "material is \"custom\"; not glass, drywall, wood, brick, concrete or metal"},
      {R"({"format": "ardenet-settings", "map_layer": "snr"})",
       "map_layer is \"snr\"; not capacity, signal, channel, heard or sinr"},
      {R"({"format": "ardenet-settings", "map_protocol": "n"})", "map_protocol is \"n\"; not \"a\", \"b\" or \"g\""},
      {R"({"format": "ardenet-settings", "plan_file": ""})", "plan_file is \"\"; not a file name"},
  };
  for (const Case& c : cases) {
    const Result<Settings> parsed = parse_settings(c.text);
    ASSERT_FALSE(parsed) << c.text;
    EXPECT_EQ(parsed.error().message, c.problem) << c.text;
  }
}

TEST(SettingsFileTest, TheFileLivesInTheConfigurationFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    // Empty when neither folder is usable. An empty home has to count as none, since joining
    // ".config" to it would give a relative path that depends on the working folder.
    std::optional<fs::path> path;
  } cases[] = {
      {"/tmp/config", "/home/ann", fs::path("/tmp/config/ardenet/settings.json")},
      {nullptr, "/home/ann", fs::path("/home/ann/.config/ardenet/settings.json")},
      {"", "/home/ann", fs::path("/home/ann/.config/ardenet/settings.json")},
      {"relative/config", "/home/ann", fs::path("/home/ann/.config/ardenet/settings.json")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(settings_path(c.xdg, c.home), c.path) << (c.xdg ? c.xdg : "(none)");
}

class SettingsReadTest : public ScratchDirTest {};

TEST_F(SettingsReadTest, AWrittenFileIsReadBackAndNoFileGivesTheDefaults) {
  // Neither folder exists yet, so the first read meets a missing path and the first write has to
  // make both levels.
  const fs::path file = fs::current_path() / "config" / "ardenet" / "settings.json";
  SettingsRead none = read_settings(file);
  EXPECT_EQ(none.settings, Settings{});
  EXPECT_EQ(none.status, "");
  EXPECT_FALSE(fs::exists(file.parent_path())) << "reading makes nothing";

  ASSERT_TRUE(write_settings(file, chosen())) << "the folders made";
  EXPECT_EQ(read_text(file.string()), encode_settings(chosen()));
  const SettingsRead back = read_settings(file);
  EXPECT_EQ(back.settings, chosen());
  EXPECT_EQ(back.status, "");

  ASSERT_TRUE(fs::remove(file));
  fs::create_directory(file);
  EXPECT_FALSE(write_settings(file, chosen())) << "a folder in the file's place";
}

TEST_F(SettingsReadTest, ADamagedFileIsSetAsideWithAStatusAndTheDefaultsAreUsed) {
  const fs::path folder = fs::current_path();
  const fs::path file = folder / "settings.json";
  struct Case {
    const char* name;
    // What the file holds before the read. The first case keeps 40 characters: the brace and the
    // format line take 34, so the text breaks off inside the key "version".
    std::string content;
    const char* why;
  } cases[] = {
      {"cut short", encode_settings(chosen()).substr(0, 40), "it is not JSON"},
      {"a wrong value", R"({"format": "ardenet-settings", "material": "stone"})",
       "material is \"stone\"; not glass, drywall, wood, brick, concrete or metal"},
      {"too large", std::string(kMaxSettingsBytes + 1, ' '), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reuses the same file name, so from the second one on a settings.damaged.json is
    // already there and has to be replaced by the new content.
    write_bytes(file.string(), {c.content.begin(), c.content.end()});
    const SettingsRead read = read_settings(file);
    EXPECT_EQ(read.settings, Settings{});
    EXPECT_TRUE(read.status.starts_with("Settings file " + file.string() + " could not be read (")) << read.status;
    if (c.why != nullptr) {
      EXPECT_NE(read.status.find(std::string("(") + c.why + ")"), std::string::npos) << read.status;
    }
    EXPECT_TRUE(read.status.ends_with("; it is kept as settings.damaged.json and the defaults are used")) << read.status;
    // The damaged file is moved, not copied, which leaves its name free for the next write.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(read_text((folder / "settings.damaged.json").string()), c.content) << "kept as it was";
  }
  // The next write starts afresh beside the damaged one.
  ASSERT_TRUE(write_settings(file, chosen()));
  EXPECT_EQ(read_settings(file).settings, chosen());
}

}  // namespace
