// Benchmarks of the channel plan: the greedy plan of 200 access points and 2,000 cards in the
// indoor model (goal under 100 ms), whole and in its two parts, finding the pairs that would hear
// each other and the greedy choice with its single changes, and the whole "Plan Channels" command
// applied as a step (each access point its channel, the offers evaluated again). Depends on
// ardenet_commands and Google Benchmark.
#include <benchmark/benchmark.h>

#include "bench/random_building.h"
#include "commands/commands.h"
#include "commands/session.h"
#include "core/console.h"
#include "placement/channel_plan.h"
#include "placement/channel_problem.h"

namespace {

const Network& building() {
  static const Network network = [] {
    const ScopedConsoleSink quiet(null_console_sink());
    return associated_building(200, 2000, RadioModel::kIndoor);
  }();
  return network;
}

void BM_GreedyChannels200(benchmark::State& state) {
  const Network& network = building();
  ChannelPlan plan;
  for (auto _ : state) {
    plan = plan_channels(network, {});
    benchmark::DoNotOptimize(plan.sum);
  }
  state.counters["pairs_sharing"] = plan.pairs_sharing;
  state.counters["sum"] = plan.sum;
  state.counters["was"] = plan.was;
}
BENCHMARK(BM_GreedyChannels200)->Unit(benchmark::kMillisecond);

void BM_ChannelPairs200(benchmark::State& state) {
  const Network& network = building();
  size_t pairs = 0;
  for (auto _ : state) {
    const ChannelProblem problem = channel_problem(network);
    pairs = problem.pairs.size();
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_ChannelPairs200)->Unit(benchmark::kMillisecond);

void BM_GreedyChoice200(benchmark::State& state) {
  const ChannelProblem problem = channel_problem(building());
  for (auto _ : state) benchmark::DoNotOptimize(greedy_channels(problem));
}
BENCHMARK(BM_GreedyChoice200)->Unit(benchmark::kMillisecond);

// The command as "Plan Channels" and the script's `channels` run it, on a fresh copy of the
// network each time (the copy untimed); `changed` is how many access points took another channel.
void BM_PlanChannelsCommand200(benchmark::State& state) {
  const Network& network = building();
  double changed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Session session(network);
    state.ResumeTiming();
    const ScopedConsoleSink quiet(null_console_sink());
    const CommandOutcome outcome = command_plan_channels(session, {});
    if (!outcome.result) state.SkipWithError("the plan was refused");
    state.PauseTiming();
    changed = 0;
    for (size_t k = 0; k < network.access_points().size(); ++k)
      changed += session.network.access_points()[k].channel != network.access_points()[k].channel ? 1 : 0;
    state.ResumeTiming();
  }
  state.counters["changed"] = changed;
}
BENCHMARK(BM_PlanChannelsCommand200)->Unit(benchmark::kMillisecond);

}  // namespace
