// What the autosave costs the window's thread on 200 access points and 20,000 cards (about 1.5
// million stored offers): one step, as the window runs it after a frame, while the worker writes
// the previous copy. A change starts a new copy; the counters give the longest step, the 99th
// percentile and the steps one change takes. Goal: no step near a frame (16 ms). Depends on ardenet_autosave.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/autosave.h"
#include "bench/random_building.h"
#include "core/association.h"
#include "core/console.h"
#include "core/network_editing.h"

namespace {

const Network& large_network() {
  static Network network = [] {
    const ScopedConsoleSink quiet(null_console_sink());
    return associated_building(200, 20000);
  }();
  return network;
}

void BM_AutosaveStep(benchmark::State& state) {
  Network network = large_network();
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ardenet-bench-autosave";
  std::filesystem::create_directories(folder);
  std::vector<double> step_ms;
  long changes = 0;
  long steps = 0;
  {
    Autosave autosave(folder);
    autosave.start_with(network);
    const ScopedConsoleSink quiet(null_console_sink());
    for (auto _ : state) {
      const auto begin = std::chrono::steady_clock::now();
      const bool more = autosave.step(network);
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
      step_ms.push_back(took.count());
      ++steps;
      if (!more) {  // the copy is handed over: the next change, one card moved
        state.PauseTiming();
        const WifiCard& card = network.cards()[0];
        if (!set_card(network, 0, {card.cell.x % 16 + 1, card.cell.y, card.cell.floor}, card.protocol)) state.SkipWithError("no card 0");
        ++changes;
        state.ResumeTiming();
      }
    }
  }
  std::filesystem::remove_all(folder);
  std::sort(step_ms.begin(), step_ms.end());
  if (!step_ms.empty()) {
    state.counters["longest_step_ms"] = step_ms.back();
    state.counters["p99_step_ms"] = step_ms[step_ms.size() * 99 / 100];
  }
  state.counters["steps_per_change"] = changes > 0 ? static_cast<double>(steps) / static_cast<double>(changes) : 0;
}
BENCHMARK(BM_AutosaveStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
