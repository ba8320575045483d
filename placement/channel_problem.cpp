// The channel plan's pairs and the greedy plan. Hearing is tested once per pair on one channel,
// in both directions, so the plan weighs exactly the pairs hear_each_other would find there.
#include "placement/channel_problem.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "core/channels.h"

namespace {

// A change must lower the sum by more than rounding: the weights are whole, overlaps fractions.
constexpr double kLowerBy = 1e-9;

bool five_gigahertz(Protocol protocol) { return protocol == Protocol::kA; }

bool reaches_hearing_level(const RadioEnvironment& environment, const AccessPoint& from, const AccessPoint& to) {
  const std::optional<double> dbm = signal_dbm_at(environment, from, to.cell);
  return dbm && *dbm >= kHearingDbm;
}

}  // namespace

ChannelProblem channel_problem(const Network& network) {
  const std::vector<AccessPoint>& aps = network.access_points();
  const RadioEnvironment& environment = network.environment();
  ChannelProblem problem;
  problem.choices.reserve(aps.size());
  for (const AccessPoint& ap : aps) problem.choices.push_back(planned_channels(ap.protocol));
  problem.neighbours.resize(aps.size());
  for (size_t a = 0; a < aps.size(); ++a) {
    for (size_t b = a + 1; b < aps.size(); ++b) {
      // Across the bands no channels overlap, whatever the signal.
      if (five_gigahertz(aps[a].protocol) != five_gigahertz(aps[b].protocol)) continue;
      if (!reaches_hearing_level(environment, aps[a], aps[b]) && !reaches_hearing_level(environment, aps[b], aps[a])) {
        continue;
      }
      const double weight = 1.0 + static_cast<double>(aps[a].connected_cards.size() + aps[b].connected_cards.size());
      problem.pairs.push_back({static_cast<int32_t>(a), static_cast<int32_t>(b), weight});
      problem.neighbours[a].push_back({static_cast<int32_t>(b), weight});
      problem.neighbours[b].push_back({static_cast<int32_t>(a), weight});
    }
  }
  // Each list got its lower neighbours in the outer loop's order and its higher ones after.
  for (auto& list : problem.neighbours) {
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) { return x.other < y.other; });
  }
  return problem;
}

double shared_air(const ChannelProblem& problem, std::span<const int32_t> channels) {
  double sum = 0.0;
  for (const ChannelPair& pair : problem.pairs) {
    sum += pair.weight * channel_overlap(channels[static_cast<size_t>(pair.a)], channels[static_cast<size_t>(pair.b)]);
  }
  return sum;
}

int32_t pairs_sharing(const ChannelProblem& problem, std::span<const int32_t> channels) {
  int32_t sharing = 0;
  for (const ChannelPair& pair : problem.pairs) {
    if (channel_overlap(channels[static_cast<size_t>(pair.a)], channels[static_cast<size_t>(pair.b)]) > 0.0) {
      ++sharing;
    }
  }
  return sharing;
}

double added_air(const ChannelProblem& problem, std::span<const int32_t> channels, int32_t ap, int32_t channel) {
  double added = 0.0;
  for (const ChannelProblem::Neighbour& n : problem.neighbours[static_cast<size_t>(ap)]) {
    added += n.weight * channel_overlap(channel, channels[static_cast<size_t>(n.other)]);
  }
  return added;
}

std::vector<int32_t> greedy_channels(const ChannelProblem& problem) {
  const size_t count = problem.choices.size();
  std::vector<double> strength(count, 0.0);
  for (size_t ap = 0; ap < count; ++ap) {
    for (const ChannelProblem::Neighbour& n : problem.neighbours[ap]) strength[ap] += n.weight;
  }
  std::vector<int32_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
    return strength[static_cast<size_t>(x)] > strength[static_cast<size_t>(y)];
  });

  // Channel 0 overlaps none, so an access point not yet given one adds nothing.
  std::vector<int32_t> channels(count, 0);
  for (const int32_t ap : order) {
    const std::span<const int32_t> choices = problem.choices[static_cast<size_t>(ap)];
    if (choices.empty()) continue;
    int32_t best = choices.front();
    double least = added_air(problem, channels, ap, best);
    for (const int32_t c : choices.subspan(1)) {
      const double added = added_air(problem, channels, ap, c);
      if (added < least) {
        least = added;
        best = c;
      }
    }
    channels[static_cast<size_t>(ap)] = best;
  }

  // Every change lowers the sum, which has finitely many values: the passes end.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t ap = 0; ap < count; ++ap) {
      const int32_t id = static_cast<int32_t>(ap);
      if (problem.neighbours[ap].empty()) continue;
      double least = added_air(problem, channels, id, channels[ap]) - kLowerBy;
      int32_t best = channels[ap];
      for (const int32_t c : problem.choices[ap]) {
        const double added = added_air(problem, channels, id, c);
        if (added < least) {
          least = added;
          best = c;
        }
      }
      if (best != channels[ap]) {
        channels[ap] = best;
        changed = true;
      }
    }
  }
  return channels;
}
