// The channel plan: the greedy plan, and the exact one started from it. Depends on the channel
// problem, the exact solver and core/text_format for the summary.
#include "placement/channel_plan.h"

#include <cmath>

#include "core/text_format.h"
#include "placement/channel_problem.h"
#include "placement/exact_channels.h"

namespace {

// A sum as the summary shows it: whole sums without a point, others to four places.
std::string sum_text(double sum) {
  if (std::fabs(sum - std::round(sum)) < 1e-6) return format_text("%.0f", std::round(sum));
  std::string text = format_text("%.4f", sum);
  while (text.back() == '0') text.pop_back();
  return text;
}

}  // namespace

ChannelPlan plan_channels(const Network& network, const ChannelPlanRequest& request, WorkProgress* progress) {
  ChannelPlan plan;
  plan.request = request;
  plan.revision = network.revision();
  const ChannelProblem problem = channel_problem(network);
  std::vector<int32_t> present;
  present.reserve(network.access_points().size());
  for (const AccessPoint& ap : network.access_points()) present.push_back(ap.channel);
  plan.was = shared_air(problem, present);
  plan.channels = greedy_channels(problem);
  if (request.exact) {
    ExactChannels exact = solve_exact_channels(problem, plan.channels, request.seconds, ProgressPart{progress});
    plan.channels = std::move(exact.channels);
    plan.optimum_proven = exact.proven;
    plan.lower_bound = exact.lower_bound;
  }
  plan.sum = shared_air(problem, plan.channels);
  plan.pairs_sharing = pairs_sharing(problem, plan.channels);
  if (progress != nullptr) progress->done.store(1.0);
  return plan;
}

std::string channel_plan_summary(const ChannelPlan& plan) {
  const size_t count = plan.channels.size();
  std::string summary = format_text("Channels planned for %zu access point%s: %d pair%s air time (sum %s, was %s)",
                                    count, count == 1 ? "" : "s", plan.pairs_sharing,
                                    plan.pairs_sharing == 1 ? " shares" : "s share", sum_text(plan.sum).c_str(),
                                    sum_text(plan.was).c_str());
  if (!plan.request.exact) return summary;
  if (plan.optimum_proven) return summary + "; proven optimal";
  return summary + "; time limit reached, best found: " + sum_text(plan.sum) +
         ", lower bound: " + sum_text(plan.lower_bound);
}
