// The batch planner on large buildings: a generated script of access points and cards, then
// recalculate and report, run by the real ardenet-plan binary (console lines discarded, or written
// to a file as a user would). Wall time per whole run, process start included, and the child's
// peak memory; each run writes res_1.txt here, removed after it so the next run takes it again.
// Against it: a bare all-pairs loop that shares no code with the project, another build's binary
// given by --baseline=PATH (run in alternating pairs), and the same run in this process with and
// without undo steps. Depends on the batch library for that last one.
#include <benchmark/benchmark.h>
#include <fcntl.h>  // open for the child's redirections
#include <spawn.h>
#include <sys/resource.h>  // the child's peak resident size, from wait4
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "batch/console_writer.h"
#include "batch/plan_runner.h"
#include "batch/plan_script.h"
#include "core/console.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Place {
  int x, y, floor, power;
};

struct Building {
  std::vector<Place> access_points;
  std::vector<Place> cards;
};

Building generated_building(int access_points, int cards) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> grid(1, 16), floor(0, 5), power(1, 100);
  Building building;
  for (int i = 0; i < access_points; ++i) {
    const int x = grid(rng), y = grid(rng), f = floor(rng);
    building.access_points.push_back({x, y, f, power(rng)});
  }
  for (int i = 0; i < cards; ++i) {
    const int x = grid(rng), y = grid(rng), f = floor(rng);
    building.cards.push_back({x, y, f, 0});
  }
  return building;
}

std::string script_of(const Building& building) {
  std::string script;
  for (const Place& ap : building.access_points) {
    script += "ap " + std::to_string(ap.x) + " " + std::to_string(ap.y) + " " + std::to_string(ap.floor) + " " +
              std::to_string(ap.power) + " g\n";
  }
  for (const Place& card : building.cards) {
    script += "card " + std::to_string(card.x) + " " + std::to_string(card.y) + " " + std::to_string(card.floor) + " g\n";
  }
  return script + "recalculate\nreport\n";
}

// The same association written from the link formula alone: every card in turn weighs every access
// point (protocol g, 22 MHz, at most 54 Mbit/s, out of reach beyond 8 grid units or 2 floors) at its
// present load and joins the highest. Returns the cards connected, so nothing is optimised away.
int bare_all_pairs(const Building& building) {
  std::vector<int> load(building.access_points.size(), 0);
  int connected = 0;
  for (const Place& card : building.cards) {
    float best = 0.0f;
    int chosen = -1;
    for (size_t i = 0; i < building.access_points.size(); ++i) {
      const Place& ap = building.access_points[i];
      const int dx = ap.x - card.x, dy = ap.y - card.y, dz = std::abs(ap.floor - card.floor);
      const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy + 0.25 * dz * dz));
      if (d > 8.0f || dz > 2) continue;
      const double q = ap.power / (12.5663744 * d * d * d * d * (dz * 250.0 + 60.0));
      const float alone = std::min(22.0f * static_cast<float>(std::log(1.0 + q)), 54.0f);
      const float offer = alone / std::max(load[i], 1);
      if (offer > best) {
        best = offer;
        chosen = static_cast<int>(i);
      }
    }
    if (chosen >= 0) {
      ++load[static_cast<size_t>(chosen)];
      ++connected;
    }
  }
  return connected;
}

// Exit status of the run, or -1; `peak_kb` gets the child's largest resident size. Standard
// output goes to `console_file`. Spawned, not forked: a forked child's peak would start from this
// process's size.
int run_plan_binary(const char* binary, const std::string& script_path, const char* console_file, long& peak_kb) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, console_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::string seed_flag = "--seed", seed = "1", script = script_path;
  char* const arguments[] = {const_cast<char*>(binary), seed_flag.data(), seed.data(), script.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The generated script in the temporary folder while it lives.
class ScriptFile {
 public:
  explicit ScriptFile(const Building& building)
      : path_(std::filesystem::temp_directory_path() / "ardenet_bench_plan.plan") {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out << script_of(building);
  }
  ~ScriptFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// One whole run of `binary`, timed; false when it failed.
bool timed_run(const char* binary, const ScriptFile& script, const char* console_file, double& ms, long& peak_kb) {
  const Clock::time_point start = Clock::now();
  const int status = run_plan_binary(binary, script.path(), console_file, peak_kb);
  ms = milliseconds_since(start);
  std::filesystem::remove("res_1.txt");
  return status == 0;
}

void run_building(benchmark::State& state, int access_points, int cards, const char* console_file = "/dev/null",
                  bool against_bare_loop = false) {
  const Building building = generated_building(access_points, cards);
  const ScriptFile script(building);
  long peak_kb = 0;
  std::vector<double> ratios;
  std::vector<double> bare_ms;
  for (auto _ : state) {
    long run_peak_kb = 0;
    double ms = 0.0;
    if (!timed_run(ARDENET_PLAN_PATH, script, console_file, ms, run_peak_kb)) {
      state.SkipWithError("ardenet-plan failed");
      break;
    }
    peak_kb = std::max(peak_kb, run_peak_kb);
    if (against_bare_loop) {
      state.PauseTiming();
      const Clock::time_point start = Clock::now();
      benchmark::DoNotOptimize(bare_all_pairs(building));
      bare_ms.push_back(milliseconds_since(start));
      ratios.push_back(ms / bare_ms.back());
      state.ResumeTiming();
    }
  }
  state.counters["cards"] = cards;
  state.counters["access_points"] = access_points;
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
  if (against_bare_loop) {
    state.counters["bare_loop_ms"] = median(bare_ms);
    state.counters["vs_bare_loop"] = median(ratios);  // median of the paired ratios
  }
}

// Each iteration runs the bare loop after the plan, outside the timing: `vs_bare_loop` is the
// median of plan / loop over the pairs.
void BM_PlanLargeBuilding(benchmark::State& state) { run_building(state, 200, 20000, "/dev/null", true); }
BENCHMARK(BM_PlanLargeBuilding)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the console lines in a file: a system call per line shows here.
void BM_PlanLargeBuildingToFile(benchmark::State& state) { run_building(state, 200, 20000, "console.txt"); }
BENCHMARK(BM_PlanLargeBuildingToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten times the access points and the cards: seconds and over a gigabyte, so one run.
void BM_PlanHugeBuilding(benchmark::State& state) { run_building(state, 2000, 200000); }
BENCHMARK(BM_PlanHugeBuilding)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// This build against --baseline's binary, whole processes in alternating pairs (which goes first
// changes from pair to pair): `vs_baseline` is the median of this / baseline over the pairs.
const char* g_baseline = nullptr;

void BM_PlanSideBySide(benchmark::State& state) {
  const int access_points = static_cast<int>(state.range(0));
  const int cards = static_cast<int>(state.range(1));
  const ScriptFile script(generated_building(access_points, cards));
  std::vector<double> ours, theirs, ratios;
  long peak_kb = 0, baseline_peak_kb = 0;
  for (auto _ : state) {
    double ms = 0.0, baseline_ms = 0.0;
    long run_peak_kb = 0, baseline_run_peak_kb = 0;
    const bool ours_first = ours.size() % 2 == 0;
    bool ok = true;
    if (ours_first) ok = timed_run(ARDENET_PLAN_PATH, script, "/dev/null", ms, run_peak_kb);
    ok = ok && timed_run(g_baseline, script, "/dev/null", baseline_ms, baseline_run_peak_kb);
    if (!ours_first) ok = ok && timed_run(ARDENET_PLAN_PATH, script, "/dev/null", ms, run_peak_kb);
    if (!ok) {
      state.SkipWithError("a run failed");
      break;
    }
    ours.push_back(ms);
    theirs.push_back(baseline_ms);
    ratios.push_back(ms / baseline_ms);
    peak_kb = std::max(peak_kb, run_peak_kb);
    baseline_peak_kb = std::max(baseline_peak_kb, baseline_run_peak_kb);
  }
  state.counters["ms"] = median(ours);
  state.counters["baseline_ms"] = median(theirs);
  state.counters["vs_baseline"] = median(ratios);
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
  state.counters["baseline_peak_MB"] = static_cast<double>(baseline_peak_kb) / 1024.0;
}

// The same script run in this process with undo steps kept for every command (as the window keeps
// them) and without (as ardenet-plan runs a script with no undo line), in alternating pairs;
// `vs_without` is the median of with / without. The console goes to /dev/null through the tool's
// own writer.
void BM_PlanUndoSteps(benchmark::State& state) {
  const int access_points = static_cast<int>(state.range(0));
  const int cards = static_cast<int>(state.range(1));
  const PlanScript script = parse_plan_script(script_of(generated_building(access_points, cards)), "bench");
  if (!script.errors.empty() || script_undoes(script.commands)) {
    state.SkipWithError("the script is not one that runs without undo steps");
    return;
  }
  const int null = open("/dev/null", O_WRONLY);
  std::vector<double> with, without, ratios;
  const auto timed = [&](UndoSteps steps) {
    ConsoleWriter console(null);
    const ScopedConsoleSink sink(console);
    std::ostringstream status;
    const Clock::time_point start = Clock::now();
    run_plan(script.commands, status, "bench", 1, steps);
    const double ms = milliseconds_since(start);
    std::filesystem::remove("res_1.txt");
    return ms;
  };
  for (auto _ : state) {
    const bool with_first = with.size() % 2 == 0;
    double with_ms = 0.0, without_ms = 0.0;
    if (with_first) with_ms = timed(UndoSteps::kAlways);
    without_ms = timed(UndoSteps::kWhereUndone);
    if (!with_first) with_ms = timed(UndoSteps::kAlways);
    with.push_back(with_ms);
    without.push_back(without_ms);
    ratios.push_back(with_ms / without_ms);
  }
  close(null);
  state.counters["with_steps_ms"] = median(with);
  state.counters["without_ms"] = median(without);
  state.counters["vs_without"] = median(ratios);
}
BENCHMARK(BM_PlanUndoSteps)->Args({200, 20000})->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlanUndoSteps)->Args({2000, 200000})->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// --baseline=PATH (taken out before Google Benchmark reads the rest) adds the side-by-side runs:
// 15 pairs at 200 x 20,000 and 5 at 2000 x 200,000.
int main(int argc, char** argv) {
  constexpr const char* kFlag = "--baseline=";
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
      g_baseline = argv[i] + std::strlen(kFlag);
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (g_baseline != nullptr) {
    benchmark::RegisterBenchmark("BM_PlanSideBySide", BM_PlanSideBySide)
        ->Args({200, 20000})->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("BM_PlanSideBySide", BM_PlanSideBySide)
        ->Args({2000, 200000})->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
