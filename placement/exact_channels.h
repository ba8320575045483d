// The exact channel plan: the least shared air by GLPK's branch and bound, started from a plan
// (the greedy one) and stopped at a time limit. Depends on the channel problem and GLPK.
#pragma once

#include <cstdint>
#include <vector>

#include "core/work_progress.h"
#include "placement/channel_problem.h"

struct ExactChannels {
  std::vector<int32_t> channels;  // by SSID: the start unless a plan sharing less was found
  double sum = 0.0;               // its shared air
  bool proven = false;            // no plan shares less
  double lower_bound = 0.0;       // no plan shares less than this (the sum when proven)
};

// `start` holds a choice of every access point. The pairs' weights are whole numbers and the
// planned channels overlap fully or not at all, so every sum is whole; the search stops once the
// bound shows no whole sum below its best.
ExactChannels solve_exact_channels(const ChannelProblem& problem, const std::vector<int32_t>& start,
                                   double time_limit_seconds, ProgressPart progress = {});
