// "Plan Channels" and the script's channels line: the plan made on the network (or a copy of it
// on another thread) and applied as one step. Depends on the channel plan (placement/) and the
// core's channel change and offers.
#include <cmath>
#include <memory>
#include <string>

#include "commands/commands.h"
#include "core/association.h"
#include "core/console.h"
#include "core/network_editing.h"
#include "placement/channel_plan.h"

namespace {

CommandOutcome refused(std::string status, CommandFailure failure) {
  CommandOutcome outcome;
  outcome.result = failure;
  outcome.status = std::move(status);
  return outcome;
}

// Every access point whose channel the plan changes takes it ("AP 3 set to channel 6"), then the
// offers are evaluated again with the connections kept, and the summary closes the trace.
CommandOutcome apply_channel_plan(Session& session, const ChannelPlan& plan) {
  Network& network = session.network;
  if (plan.revision != network.revision() || plan.channels.size() != network.access_points().size()) {
    return refused("The network changed since its channels were planned; no channel was changed",
                   CommandFailure::kRefused);
  }
  for (size_t k = 0; k < plan.channels.size(); ++k) {
    if (network.access_points()[k].channel == plan.channels[k]) continue;
    if (Status set = set_access_point_channel(network, static_cast<int32_t>(k), plan.channels[k]); !set) {
      return refused(set.error().message, CommandFailure::kRefused);
    }
  }
  refresh_offers(network);
  CommandOutcome outcome;
  outcome.status = channel_plan_summary(plan);
  console_line("%s", outcome.status.c_str());
  outcome.status_repeats_console = true;
  return outcome;
}

}  // namespace

std::string channel_plan_refusal(const Network& network, const ChannelPlanRequest& request) {
  if (!network.environment().model_entry().has_signal_dbm) return kChannelsNeedIndoorModel;
  if (request.exact && !(request.seconds > 0.0 && std::isfinite(request.seconds))) {
    return "The time limit must be more than 0 seconds";
  }
  return "";
}

CommandOutcome command_plan_channels(Session& session, const ChannelPlanRequest& request) {
  if (const std::string refusal = channel_plan_refusal(session.network, request); !refusal.empty()) {
    return refused(refusal, CommandFailure::kValuesRefused);
  }
  return session.history.record("Plan Channels", [&] {
    return apply_channel_plan(session, plan_channels(session.network, request));
  });
}

std::shared_ptr<const ChannelPlan> plan_channels_of(const Network& network, const ChannelPlanRequest& request,
                                                    WorkProgress* progress) {
  return std::make_shared<const ChannelPlan>(plan_channels(network, request, progress));
}

CommandOutcome command_apply_channel_plan(Session& session, const ChannelPlan& plan) {
  return session.history.record("Plan Channels", [&] { return apply_channel_plan(session, plan); });
}
