// Benchmarks of the calculation core and the files on a large network: topology import against
// a bare link_capacity loop over the same pairs, with walls and in the indoor radio model, recalculate, the result report, and moving one
// access point or one card.
// Depends on ardenet_files and Google Benchmark.
#include <benchmark/benchmark.h>
#include <sys/resource.h>  // getrusage: the peak resident size

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/random_building.h"
#include "core/association.h"
#include "core/console.h"
#include "core/link_model.h"
#include "core/link_table.h"
#include "core/network_editing.h"
#include "files/result_report.h"
#include "files/topology_file.h"
#include "files/topology_format.h"

namespace {

constexpr int kAccessPoints = 200;
constexpr int kCards = 20000;
// Access points by cards, for the import and its reference loop alike.
const std::vector<std::vector<int64_t>> kImportSizes = {{50, 100, kAccessPoints}, {5000, kCards}};

// The console as the window writes it, through stdio, into a file that keeps nothing: an import
// writes a line per card, and what that costs belongs in its figures.
class ConsoleIntoNothing {
 public:
  ConsoleIntoNothing() {
    if (file_ == nullptr) std::abort();
  }

 private:
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{std::fopen("/dev/null", "w"), std::fclose};
  StdioConsoleSink sink_{file_.get()};
  const ScopedConsoleSink scope_{sink_};
};

std::string write_topology_file(int access_points, int cards) {
  const Network network = random_records(access_points, cards);
  const std::string name = "bench_top_" + std::to_string(access_points) + "_" + std::to_string(cards) + ".txt";
  const std::vector<uint8_t> bytes = encode_topology(network);
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return name;
}

Network imported_network(int cards, int access_points = kAccessPoints) {
  const std::string name = write_topology_file(access_points, cards);
  Network network;
  const ConsoleIntoNothing quiet;
  import_topology(network, name);
  return network;
}

// The reference the import is measured against: link_capacity once for every (access point, card)
// pair of the same network, card by card as the import goes, and nothing else.
void link_capacity_loop(const Network& network) {
  for (const WifiCard& card : network.cards()) {
    for (const AccessPoint& ap : network.access_points()) benchmark::DoNotOptimize(link_capacity(ap, card));
  }
}

double seconds_of(void (*work)(const Network&), const Network& network) {
  const auto start = std::chrono::steady_clock::now();
  work(network);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One import of `name` into `network`, in seconds.
double seconds_of_import(Network& network, const std::string& name) {
  const auto start = std::chrono::steady_clock::now();
  import_topology(network, name);
  benchmark::DoNotOptimize(network.cards().data());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration imports `name` into `measured`, timed, and then, untimed, into `baseline`, so the
// two run in turns under the same load; returns the ratio of their total times.
double import_time_ratio(benchmark::State& state, Network& measured, Network& baseline, const std::string& name) {
  double measured_seconds = 0;
  double baseline_seconds = 0;
  const ConsoleIntoNothing quiet;
  for (auto _ : state) {
    measured_seconds += seconds_of_import(measured, name);
    state.PauseTiming();
    baseline_seconds += seconds_of_import(baseline, name);
    state.ResumeTiming();
  }
  return measured_seconds / baseline_seconds;
}

size_t offers_of(const Network& network) {
  size_t offers = 0;
  for (const WifiCard& card : network.cards()) offers += card.candidates.size();
  return offers;
}

// Arguments: access points, cards. Each card is evaluated against every access point, and kept
// candidates grow with the access points in range, so N is their product. Every import is
// followed by one reference loop, untimed, so the ratio "vs_link_loop" sees the same machine.
void BM_ImportTopology(benchmark::State& state) {
  const int access_points = static_cast<int>(state.range(0));
  const int cards = static_cast<int>(state.range(1));
  const std::string name = write_topology_file(access_points, cards);
  const Network reference = random_records(access_points, cards);
  Network network;
  double import_seconds = 0;
  double loop_seconds = 0;
  {
    const ConsoleIntoNothing quiet;
    for (auto _ : state) {
      import_seconds += seconds_of_import(network, name);
      state.PauseTiming();
      loop_seconds += seconds_of(link_capacity_loop, reference);
      state.ResumeTiming();
    }
  }
  if (network.cards().size() != static_cast<size_t>(cards)) state.SkipWithError("import failed");
  state.counters["in_range_aps"] = static_cast<double>(offers_of(network)) / cards;
  state.counters["vs_link_loop"] = import_seconds / loop_seconds;
  state.SetComplexityN(static_cast<int64_t>(access_points) * cards);
}
BENCHMARK(BM_ImportTopology)
    ->ArgsProduct(kImportSizes)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Arguments: access points, cards, walls. The import into a building with walls (they stay), and
// after each, untimed, the same import without walls: "vs_without_walls" is their ratio (goal:
// 1.5 or less at 200 walls).
void BM_ImportTopologyWithWalls(benchmark::State& state) {
  const int access_points = static_cast<int>(state.range(0));
  const int cards = static_cast<int>(state.range(1));
  const std::string name = write_topology_file(access_points, cards);
  std::mt19937 random(7);
  Network walled;
  if (!replace_network(walled, {}, {}, random_walls(random, static_cast<int>(state.range(2))))) std::abort();
  Network open;
  const double ratio = import_time_ratio(state, walled, open, name);
  if (walled.cards().size() != static_cast<size_t>(cards)) state.SkipWithError("import failed");
  state.counters["in_range_aps"] = static_cast<double>(offers_of(walled)) / cards;
  state.counters["vs_without_walls"] = ratio;
}
BENCHMARK(BM_ImportTopologyWithWalls)->Args({kAccessPoints, kCards, 200})->Unit(benchmark::kMillisecond);

// Arguments: access points, cards. The import into a plan of the indoor radio model, which has no
// fixed reach (every access point of a card's letter is a candidate), and after each, untimed, the
// same import in the basic model: "vs_basic" is their ratio (goal: 3 or less). Memory:
// the stored offers and the access points' capacity tables after the import, and the process's
// peak resident size so far (the benchmarks before it included).
void BM_ImportTopologyIndoor(benchmark::State& state) {
  const int access_points = static_cast<int>(state.range(0));
  const int cards = static_cast<int>(state.range(1));
  const std::string name = write_topology_file(access_points, cards);
  Network indoor;
  if (!replace_network(indoor, {}, {}, {}, RadioModel::kIndoor)) std::abort();
  Network by_default;
  const double ratio = import_time_ratio(state, indoor, by_default, name);
  if (indoor.cards().size() != static_cast<size_t>(cards) || indoor.radio_model() != RadioModel::kIndoor)
    state.SkipWithError("import failed");
  const auto table_bytes_of = [](const Network& network) {
    size_t bytes = 0;
    for (const LinkTable& table : network.link_tables()) bytes += table.memory_bytes();
    return bytes;
  };
  state.counters["in_range_aps"] = static_cast<double>(offers_of(indoor)) / cards;
  state.counters["in_range_aps_basic"] = static_cast<double>(offers_of(by_default)) / cards;
  state.counters["vs_basic"] = ratio;
  state.counters["offer_MB"] = static_cast<double>(offers_of(indoor) * sizeof(ApCandidate)) / 1e6;
  state.counters["offer_MB_basic"] = static_cast<double>(offers_of(by_default) * sizeof(ApCandidate)) / 1e6;
  state.counters["table_MB"] = static_cast<double>(table_bytes_of(indoor)) / 1e6;
  state.counters["table_MB_basic"] = static_cast<double>(table_bytes_of(by_default)) / 1e6;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;  // kilobytes on Linux
}
BENCHMARK(BM_ImportTopologyIndoor)->Args({kAccessPoints, kCards})->Unit(benchmark::kMillisecond);

void BM_LinkCapacityLoop(benchmark::State& state) {
  const Network network = random_records(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) link_capacity_loop(network);
  state.SetComplexityN(state.range(0) * state.range(1));
}
BENCHMARK(BM_LinkCapacityLoop)
    ->ArgsProduct(kImportSizes)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_Recalculate(benchmark::State& state) {
  Network network = imported_network(kCards);
  RandomDraws random(1);
  const ConsoleIntoNothing quiet;
  for (auto _ : state) {
    recalculate(network, random);
    benchmark::DoNotOptimize(network.access_points().data());
  }
}
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond);

void BM_WriteResultReport(benchmark::State& state) {
  Network network = imported_network(kCards);
  const ConsoleIntoNothing quiet;
  FileCounters files;
  for (auto _ : state) {
    // Removed again, so the folder does not fill up and each report takes the same number.
    std::remove(write_result_report(network, files).file_name.c_str());
    files = FileCounters{};
  }
}
BENCHMARK(BM_WriteResultReport)->Unit(benchmark::kMillisecond);

// Arguments: access points, cards. One access point moved to and fro between two cells, each move
// taking its cards off it, evaluating every card's offer from it again and reconnecting.
void BM_MoveAccessPoint(benchmark::State& state) {
  Network network = imported_network(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  const AccessPoint ap = network.access_points()[0];
  const ConsoleIntoNothing quiet;
  int32_t step = 0;
  for (auto _ : state) {
    const int32_t x = step++ % 2 == 0 ? ap.cell.x % 16 + 1 : ap.cell.x;
    if (!set_access_point(network, 0, {x, ap.cell.y, ap.cell.floor}, ap.power, ap.protocol)) state.SkipWithError("no AP 0");
    benchmark::DoNotOptimize(network.cards().data());
  }
}
BENCHMARK(BM_MoveAccessPoint)->Args({20, 2000})->Args({kAccessPoints, kCards})->Unit(benchmark::kMicrosecond);

// The same for one card: it leaves its access point and is evaluated against those in reach.
void BM_MoveCard(benchmark::State& state) {
  Network network = imported_network(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
  const WifiCard card = network.cards()[0];
  const ConsoleIntoNothing quiet;
  int32_t step = 0;
  for (auto _ : state) {
    const int32_t x = step++ % 2 == 0 ? card.cell.x % 16 + 1 : card.cell.x;
    if (!set_card(network, 0, {x, card.cell.y, card.cell.floor}, card.protocol)) state.SkipWithError("no card 0");
    benchmark::DoNotOptimize(network.cards().data());
  }
}
BENCHMARK(BM_MoveCard)->Args({20, 2000})->Args({kAccessPoints, kCards})->Unit(benchmark::kMicrosecond);

}  // namespace
