// The channel plan of a network: every access point a channel from its planned ones (1, 6, 11 for
// b and g, every channel of a), sharing as little air as the greedy or the exact method finds.
// Plans on a network without changing it; the commands apply it. Depends on core/ and, for the
// exact method, GLPK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/network.h"
#include "core/work_progress.h"

// The exact method's time limit when none is given, in seconds.
inline constexpr double kDefaultChannelSeconds = 10.0;

struct ChannelPlanRequest {
  bool exact = false;
  double seconds = kDefaultChannelSeconds;  // the exact method's time limit
  bool operator==(const ChannelPlanRequest&) const = default;
};

struct ChannelPlan {
  ChannelPlanRequest request;
  // The network's revision when planned: a plan applies only to the network it was made for.
  uint64_t revision = 0;
  std::vector<int32_t> channels;  // by SSID
  double was = 0.0;               // the air shared with the channels the access points had
  double sum = 0.0;               // the air shared with `channels`
  int32_t pairs_sharing = 0;      // pairs whose channels then overlap
  // Exact only: no plan shares less than `lower_bound`; proven when that is `sum`.
  bool optimum_proven = false;
  double lower_bound = 0.0;
};

// The plan for the network as it is. `progress`, when given, follows the exact search and can stop
// it: a plan made after it was asked to stop is cut short and must not be applied.
ChannelPlan plan_channels(const Network& network, const ChannelPlanRequest& request,
                          WorkProgress* progress = nullptr);

// "Channels planned for 12 access points: 3 pairs share air time (sum 14, was 37)", then for the
// exact method "; proven optimal" or "; time limit reached, best found: 14, lower bound: 9".
std::string channel_plan_summary(const ChannelPlan& plan);
