// The batch planner on large buildings: a generated script of access points and cards, then
// recalculate and report, run by the real ardenet-plan binary (console lines discarded, or written
// to a file as a user would). Wall time per whole run, process start included, and the child's
// peak memory; each run writes res_1.txt here, removed after it so the next run takes it again.
#include <benchmark/benchmark.h>
#include <fcntl.h>  // open for the child's redirections
#include <sys/resource.h>  // the child's peak resident size, from wait4
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

std::string generated_script(int access_points, int cards) {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> grid(1, 16), floor(0, 5), power(1, 100);
  std::string script;
  for (int i = 0; i < access_points; ++i) {
    script += "ap " + std::to_string(grid(rng)) + " " + std::to_string(grid(rng)) + " " +
              std::to_string(floor(rng)) + " " + std::to_string(power(rng)) + " g\n";
  }
  for (int i = 0; i < cards; ++i) {
    script += "card " + std::to_string(grid(rng)) + " " + std::to_string(grid(rng)) + " " +
              std::to_string(floor(rng)) + " g\n";
  }
  return script + "recalculate\nreport\n";
}

// Exit status of the run, or -1; `peak_kb` gets the child's largest resident size. Standard
// output goes to `console_file`.
int run_plan(const std::string& script_path, const char* console_file, long& peak_kb) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    const int console = open(console_file, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (null < 0 || console < 0) _exit(127);
    dup2(null, 0);
    dup2(console, 1);
    dup2(null, 2);
    execl(ARDENET_PLAN_PATH, ARDENET_PLAN_PATH, "--seed", "1", script_path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  peak_kb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void run_building(benchmark::State& state, int access_points, int cards,
                  const char* console_file = "/dev/null") {
  const std::filesystem::path script_path =
      std::filesystem::temp_directory_path() / "ardenet_bench_plan.plan";
  {
    std::ofstream out(script_path, std::ios::binary | std::ios::trunc);
    out << generated_script(access_points, cards);
  }
  long peak_kb = 0;
  for (auto _ : state) {
    long run_peak_kb = 0;
    if (run_plan(script_path.string(), console_file, run_peak_kb) != 0) {
      state.SkipWithError("ardenet-plan failed");
      break;
    }
    peak_kb = std::max(peak_kb, run_peak_kb);
    std::filesystem::remove("res_1.txt");
  }
  std::filesystem::remove(script_path);
  state.counters["cards"] = cards;
  state.counters["access_points"] = access_points;
  state.counters["peak_MB"] = static_cast<double>(peak_kb) / 1024.0;
}

void BM_PlanLargeBuilding(benchmark::State& state) { run_building(state, 200, 20000); }
BENCHMARK(BM_PlanLargeBuilding)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same with the console lines in a file: a system call per line shows here.
void BM_PlanLargeBuildingToFile(benchmark::State& state) { run_building(state, 200, 20000, "console.txt"); }
BENCHMARK(BM_PlanLargeBuildingToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten times the access points and the cards: tens of seconds and over a gigabyte, so one run.
void BM_PlanHugeBuilding(benchmark::State& state) { run_building(state, 2000, 200000); }
BENCHMARK(BM_PlanHugeBuilding)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
