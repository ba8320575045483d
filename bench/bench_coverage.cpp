// Benchmarks of the coverage map: the map itself for up to 200 access points (it must stay well
// under a 16 ms frame), its statistics and colour scale, and the CSV and PNG built from it.
// Depends on ardenet_map_png, ardenet_files and Google Benchmark.
#include <benchmark/benchmark.h>

#include <random>

#include "bench/random_building.h"
#include "core/coverage_map.h"
#include "files/coverage_csv.h"
#include "maps/colour_scale.h"
#include "maps/coverage_png.h"

namespace {

constexpr int kAccessPoints = 200;

// All of one protocol (the worst case: every access point is weighed), each with 0 to 20
// connected cards standing on its cell; built directly, from a fixed seed.
Network building(int access_points) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int32_t> load(0, 20);
  std::vector<AccessPoint> aps;
  std::vector<WifiCard> cards;
  for (int i = 0; i < access_points; ++i) {
    aps.push_back(random_access_point(random, i));
    WifiCard card;
    card.cell = aps.back().cell;
    card.connected_ap = i;
    for (int32_t n = load(random); n > 0; --n) cards.push_back(card);
  }
  return network_of_records(std::move(aps), std::move(cards));
}

// Argument: access points.
void BM_ComputeCoverageMap(benchmark::State& state) {
  const Network network = building(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CoverageMap map = compute_coverage_map(network, Protocol::kG);
    benchmark::DoNotOptimize(map.cells.data());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComputeCoverageMap)
    ->Arg(50)
    ->Arg(100)
    ->Arg(kAccessPoints)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Arguments: access points, walls. The map through the walls, as a frame computes it after a
// change (goal: under 16 ms at 200 walls).
void BM_ComputeCoverageMapWithWalls(benchmark::State& state) {
  const Network open = building(static_cast<int>(state.range(0)));
  std::mt19937 random(7);
  Network network = open;
  if (!replace_network(network, open.access_points(), open.cards(), random_walls(random, static_cast<int>(state.range(1)))))
    std::abort();
  for (auto _ : state) {
    CoverageMap map = compute_coverage_map(network, Protocol::kG);
    benchmark::DoNotOptimize(map.cells.data());
  }
}
BENCHMARK(BM_ComputeCoverageMapWithWalls)->Args({kAccessPoints, 200})->Unit(benchmark::kMillisecond);

void BM_StatisticsAndScale(benchmark::State& state) {
  const CoverageMap map = compute_coverage_map(building(kAccessPoints), Protocol::kG);
  for (auto _ : state) {
    for (int32_t floor = 0; floor < kMapFloors; ++floor) {
      benchmark::DoNotOptimize(floor_statistics(map, floor, 1.0f));
    }
    benchmark::DoNotOptimize(colour_scale_for(map));
  }
}
BENCHMARK(BM_StatisticsAndScale)->Unit(benchmark::kMicrosecond);

void BM_CoverageCsv(benchmark::State& state) {
  const CoverageMap map = compute_coverage_map(building(kAccessPoints), Protocol::kG);
  for (auto _ : state) benchmark::DoNotOptimize(coverage_map_csv(map));
}
BENCHMARK(BM_CoverageCsv)->Unit(benchmark::kMillisecond);

void BM_RenderCoveragePng(benchmark::State& state) {
  const Network network = building(kAccessPoints);
  const CoverageMap map = compute_coverage_map(network, Protocol::kG);
  for (auto _ : state) benchmark::DoNotOptimize(render_coverage_png(network, map));
}
BENCHMARK(BM_RenderCoveragePng)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
