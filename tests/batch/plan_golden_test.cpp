// Runs the real ardenet-plan binary on the scripts under golden/ in a scratch working folder and
// compares its exit status, standard output, standard error and every file it left there.
// Each case folder holds script.plan, stdout.txt, stderr.txt and files/ (the files it must write).
// Images are not kept byte for byte (their text comes from the fonts installed): a case names
// them, and they must be PNGs of the coverage map's size; their pixels are probed in tests/maps.
// ARDENET_UPDATE_GOLDEN=1 rewrites the expectations from the binary's output, for review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "maps/map_layout.h"  // the coverage map image's size
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(ARDENET_SOURCE_DIR) / "tests" / "batch" / "golden";

struct GoldenCase {
  const char* name;
  std::vector<std::string> args;
  bool script_on_stdin;  // otherwise the script is named on the command line
  int exit_status;
  // Names the working folder holds before the run, besides the script: each links to its target,
  // or is a folder when the target is empty. They are not compared afterwards.
  std::vector<std::pair<std::string, std::string>> planted = {};
  const char* stdin_file = nullptr;   // standard input from here instead
  const char* stdout_file = nullptr;  // standard output to here (a full device) instead of the capture
  std::vector<std::string> images = {};  // PNGs it must write, checked by size only
  // The script runs once before, in the same folder, as an earlier run would: only the second
  // run's output is compared, and the files of both runs.
  bool after_an_earlier_run = false;
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& c) { return out << c.name; }

// Files of the case's own folder, each planted under its name.
std::vector<std::pair<std::string, std::string>> planted_from(const char* name, std::vector<std::string> files) {
  std::vector<std::pair<std::string, std::string>> planted;
  for (std::string& file : files) planted.emplace_back(file, (kGoldenDir / name / file).string());
  return planted;
}

const GoldenCase kCases[] = {
    {"hand_placed_report", {"--seed", "1", "script.plan"}, false, 0},
    {"seeded_demo", {"--seed", "42", "script.plan"}, false, 0},
    {"export_import", {"script.plan"}, false, 4},
    {"rejected_entry", {"script.plan"}, false, 3},
    {"script_errors", {"script.plan"}, false, 2},
    {"stdin_script", {"--seed=3", "-"}, true, 0},
    {"place_greedy", {"script.plan"}, false, 0},
    {"place_exact", {"--seed", "1", "script.plan"}, false, 0},
    {"place_unservable", {"script.plan"}, false, 0},
    {"place_script_errors", {"script.plan"}, false, 2},
    {"place_capacity", {"--seed", "1", "script.plan"}, false, 0},
    {"place_target_script_errors", {"script.plan"}, false, 2},
    {"place_positions", {"script.plan"}, false, 0},
    {"second_run", {"script.plan"}, false, 0, {{"Top_2.txt", "/dev/full"}, {"map_2.png", ""}}, nullptr, nullptr,
     {"map_1.png", "map_3.png"}, true},
    {"standard_output_full", {"script.plan"}, false, 1, {}, nullptr, "/dev/full"},
    {"import_of_no_file", {"script.plan"}, false, 4, {{"folder.top", ""}, {"zeros.top", "/dev/zero"}}},
    {"script_is_a_folder", {"."}, false, 2},
    {"script_without_end", {"/dev/zero"}, false, 2},
    {"stdin_without_end", {"-"}, false, 2, {}, "/dev/zero"},
    {"byte_order_mark_and_control_bytes", {"script.plan"}, false, 2},
    {"coverage_maps", {"script.plan"}, false, 0, {}, nullptr, nullptr, {"map_1.png", "map_2.png"}},
    {"edit_operations", {"script.plan"}, false, 3},
    {"edit_script_errors", {"script.plan"}, false, 2},
    {"plan_save_open", {"--seed", "1", "script.plan"}, false, 0},
    {"plan_file_failures", {"script.plan"}, false, 1,
     {{"blocked.json", ""}, {"zeros.json", "/dev/zero"},
      {"damaged.json", (kGoldenDir / "plan_file_failures" / "damaged.json").string()}}},
    {"plan_script_errors", {"script.plan"}, false, 2},
    {"plan_values_refused", {"script.plan"}, false, 4, planted_from("plan_values_refused", {"negative_power.json",
     "other_rate.json", "high_capacity.json", "indoor_capacity.json", "negative_power.top"})},
    {"undo_redo", {"script.plan"}, false, 0},
    {"radio_model", {"script.plan"}, false, 0},
    {"radio_model_script_errors", {"script.plan"}, false, 2},
    {"signal_refused", {"script.plan"}, false, 3, {}, nullptr, nullptr, {"map_1.png"}},
    {"file_not_read", {"script.plan"}, false, 4},
    {"survey_calibrate", {"--seed", "1", "script.plan"}, false, 0, planted_from("survey_calibrate", {"walk.csv",
     "check.csv"}), nullptr, nullptr, {"map_1.png"}},
    {"survey_refused", {"script.plan"}, false, 4, planted_from("survey_refused", {"lines.csv", "nothing.csv",
     "headless.csv"})},
};

// Every regular file of `dir` but the script, what the case planted and its images, by name.
std::map<std::string, std::string> files_in(const fs::path& dir, const GoldenCase* planted_by = nullptr) {
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "script.plan") continue;
    bool skipped = false;
    if (planted_by != nullptr) {
      for (const auto& [planted_name, target] : planted_by->planted) skipped = skipped || planted_name == name;
      for (const std::string& image : planted_by->images) skipped = skipped || image == name;
    }
    if (!skipped) files[name] = read_file(entry.path());
  }
  return files;
}

uint32_t big_endian_at(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[offset + i]);
  return value;
}

// A PNG signature, then the IHDR chunk with the width and the height.
void expect_map_image(const fs::path& path) {
  const std::string bytes = read_file(path);
  ASSERT_GE(bytes.size(), 24u) << path << " is not a PNG";
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n") << path;
  EXPECT_EQ(bytes.substr(12, 4), "IHDR") << path;
  EXPECT_EQ(big_endian_at(bytes, 16), static_cast<uint32_t>(kMapImageWidth)) << path;
  EXPECT_EQ(big_endian_at(bytes, 20), static_cast<uint32_t>(kMapImageHeight)) << path;
}

class PlanGoldenTest : public ::testing::TestWithParam<GoldenCase> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "ardenet-plan-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    fs::create_directory(scratch_ / "work");
  }
  void TearDown() override { fs::remove_all(scratch_); }

  fs::path scratch_;
};

TEST_P(PlanGoldenTest, OutputsAndFilesMatch) {
  const GoldenCase& c = GetParam();
  const fs::path expected = kGoldenDir / c.name;
  const fs::path work = scratch_ / "work";
  const fs::path script = expected / "script.plan";
  fs::copy_file(script, work / "script.plan");
  for (const auto& [name, target] : c.planted) {
    if (target.empty()) {
      fs::create_directory(work / name);
    } else {
      fs::create_symlink(target, work / name);
    }
  }

  const fs::path stdin_file = c.stdin_file != nullptr ? fs::path(c.stdin_file) : c.script_on_stdin ? script : "/dev/null";
  const fs::path stdout_file = c.stdout_file != nullptr ? fs::path(c.stdout_file) : scratch_ / "stdout";
  if (c.after_an_earlier_run) {
    ASSERT_EQ(run_program(ARDENET_PLAN_PATH, c.args, work, stdin_file, scratch_ / "earlier", scratch_ / "earlier"),
              c.exit_status);
  }
  const int status = run_program(ARDENET_PLAN_PATH, c.args, work, stdin_file, stdout_file, scratch_ / "stderr");
  const std::string out = c.stdout_file != nullptr ? "" : read_file(scratch_ / "stdout");
  const std::string err = read_file(scratch_ / "stderr");
  const std::map<std::string, std::string> made = files_in(work, &c);

  if (std::getenv("ARDENET_UPDATE_GOLDEN") != nullptr) {
    write_file(expected / "stdout.txt", out);
    write_file(expected / "stderr.txt", err);
    fs::remove_all(expected / "files");
    fs::create_directory(expected / "files");
    for (const auto& [name, bytes] : made) write_file(expected / "files" / name, bytes);
  }

  EXPECT_EQ(status, c.exit_status);
  EXPECT_EQ(out, read_file(expected / "stdout.txt"));
  EXPECT_EQ(err, read_file(expected / "stderr.txt"));
  const std::map<std::string, std::string> wanted = files_in(expected / "files");
  for (const auto& [name, bytes] : wanted) {
    auto it = made.find(name);
    if (it == made.end()) {
      ADD_FAILURE() << name << " was not written";
    } else {
      EXPECT_EQ(it->second, bytes) << name << " differs";
    }
  }
  for (const auto& [name, bytes] : made) {
    EXPECT_TRUE(wanted.count(name)) << name << " was written but not expected";
  }
  for (const std::string& image : c.images) expect_map_image(work / image);
  for (const auto& [name, target] : c.planted) {
    if (target.empty()) {
      EXPECT_TRUE(fs::is_directory(work / name) && fs::is_empty(work / name)) << name << " was touched";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlanGoldenTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The golden files of plan_save_open themselves: the report written after the plan was saved,
// cleared and opened is the one written before, but for its number.
TEST(PlanGoldenFilesTest, ReportAfterOpeningThePlanIsTheReportBeforeSaving) {
  const fs::path files = kGoldenDir / "plan_save_open" / "files";
  std::string before = read_file(files / "res_1.txt");
  std::string after = read_file(files / "res_2.txt");
  const std::string number_line = "Result file #1\n";
  ASSERT_NE(before.find(number_line), std::string::npos);
  before.replace(before.find(number_line), number_line.size(), "Result file #2\n");
  EXPECT_EQ(after, before);
  EXPECT_NE(read_file(files / "office.json").find("\"-nan\""), std::string::npos) << "the case keeps a NaN offer";
}

// docs/scripts.md shows the docs copy of the editing example, and its output, as this case does.
TEST(PlanGoldenDocsTest, TheEditingExampleIsTheGoldenCasesScript) {
  EXPECT_EQ(read_file(fs::path(ARDENET_SOURCE_DIR) / "docs" / "editing_example.plan"),
            read_file(kGoldenDir / "edit_operations" / "script.plan"));
}

// And the undo example with this case's.
TEST(PlanGoldenDocsTest, TheUndoExampleIsTheGoldenCasesScript) {
  EXPECT_EQ(read_file(fs::path(ARDENET_SOURCE_DIR) / "docs" / "undo_example.plan"),
            read_file(kGoldenDir / "undo_redo" / "script.plan"));
}

// With both streams on one file, as on a terminal, every status line stands after the console
// lines of the commands before it and before those of the commands after it.
TEST(PlanStreamsTest, StatusLinesKeepTheirPlaceAmongConsoleLines) {
  std::string pattern = (fs::temp_directory_path() / "ardenet-streams-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  write_file(dir / "order.plan", "card 1 1 0 g\nreport\ncard 2 2 0 g\nap 17 1 0 10 g\ncard 3 3 0 g\n");
  EXPECT_EQ(run_program(ARDENET_PLAN_PATH, {"order.plan"}, dir, "/dev/null", dir / "both", dir / "both"), 3)
      << "a line refused for its values";
  EXPECT_EQ(read_file(dir / "both"),
            "WC 0 found no suitable AP to connect\n"
            "Created file res_1.txt\n"
            "WC 1 found no suitable AP to connect\n"
            "order.plan:4: AP position X is 17; it must be 1 to 16\n"
            "WC 2 found no suitable AP to connect\n");
  fs::remove_all(dir);
}

// The seed alone decides a demo run: the same seed gives the same bytes, another seed others.
TEST(PlanSeedTest, SameSeedRepeatsAndOtherSeedDiffers) {
  std::string pattern = (fs::temp_directory_path() / "ardenet-seed-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  write_file(dir / "demo.plan", "demo\ndemo\nrecalculate\n");
  auto run_with_seed = [&](const std::string& seed) {
    EXPECT_EQ(run_program(ARDENET_PLAN_PATH, {"--seed", seed, "demo.plan"}, dir, "/dev/null", dir / "out",
                          dir / "err"),
              0);
    return read_file(dir / "out");
  };
  const std::string first = run_with_seed("5");
  EXPECT_EQ(run_with_seed("5"), first);
  EXPECT_NE(run_with_seed("6"), first);
  fs::remove_all(dir);
}

}  // namespace
