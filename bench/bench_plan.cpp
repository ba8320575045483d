// The batch planner on a large building: a generated script of 200 access points and 20,000
// cards, then recalculate and report, run by the real ardenet-plan binary (output discarded).
// Wall time per whole run, process start included; the run writes res_1.txt in the working folder.
#include <benchmark/benchmark.h>
#include <fcntl.h>  // open for the child's redirections
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kAccessPoints = 200;
constexpr int kCards = 20000;

std::string generated_script() {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> grid(1, 16), floor(0, 5), power(1, 100);
  std::string script;
  for (int i = 0; i < kAccessPoints; ++i) {
    script += "ap " + std::to_string(grid(rng)) + " " + std::to_string(grid(rng)) + " " +
              std::to_string(floor(rng)) + " " + std::to_string(power(rng)) + " g\n";
  }
  for (int i = 0; i < kCards; ++i) {
    script += "card " + std::to_string(grid(rng)) + " " + std::to_string(grid(rng)) + " " +
              std::to_string(floor(rng)) + " g\n";
  }
  return script + "recalculate\nreport\n";
}

int run_plan(const std::string& script_path) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    if (null < 0) _exit(127);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(ARDENET_PLAN_PATH, ARDENET_PLAN_PATH, "--seed", "1", script_path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_PlanLargeBuilding(benchmark::State& state) {
  const std::filesystem::path script_path = std::filesystem::temp_directory_path() / "ardenet_bench_plan.plan";
  {
    std::ofstream out(script_path, std::ios::binary | std::ios::trunc);
    out << generated_script();
  }
  for (auto _ : state) {
    if (run_plan(script_path.string()) != 0) {
      state.SkipWithError("ardenet-plan failed");
      break;
    }
  }
  std::filesystem::remove(script_path);
  state.counters["cards"] = kCards;
  state.counters["access_points"] = kAccessPoints;
}

BENCHMARK(BM_PlanLargeBuilding)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
