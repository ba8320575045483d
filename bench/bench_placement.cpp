// Benchmarks of access point placement on seeded random buildings: the greedy plan's speed, the
// exact plan's time to proof, and the greedy count against the proven optimum, for coverage and
// for capacity. Depends on ardenet_placement and Google Benchmark.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/random_building.h"
#include "placement/access_point_placement.h"

namespace {

// The spread of targets: from a rate a card gets across most of a floor to one it gets only a
// unit or two from the access point, at a weak, a middling and a strong power.
constexpr float kRates[] = {0.002f, 0.01f, 0.05f, 0.2f, 1.0f};
constexpr float kPowers[] = {20.0f, 50.0f, 100.0f};
constexpr double kProofLimitSeconds = 60.0;

Network random_building(uint32_t seed, int cards) {
  std::mt19937 random(seed);
  std::vector<WifiCard> card_list;
  for (int i = 0; i < cards; ++i) card_list.push_back(random_card(random));
  return network_of_records({}, std::move(card_list));
}

PlacementRequest request_for(uint32_t seed, PlacementMethod method) {
  PlacementRequest request;
  request.power = kPowers[seed % 3];
  request.rate = kRates[seed % 5];
  request.method = method;
  request.time_limit_seconds = kProofLimitSeconds;
  return request;
}

// Capacity's spread: the rate steps every five seeds while the size and the power turn, so each
// size meets every rate and power.
constexpr double kCapacityProofLimitSeconds = 30.0;

PlacementRequest capacity_request_for(uint32_t seed, PlacementMethod method) {
  PlacementRequest request;
  request.power = kPowers[seed % 3];
  request.rate = kRates[(seed / 5) % 5];
  request.method = method;
  request.target = PlacementTarget::kCapacity;
  request.time_limit_seconds = kCapacityProofLimitSeconds;
  return request;
}

// Argument: the index of the rate, at power 100 on 500 cards.
void greedy_on_500_cards(benchmark::State& state, PlacementTarget target) {
  const Network network = random_building(500, 500);
  PlacementRequest request;
  request.power = 100.0f;
  request.rate = kRates[state.range(0)];
  request.target = target;
  size_t placed = 0;
  for (auto _ : state) {
    const PlacementResult result = plan_placement(network, request);
    placed = result.placed.size();
    benchmark::DoNotOptimize(placed);
  }
  state.counters["rate"] = request.rate;
  state.counters["placed"] = static_cast<double>(placed);
}

void BM_GreedyPlacement500Cards(benchmark::State& state) { greedy_on_500_cards(state, PlacementTarget::kCoverage); }
BENCHMARK(BM_GreedyPlacement500Cards)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Argument: cards. Each iteration proves the optimum of the same six buildings, one per
// (power, rate) of the spread; `per_building` is the mean time to proof, `worst_s` the longest.
void BM_ExactTimeToProof(benchmark::State& state) {
  constexpr uint32_t kBuildings = 6;
  const int cards = static_cast<int>(state.range(0));
  std::vector<Network> networks;
  for (uint32_t seed = 1; seed <= kBuildings; ++seed) networks.push_back(random_building(seed, cards));
  double worst = 0.0;
  int unproven = 0;
  for (auto _ : state) {
    unproven = 0;
    for (uint32_t seed = 1; seed <= kBuildings; ++seed) {
      const auto start = std::chrono::steady_clock::now();
      const PlacementResult result = plan_placement(networks[seed - 1], request_for(seed, PlacementMethod::kExact));
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      unproven += result.optimum_proven ? 0 : 1;
    }
  }
  state.counters["per_building"] = benchmark::Counter(kBuildings, benchmark::Counter::kIsIterationInvariantRate |
                                                                      benchmark::Counter::kInvert);
  state.counters["worst_s"] = worst;
  state.counters["unproven"] = unproven;
}
BENCHMARK(BM_ExactTimeToProof)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1);

// Greedy count over proven optimum on 35 buildings from 10 to 500 cards across the spread.
// A building the exact solver cannot prove within the limit is counted in `unproven` and left
// out of the ratios; for those, `unproven_worst_ratio` is greedy over the proven lower bound,
// an upper bound on their true ratio. The run takes minutes: the largest proofs are slow.
void BM_GreedyQuality(benchmark::State& state) {
  constexpr int kSizes[] = {10, 25, 50, 100, 200, 300, 500};
  constexpr uint32_t kBuildings = 35;
  double sum = 0.0;
  double worst = 0.0;
  int compared = 0;
  int unproven = 0;
  double unproven_worst = 0.0;
  for (auto _ : state) {
    sum = worst = unproven_worst = 0.0;
    compared = unproven = 0;
    for (uint32_t seed = 1; seed <= kBuildings; ++seed) {
      const Network network = random_building(1000 + seed, kSizes[seed % 7]);
      const PlacementResult greedy = plan_placement(network, request_for(seed, PlacementMethod::kGreedy));
      const PlacementResult exact = plan_placement(network, request_for(seed, PlacementMethod::kExact));
      if (!exact.optimum_proven) {
        ++unproven;
        unproven_worst = std::max(unproven_worst, static_cast<double>(greedy.placed.size()) / std::max(exact.lower_bound, 1));
        continue;
      }
      const double ratio = exact.placed.empty() ? 1.0 : static_cast<double>(greedy.placed.size()) / exact.placed.size();
      sum += ratio;
      worst = std::max(worst, ratio);
      ++compared;
    }
  }
  state.counters["mean_ratio"] = compared > 0 ? sum / compared : 0.0;
  state.counters["worst_ratio"] = worst;
  state.counters["buildings"] = compared;
  state.counters["unproven"] = unproven;
  state.counters["unproven_worst_ratio"] = unproven_worst;
}
BENCHMARK(BM_GreedyQuality)->Unit(benchmark::kSecond)->Iterations(1);

// The same for capacity.
void BM_CapacityGreedy500Cards(benchmark::State& state) { greedy_on_500_cards(state, PlacementTarget::kCapacity); }
BENCHMARK(BM_CapacityGreedy500Cards)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Capacity's greedy count over the proven optimum on 40 buildings of 10 to 200 cards across the
// spread, each proof given kCapacityProofLimitSeconds. A building not proven is counted in
// `unproven` and left out of the ratios; `unproven_worst_ratio` is greedy over its lower bound
// (the program's, or the coverage optimum where the program is too large), an upper bound on its
// true ratio. `proof_s` is the mean time to a proof. The run takes minutes.
void BM_CapacityGreedyQuality(benchmark::State& state) {
  constexpr int kSizes[] = {10, 25, 50, 100, 200};
  constexpr uint32_t kBuildings = 40;
  double sum = 0.0;
  double worst = 0.0;
  double proof_seconds = 0.0;
  int compared = 0;
  int unproven = 0;
  double unproven_worst = 0.0;
  for (auto _ : state) {
    sum = worst = unproven_worst = proof_seconds = 0.0;
    compared = unproven = 0;
    for (uint32_t seed = 1; seed <= kBuildings; ++seed) {
      const Network network = random_building(1000 + seed, kSizes[seed % 5]);
      const PlacementResult greedy = plan_placement(network, capacity_request_for(seed, PlacementMethod::kGreedy));
      const auto start = std::chrono::steady_clock::now();
      const PlacementResult exact = plan_placement(network, capacity_request_for(seed, PlacementMethod::kExact));
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      const auto greedy_count = static_cast<double>(greedy.placed.size());
      if (!exact.optimum_proven) {
        ++unproven;
        unproven_worst = std::max(unproven_worst, greedy_count / std::max(exact.lower_bound, 1));
        continue;
      }
      const double ratio = exact.placed.empty() ? 1.0 : greedy_count / static_cast<double>(exact.placed.size());
      sum += ratio;
      worst = std::max(worst, ratio);
      proof_seconds += seconds;
      ++compared;
    }
  }
  state.counters["mean_ratio"] = compared > 0 ? sum / compared : 0.0;
  state.counters["worst_ratio"] = worst;
  state.counters["buildings"] = compared;
  state.counters["proof_s"] = compared > 0 ? proof_seconds / compared : 0.0;
  state.counters["unproven"] = unproven;
  state.counters["unproven_worst_ratio"] = unproven_worst;
}
BENCHMARK(BM_CapacityGreedyQuality)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
