// Runs the real ardenet-plan binary on the scripts under golden/ in a scratch working folder and
// compares its exit status, standard output, standard error and every file it left there.
// Each case folder holds script.plan, stdout.txt, stderr.txt and files/ (the files it must write).
// ARDENET_UPDATE_GOLDEN=1 rewrites the expectations from the binary's output, for review.
#include <fcntl.h>  // open for the child's redirections
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& c) { return out << c.name; }

const GoldenCase kCases[] = {
    {"hand_placed_report", {"--seed", "1", "script.plan"}, false, 0},
    {"seeded_demo", {"--seed", "42", "script.plan"}, false, 0},
    {"export_import", {"script.plan"}, false, 0},
    {"rejected_entry", {"script.plan"}, false, 0},
    {"script_errors", {"script.plan"}, false, 2},
    {"stdin_script", {"--seed=3", "-"}, true, 0},
    {"place_greedy", {"script.plan"}, false, 0},
    {"place_exact", {"--seed", "1", "script.plan"}, false, 0},
    {"place_unservable", {"script.plan"}, false, 0},
    {"place_script_errors", {"script.plan"}, false, 2},
    {"unwritable_files", {"script.plan"}, false, 1, {{"res_1.txt", ""}, {"Top_1.txt", "/dev/full"}}},
    {"standard_output_full", {"script.plan"}, false, 1, {}, nullptr, "/dev/full"},
    {"import_of_no_file", {"script.plan"}, false, 0, {{"folder.top", ""}, {"zeros.top", "/dev/zero"}}},
    {"script_is_a_folder", {"."}, false, 2},
    {"script_without_end", {"/dev/zero"}, false, 2},
    {"stdin_without_end", {"-"}, false, 2, {}, "/dev/zero"},
    {"byte_order_mark_and_control_bytes", {"script.plan"}, false, 2},
};

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every file of `dir` but the script and what the case planted, by name.
std::map<std::string, std::string> files_in(const fs::path& dir, const GoldenCase* planted_by = nullptr) {
  std::map<std::string, std::string> files;
  if (!fs::exists(dir)) return files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    bool planted = false;
    if (planted_by != nullptr) {
      for (const auto& [planted_name, target] : planted_by->planted) planted = planted || planted_name == name;
    }
    if (name != "script.plan" && !planted) files[name] = read_file(entry.path());
  }
  return files;
}

// Runs `program` in `work_dir` with its standard streams on the given files; returns its exit status.
int run_program(const std::string& program, const std::vector<std::string>& args, const fs::path& work_dir,
                const fs::path& stdin_file, const fs::path& stdout_file, const fs::path& stderr_file) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open(stdin_file.c_str(), O_RDONLY);
    const int out = open(stdout_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // One file for both streams shares one descriptor, as a terminal does.
    const int err =
        stderr_file == stdout_file ? out : open(stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(work_dir.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
}

INSTANTIATE_TEST_SUITE_P(Scripts, PlanGoldenTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With both streams on one file, as on a terminal, every status line stands after the console
// lines of the commands before it and before those of the commands after it.
TEST(PlanStreamsTest, StatusLinesKeepTheirPlaceAmongConsoleLines) {
  std::string pattern = (fs::temp_directory_path() / "ardenet-streams-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  write_file(dir / "order.plan", "card 1 1 0 g\nreport\ncard 2 2 0 g\nap 17 1 0 10 g\ncard 3 3 0 g\n");
  EXPECT_EQ(run_program(ARDENET_PLAN_PATH, {"order.plan"}, dir, "/dev/null", dir / "both", dir / "both"), 0);
  EXPECT_EQ(read_file(dir / "both"),
            "WC 0 found no suitable AP to connect\n"
            "Created file res_1.txt\n"
            "WC 1 found no suitable AP to connect\n"
            "Wrong Values! Please try again!\n"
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
