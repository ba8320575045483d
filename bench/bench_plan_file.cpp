// Plan files on a large network: save and open of 200 access points and 20,000 cards built by the
// association (about 1.5 million stored offers), whole (file written and synced, file read and the
// network replaced) and in parts (the text alone, in parts and in one pass, and the check of the
// records as they go in), with the file's size as a counter. Goal: save and open each under 300
// ms, the file under 40 MB. The same network built in the indoor radio model, saved and opened. Depends on ardenet_files and Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "bench/random_building.h"
#include "core/association.h"
#include "core/console.h"
#include "files/plan_file.h"
#include "files/plan_format.h"

namespace {

constexpr int kAccessPoints = 200;
constexpr int kCards = 20000;
constexpr const char* kPlanName = "bench_plan.json";

// Access points first, then every card connected to its best offer as "Add Wifi Card" connects it.
const Network& large_network(RadioModel model = RadioModel::kBasic) {
  static Network networks[2];
  Network& network = networks[static_cast<int>(model)];
  if (network.cards().empty()) {
    const ScopedConsoleSink quiet(null_console_sink());
    network = associated_building(kAccessPoints, kCards, model);
  }
  return network;
}

void count_offers(benchmark::State& state, const Network& network) {
  std::size_t offers = 0;
  for (const WifiCard& card : network.cards()) offers += card.candidates.size();
  state.counters["offers"] = static_cast<double>(offers);
}

void save_plan_of(benchmark::State& state, const Network& network) {
  for (auto _ : state) {
    const FileOutcome saved = save_plan(network, kPlanName);
    if (!saved.result) state.SkipWithError("the plan was not saved");
  }
  state.counters["file_bytes"] = static_cast<double>(encode_plan(network).size());
  count_offers(state, network);
}

// A saved plan of `network` opened again and again; the network it last opened.
Network open_plan_of(benchmark::State& state, const Network& network) {
  if (!save_plan(network, kPlanName).result) state.SkipWithError("the plan was not saved");
  Network opened;
  for (auto _ : state) {
    if (!open_plan(opened, kPlanName).result) state.SkipWithError("the plan was not opened");
  }
  if (opened.cards().size() != static_cast<std::size_t>(kCards)) state.SkipWithError("the plan lost cards");
  count_offers(state, opened);
  return opened;
}

void BM_SavePlan(benchmark::State& state) { save_plan_of(state, large_network()); }
BENCHMARK(BM_SavePlan)->Unit(benchmark::kMillisecond);

// The same network built in the indoor radio model, where every access point of a card's letter
// is a candidate: the file holds every one of those offers.
void BM_SavePlanIndoor(benchmark::State& state) { save_plan_of(state, large_network(RadioModel::kIndoor)); }
BENCHMARK(BM_SavePlanIndoor)->Unit(benchmark::kMillisecond);

void BM_OpenPlanIndoor(benchmark::State& state) {
  const Network opened = open_plan_of(state, large_network(RadioModel::kIndoor));
  if (opened.radio_model() != RadioModel::kIndoor) state.SkipWithError("the plan lost its model");
}
BENCHMARK(BM_OpenPlanIndoor)->Unit(benchmark::kMillisecond);

void BM_OpenPlan(benchmark::State& state) { open_plan_of(state, large_network()); }
BENCHMARK(BM_OpenPlan)->Unit(benchmark::kMillisecond);

// The text alone, without the disk.
void BM_EncodePlan(benchmark::State& state) {
  const Network& network = large_network();
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = encode_plan(network);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodePlan)->Unit(benchmark::kMillisecond);

void BM_ParsePlan(benchmark::State& state) {
  const std::string text = encode_plan(large_network());
  for (auto _ : state) {
    Result<PlanRecords> records = parse_plan(text);
    if (!records) state.SkipWithError(records.error().message.c_str());
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_ParsePlan)->Unit(benchmark::kMillisecond);

// The same in one pass on one thread, as a machine with one core reads it.
void BM_ParsePlanInOnePass(benchmark::State& state) {
  const std::string text = encode_plan(large_network());
  for (auto _ : state) {
    Result<PlanRecords> records = parse_plan_in_parts(text, 1);
    if (!records) state.SkipWithError(records.error().message.c_str());
    benchmark::DoNotOptimize(records);
  }
}
BENCHMARK(BM_ParsePlanInOnePass)->Unit(benchmark::kMillisecond);

// What opening costs beside the text: replace_network checks the invariants of the records.
void BM_ReplaceNetwork(benchmark::State& state) {
  const Network& network = large_network();
  Network copy;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<AccessPoint> access_points = network.access_points();
    std::vector<WifiCard> cards = network.cards();
    state.ResumeTiming();
    if (!replace_network(copy, std::move(access_points), std::move(cards))) state.SkipWithError("refused");
  }
}
BENCHMARK(BM_ReplaceNetwork)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
