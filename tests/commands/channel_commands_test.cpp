// "Plan Channels" as a command: one step that sets the planned channels, keeps every connection
// and evaluates the offers again, with the summary's figures those of the network before and
// after (computed pair by pair); the refusals, which change nothing and are no step; a plan
// made for another network refused; undo and redo of the step.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/text_format.h"
#include "placement/channel_plan.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "tests/placement/channel_fixtures.h"

namespace {

using Lines = std::vector<std::string>;

// One entry for each card, in card order, so two networks compare equal here when each card index
// holds the same access point.
std::vector<int32_t> connections_of(const Network& network) {
  std::vector<int32_t> connected;
  for (const WifiCard& card : network.cards()) connected.push_back(card.connected_ap);
  return connected;
}

class ChannelCommandsTest : public ::testing::Test {
 protected:
  // Assigns into the session's own network, so network_ stays bound to the same object and a test
  // may call this again to start over.
  void SetUp() override { session_.network = channel_network({3, "gggbggag", 24, 10, 6}); }

  Session session_;
  // Declared after session_ because members are initialised in order of declaration, and the
  // reference needs a constructed session to bind to.
  Network& network_ = session_.network;
};

TEST_F(ChannelCommandsTest, PlanIsOneStepKeepingConnectionsAndItsSummaryHoldsTheNetworksFigures) {
  for (const bool exact : {false, true}) {
    SCOPED_TRACE(exact ? "exact" : "greedy");
    // The greedy pass ends with its plan redone, so without this the exact pass would start on
    // channels already planned.
    SetUp();
    // A copy taken ahead of the command: it supplies the old channels and sum, the connections
    // that must survive and the state undo must return to.
    const Network before = network_;
    const std::vector<int32_t> was = channels_in(before);
    CommandOutcome outcome;
    const Lines lines = console_lines_of([&] { outcome = command_plan_channels(session_, {exact, 30.0}); });
    ASSERT_TRUE(outcome.result.ok()) << outcome.status;
    expect_network_invariants(network_);

    // One line for each access point whose channel changed, in SSID order, then the summary.
    const std::vector<int32_t> now = channels_in(network_);
    Lines expected;
    for (size_t k = 0; k < now.size(); ++k) {
      // An access point whose planned channel equals its old one gets no line.
      if (now[k] != was[k]) expected.push_back(format_text("AP %zu set to channel %d", k, now[k]));
    }
    // Were no channel to change, the comparisons below would hold without testing anything.
    ASSERT_FALSE(expected.empty()) << "the building's channels must be worth planning";
    const ReferenceAir after = reference_air(network_, now);
    // The inserted piece carries both the plural and the verb: 1 gives "1 pair shares air time",
    // while 0 or 3 gives "0 pairs share" or "3 pairs share". The optimality note belongs to the
    // exact method, which must therefore finish its proof within the 30 seconds given.
    const std::string summary =
        format_text("Channels planned for 8 access points: %d pair%s air time (sum %g, was %g)", after.pairs_sharing,
                    after.pairs_sharing == 1 ? " shares" : "s share", after.sum, reference_air(before, was).sum) +
        (exact ? "; proven optimal" : "");
    expected.push_back(summary);
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(outcome.status, summary);
    // The status equals the last console line, so a front end showing both would say it twice.
    EXPECT_TRUE(outcome.status_repeats_console);

    // Connections stay; the offers are those the present loads give on the new channels.
    EXPECT_EQ(connections_of(network_), connections_of(before));
    for (size_t k = 0; k < now.size(); ++k) {
      EXPECT_EQ(network_.access_points()[k].connected_cards, before.access_points()[k].connected_cards);
    }
    // The expected network is built without the planner: the same channel changes go onto the old
    // copy, then the offers are worked out once. A planner that moved a card or left an old offer
    // standing would differ from it.
    Network refreshed = before;
    console_lines_of([&] {
      for (size_t k = 0; k < now.size(); ++k) {
        if (now[k] != was[k]) ASSERT_TRUE(set_access_point_channel(refreshed, static_cast<int32_t>(k), now[k]));
      }
      refresh_offers(refreshed);
    });
    expect_same_network(network_, refreshed);

    // Several access points changed channel, yet one undo must take them all back.
    EXPECT_EQ(session_.history.undo_steps(), 1u);
    const std::string planned = describe_network(network_);
    EXPECT_EQ(command_undo(session_).status, "Undid: Plan Channels");
    expect_same_network(network_, before);
    EXPECT_EQ(command_redo(session_).status, "Redid: Plan Channels");
    EXPECT_EQ(describe_network(network_), planned);
  }
}

TEST_F(ChannelCommandsTest, RefusalsChangeNothingAndAreNoStep) {
  Session basic;
  basic.network = channel_network({4, "gggg", 4, 0});
  console_lines_of([&] { ASSERT_TRUE(command_radio_model(basic, RadioModel::kBasic).result.ok()); });
  // Read after the switch to the basic model, so a step made by that switch is not held against
  // the refusals.
  const size_t basic_steps = basic.history.undo_steps();
  // The cases share two sessions by reference, so the description and step count are taken anew
  // for each one. NaN has its own row because it fails every ordered comparison: a test written as
  // "limit <= 0" would let it through.
  const struct {
    const char* name;
    Session& session;
    ChannelPlanRequest request;
    std::string status;
  } cases[] = {
      {"basic model, greedy", basic, {}, kChannelsNeedIndoorModel},
      {"basic model, exact", basic, {true, 10.0}, kChannelsNeedIndoorModel},
      {"no time", session_, {true, 0.0}, "The time limit must be more than 0 seconds"},
      {"negative time", session_, {true, -1.0}, "The time limit must be more than 0 seconds"},
      {"time not a number", session_, {true, std::numeric_limits<double>::quiet_NaN()},
       "The time limit must be more than 0 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string before = describe_network(c.session.network);
    const size_t steps = c.session.history.undo_steps();
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = command_plan_channels(c.session, c.request); }), Lines{});
    EXPECT_TRUE(outcome.values_refused());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(describe_network(c.session.network), before);
    EXPECT_EQ(c.session.history.undo_steps(), steps);
  }
  EXPECT_EQ(basic.history.undo_steps(), basic_steps);
}

TEST_F(ChannelCommandsTest, APlanMadeBeforeTheNetworkChangedIsRefused) {
  const std::shared_ptr<const ChannelPlan> plan = plan_channels_of(network_, {}, nullptr);
  // The plan covers 8 access points and the network now has 9, so the plan no longer fits it.
  console_lines_of([&] { command_add_access_point(session_, {{9, 9, 1}, 30, Protocol::kG}); });
  const std::string before = describe_network(network_);
  // Counted after the access point was added, so that the addition's own step is included and just
  // the refused plan could alter the number.
  const size_t steps = session_.history.undo_steps();
  CommandOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = command_apply_channel_plan(session_, *plan); }), Lines{});
  EXPECT_FALSE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "The network changed since its channels were planned; no channel was changed");
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_EQ(session_.history.undo_steps(), steps);
}

}  // namespace
