// Benchmarks of every map layer as the window shows it, 200 access points of one protocol over the
// six floors in the indoor model (goal under 20 ms a layer): the layer's map computed, every cell's
// colour and each floor's legend line, which is what a change makes the view wait for before it
// fills its vertex arrays; and each layer's PNG, which Save Map writes. Depends on ardenet_map_png
// and Google Benchmark.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/random_building.h"
#include "core/channel_maps.h"
#include "core/console.h"
#include "core/coverage_map.h"
#include "core/map_layers.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"
#include "maps/colour_scale.h"
#include "maps/coverage_png.h"
#include "maps/floor_summary.h"

namespace {

constexpr int kAccessPoints = 200;
constexpr int kCards = 2000;

// Access points and cards of 'g' anywhere on all six floors, added as Add AP and Add Wifi Card add
// them (channels by the rule, cards joined, so some access points interfere); with `walls` walls.
Network six_floors(int walls) {
  const ScopedConsoleSink quiet(null_console_sink());
  std::mt19937 random(kBuildingSeed);
  std::uniform_int_distribution<int32_t> grid(1, 16), floor(0, kMapFloors - 1), power(1, 100);
  Network network;
  if (!replace_network(network, {}, {}, random_walls(random, walls), RadioModel::kIndoor)) std::abort();
  for (int i = 0; i < kAccessPoints; ++i) {
    AccessPoint ap;
    ap.cell = {grid(random), grid(random), floor(random)};
    ap.power = static_cast<float>(power(random));
    add_access_point(network, ap);
  }
  for (int i = 0; i < kCards; ++i) {
    WifiCard card;
    card.cell = {grid(random), grid(random), floor(random)};
    add_card(network, card);
  }
  return network;
}

const Network& building(int walls) {
  static const Network open = six_floors(0);
  static const Network walled = six_floors(kAccessPoints);
  return walls == 0 ? open : walled;
}

// Every cell's colour, as the view's arrays take them, and the floors' lines of the legend.
template <typename Map, typename ColourOf, typename Lines>
size_t cells_for_view(const Map& map, ColourOf colour_of, Lines lines_of) {
  std::vector<Colour> colours;
  colours.reserve(static_cast<size_t>(kMapFloors * kMapCellsPerFloor));
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) colours.push_back(colour_of(map.at({x, y, floor})));
    }
  }
  size_t text = 0;
  for (int32_t floor = 0; floor < kMapFloors; ++floor) text += lines_of(map, floor).size();
  benchmark::DoNotOptimize(colours.data());
  return text;
}

size_t layer_for_view(const Network& network, MapLayer layer) {
  constexpr Protocol g = Protocol::kG;
  switch (layer) {
    case kCapacityLayer: {
      const CoverageMap map = compute_coverage_map(network, g);
      const ColourScale scale = colour_scale_for(map);
      return cells_for_view(
          map, [&](const CoverageCell& cell) { return cell_colour(scale, cell); },
          [](const CoverageMap& m, int32_t floor) { return floor_summary_line(m, floor, std::nullopt); });
    }
    case kSignalLayer:
      return cells_for_view(compute_signal_map(network, g), signal_cell_colour, [](const SignalMap& m, int32_t floor) {
        return floor_signal_share_text(m, floor) + ", " + floor_signal_median_text(m, floor);
      });
    case kChannelLayer:
      return cells_for_view(
          compute_channel_map(network, g), [](const ChannelCell& cell) { return channel_cell_colour(g, cell); },
          [](const ChannelMap& m, int32_t floor) {
            return floor_channel_served_text(m, floor) + ", " + floor_channels_text(m, floor);
          });
    case kHeardLayer:
      return cells_for_view(compute_heard_map(network, g), heard_colour, [](const HeardMap& m, int32_t floor) {
        return floor_heard_two_text(m, floor) + ", " + floor_heard_one_text(m, floor);
      });
    case kSinrLayer:
      return cells_for_view(compute_sinr_map(network, g), sinr_cell_colour, [](const SinrMap& m, int32_t floor) {
        return floor_sinr_share_text(m, floor) + ", " + floor_sinr_median_text(m, floor);
      });
  }
  return 0;
}

std::vector<uint8_t> layer_png(const Network& network, MapLayer layer) {
  constexpr Protocol g = Protocol::kG;
  switch (layer) {
    case kCapacityLayer: return render_coverage_png(network, compute_coverage_map(network, g));
    case kSignalLayer: return render_signal_png(network, compute_signal_map(network, g));
    case kChannelLayer: return render_channel_png(network, compute_channel_map(network, g));
    case kHeardLayer: return render_heard_png(network, compute_heard_map(network, g));
    case kSinrLayer: return render_sinr_png(network, compute_sinr_map(network, g));
  }
  return {};
}

// Arguments: walls.
void BM_LayerForView(benchmark::State& state, MapLayer layer) {
  const Network& network = building(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(layer_for_view(network, layer));
}

void BM_LayerPng(benchmark::State& state, MapLayer layer) {
  const Network& network = building(0);
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = layer_png(network, layer).size();
    benchmark::DoNotOptimize(bytes);
  }
  if (bytes == 0) state.SkipWithError("cairo drew no image");
}

// One of each for every entry of the table, so a new layer is measured without a line here.
const bool kRegistered = [] {
  for (const MapLayerEntry& entry : kMapLayers) {
    const std::string name(entry.name);
    benchmark::RegisterBenchmark(("BM_LayerForView/" + name).c_str(), BM_LayerForView, entry.layer)
        ->ArgName("walls")
        ->Arg(0)
        ->Arg(kAccessPoints)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_LayerPng/" + name).c_str(), BM_LayerPng, entry.layer)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
