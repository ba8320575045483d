// The channel plan on small buildings: the greedy plan cannot be bettered by changing one access
// point's channel, the exact plan reaches the least sum found by trying every plan, and the
// figures the plan reports are those of the network computed pair by pair. Then the summary's
// wording, and the exact search stopped by its time limit.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/channels.h"
#include "placement/channel_plan.h"
#include "tests/placement/channel_fixtures.h"

namespace {

// Small enough to try every plan: 3 choices per b or g access point, 24 per a one.
const ChannelBuilding kSmallBuildings[] = {
    {1, "gggg", 6, 0},        {2, "ggggg", 10, 0},     {3, "gggggg", 12, 10, 6},  {4, "ggbgbgg", 14, 20, 6},
    {5, "bbbbbb", 0, 0, 4},   {6, "ggggggg", 20, 30},  {7, "gaga", 8, 0, 3},      {8, "ggagg", 9, 15, 4},
    {9, "ggggggg", 3, 0, 3},  {10, "gg", 2, 0, 2},     {11, "g", 1, 0},           {12, "gbgbgbg", 30, 40, 5},
};

std::string name_of(const ChannelBuilding& b) {
  return "seed " + std::to_string(b.seed) + " " + b.protocols + " cards " + std::to_string(b.cards) + " walls " +
         std::to_string(b.walls);
}

// The least sum of any plan, every access point on one of its planned channels.
double least_sum_by_trying_every_plan(const Network& network) {
  const size_t count = network.access_points().size();
  std::vector<int32_t> channels(count, 0);
  double least = std::numeric_limits<double>::infinity();
  std::function<void(size_t)> next = [&](size_t k) {
    if (k == count) {
      least = std::min(least, reference_air(network, channels).sum);
      return;
    }
    for (const int32_t c : planned_channels(network.access_points()[k].protocol)) {
      channels[k] = c;
      next(k + 1);
    }
  };
  next(0);
  return least;
}

void expect_figures_of_the_network(const Network& network, const ChannelPlan& plan) {
  ASSERT_EQ(plan.channels.size(), network.access_points().size());
  for (size_t k = 0; k < plan.channels.size(); ++k) {
    EXPECT_TRUE(is_channel_of(network.access_points()[k].protocol, plan.channels[k])) << "AP " << k;
    const std::span<const int32_t> planned = planned_channels(network.access_points()[k].protocol);
    EXPECT_NE(std::find(planned.begin(), planned.end(), plan.channels[k]), planned.end()) << "AP " << k;
  }
  const ReferenceAir after = reference_air(network, plan.channels);
  EXPECT_DOUBLE_EQ(plan.sum, after.sum);
  EXPECT_EQ(plan.pairs_sharing, after.pairs_sharing);
  EXPECT_DOUBLE_EQ(plan.was, reference_air(network, channels_in(network)).sum);
}

TEST(ChannelPlanTest, NoSingleChangeLowersTheGreedyPlansSum) {
  int sharing_buildings = 0;
  for (const ChannelBuilding& b : kSmallBuildings) {
    SCOPED_TRACE(name_of(b));
    const Network network = channel_network(b);
    const ChannelPlan plan = plan_channels(network, {});
    expect_figures_of_the_network(network, plan);
    EXPECT_FALSE(plan.optimum_proven) << "greedy claims nothing";
    if (plan.sum > 0) ++sharing_buildings;
    std::vector<int32_t> changed = plan.channels;
    for (size_t k = 0; k < changed.size(); ++k) {
      for (const int32_t c : planned_channels(network.access_points()[k].protocol)) {
        changed[k] = c;
        EXPECT_GE(reference_air(network, changed).sum, plan.sum - 1e-9) << "AP " << k << " on channel " << c;
      }
      changed[k] = plan.channels[k];
    }
  }
  EXPECT_GE(sharing_buildings, 4) << "the table must hold buildings where sharing cannot be avoided";
}

TEST(ChannelPlanTest, ExactPlanReachesTheLeastSumOfEveryPlanAndProvesIt) {
  int better_than_greedy = 0;
  for (const ChannelBuilding& b : kSmallBuildings) {
    SCOPED_TRACE(name_of(b));
    const Network network = channel_network(b);
    const ChannelPlan greedy = plan_channels(network, {});
    const ChannelPlan exact = plan_channels(network, {true, 30.0});
    expect_figures_of_the_network(network, exact);
    EXPECT_DOUBLE_EQ(exact.sum, least_sum_by_trying_every_plan(network));
    EXPECT_TRUE(exact.optimum_proven);
    EXPECT_DOUBLE_EQ(exact.lower_bound, exact.sum);
    EXPECT_LE(exact.sum, greedy.sum);
    if (exact.sum < greedy.sum) {
      ++better_than_greedy;
    } else {
      EXPECT_EQ(exact.channels, greedy.channels) << "an exact plan no better keeps the greedy channels";
    }
  }
  EXPECT_GE(better_than_greedy, 1) << "the table must hold a building the greedy plan does not solve";
}

// Two access points side by side hear each other; the greedy plan parts them, and one in a far
// corner of another floor hears neither.
TEST(ChannelPlanTest, AccessPointsInEarshotArePartedAndTheGreedyOrderFollowsTheWeights) {
  Network network = in_model(Network{}, RadioModel::kIndoor);
  {
    const ConsoleCapture swallowed;
    add_access_point(network, make_ap(2, 2, 0, 50));
    add_access_point(network, make_ap(3, 2, 0, 50));
    add_access_point(network, make_ap(16, 16, 4, 1));
    for (const int32_t k : {0, 1, 2}) ASSERT_TRUE(set_access_point_channel(network, k, 6));
    add_card(network, make_card(3, 3, 0));
  }
  const ChannelPlan plan = plan_channels(network, {});
  // The heavier pair's access points come first, the first (lower SSID at equal weight) on 1.
  EXPECT_EQ(plan.channels, (std::vector<int32_t>{1, 6, 1}));
  EXPECT_EQ(plan.sum, 0.0);
  EXPECT_EQ(plan.pairs_sharing, 0);
  EXPECT_EQ(plan.was, 2.0) << "1 plus the card of the pair";
}

TEST(ChannelPlanTest, SummaryStatesTheFiguresAndWhatTheExactSearchShowed) {
  const auto plan_of = [](size_t count, int32_t sharing, double sum, double was, bool exact, bool proven,
                          double bound) {
    ChannelPlan plan;
    plan.channels.assign(count, 1);
    plan.pairs_sharing = sharing;
    plan.sum = sum;
    plan.was = was;
    plan.request.exact = exact;
    plan.optimum_proven = proven;
    plan.lower_bound = bound;
    return plan;
  };
  const struct {
    ChannelPlan plan;
    const char* summary;
  } cases[] = {
      {plan_of(12, 3, 14, 37, true, true, 14),
       "Channels planned for 12 access points: 3 pairs share air time (sum 14, was 37); proven optimal"},
      {plan_of(12, 3, 14, 37, false, false, 0), "Channels planned for 12 access points: 3 pairs share air time (sum 14, was 37)"},
      {plan_of(1, 0, 0, 0, false, false, 0), "Channels planned for 1 access point: 0 pairs share air time (sum 0, was 0)"},
      {plan_of(2, 1, 3, 2.1816, false, false, 0),
       "Channels planned for 2 access points: 1 pair shares air time (sum 3, was 2.1816)"},
      {plan_of(40, 30, 52, 120.5, true, false, 9),
       "Channels planned for 40 access points: 30 pairs share air time (sum 52, was 120.5); time limit reached, best "
       "found: 52, lower bound: 9"},
  };
  for (const auto& c : cases) EXPECT_EQ(channel_plan_summary(c.plan), c.summary);
}

// Forty access points that all hear each other: the relaxation's bound is 0, and a millisecond
// proves nothing; the plan is still the greedy one or better, with a true bound below it.
TEST(ChannelPlanTest, ExactSearchStoppedByItsTimeLimitKeepsTheBestFoundAndABoundBelowIt) {
  const Network network = channel_network({21, std::string(40, 'g'), 40, 0, 4});
  const ChannelPlan greedy = plan_channels(network, {});
  const ChannelPlan exact = plan_channels(network, {true, 0.001});
  expect_figures_of_the_network(network, exact);
  EXPECT_FALSE(exact.optimum_proven);
  EXPECT_LE(exact.sum, greedy.sum);
  EXPECT_LT(exact.lower_bound, exact.sum);
  EXPECT_GE(exact.lower_bound, 0.0);
  EXPECT_NE(channel_plan_summary(exact).find("; time limit reached, best found: "), std::string::npos);
}

TEST(ChannelPlanTest, CancelledExactSearchEndsAtOnceWithoutAProof) {
  const Network network = channel_network({22, std::string(30, 'g'), 30, 0, 4});
  WorkProgress progress;
  progress.cancel = true;
  const ChannelPlan plan = plan_channels(network, {true, 600.0}, &progress);
  EXPECT_FALSE(plan.optimum_proven);
  EXPECT_EQ(plan.channels, plan_channels(network, {}).channels);
}

}  // namespace
