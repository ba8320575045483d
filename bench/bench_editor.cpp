// The editor's pointing on 100 access points and 1,000 cards: the cell under a pixel and the
// readout of what stands there, as each frame with the pointer over the view works them out.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/random_building.h"
#include "view/camera.h"
#include "view/picking.h"
#include "view/readout.h"

namespace {

// Pixels across the view, so the cells and the devices on them differ from one pick to the next.
void BM_PickCellAndReadout(benchmark::State& state) {
  const Network network = random_records(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const Camera camera;
  DisplaySwitches switches;
  switches.show_map = state.range(2) != 0;
  int px = 300;
  int py = 200;
  for (auto _ : state) {
    px = px >= 900 ? 300 : px + 7;
    py = py >= 560 ? 200 : py + 3;
    const auto picked = pick_cell(camera, px, py, kWindowWidth, kWindowHeight);
    if (picked) benchmark::DoNotOptimize(readout_lines(network, picked->cell, switches));
    benchmark::DoNotOptimize(picked);
  }
}
BENCHMARK(BM_PickCellAndReadout)->Args({100, 1000, 0})->Args({100, 1000, 1})->ArgNames({"aps", "cards", "map"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
