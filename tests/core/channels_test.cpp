// Channels: each protocol's numbers, the overlap table, the signal in mW, hearing at its exact
// threshold, and the channel a new access point takes (through the rule and through adding), all
// through the indoor model's calibration when the plan has one.
#include "core/channels.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/indoor_calibration.h"
#include "core/indoor_model.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

// Takes the access point by value and returns the changed copy, so a case can be written as one
// nested expression. It does not check that the protocol has the channel, which the refusal test
// relies on to put an access point of a on 6.
AccessPoint on_channel(AccessPoint ap, int32_t channel) {
  ap.channel = channel;
  return ap;
}

// Leaves the calibration as a default environment has it, so the signal is the published one until
// a test assigns a calibration. Tests that compare the two radio models overwrite the model
// afterwards.
RadioEnvironment indoor_with(const std::vector<Wall>& walls = {}) {
  RadioEnvironment environment;
  environment.walls = WallGrid(walls);
  environment.model = RadioModel::kIndoor;
  return environment;
}

// The cases sit on both sides of each edge. For g that is 0 and 14 around 1 to 13. For a they are
// 68 and 96 in the first gap, 144 in the second, 169 past the end, and 38, which lies inside a
// range but off its steps of 4.
TEST(ChannelsTest, EachProtocolHasItsChannels) {
  struct Case {
    Protocol protocol;
    int32_t channel;
    bool has;
  };
  const Case cases[] = {
      {Protocol::kG, 1, true},    {Protocol::kG, 13, true},   {Protocol::kG, 0, false},  {Protocol::kG, 14, false},
      {Protocol::kB, 6, true},    {Protocol::kB, 36, false},  {Protocol::kA, 36, true},  {Protocol::kA, 64, true},
      {Protocol::kA, 38, false},  {Protocol::kA, 68, false},  {Protocol::kA, 96, false}, {Protocol::kA, 100, true},
      {Protocol::kA, 140, true},  {Protocol::kA, 144, false}, {Protocol::kA, 149, true}, {Protocol::kA, 165, true},
      {Protocol::kA, 169, false}, {Protocol::kA, 6, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_channel_of(c.protocol, c.channel), c.has) << protocol_letter(c.protocol) << " " << c.channel;
  }
  EXPECT_EQ(channels_of(Protocol::kG).size(), 13u);
  // 36 to 64 in steps of 4 gives 8 channels, 100 to 140 gives 11 and 149 to 165 gives 5, so 24
  // together.
  EXPECT_EQ(channels_of(Protocol::kA).size(), 24u);
  // A protocol value outside the known letters yields an empty list, so loops over its channels
  // simply do nothing.
  EXPECT_TRUE(channels_of(static_cast<Protocol>('x')).empty());
  // Whatever the choosing rules can hand out must also pass the check that later accepts or
  // refuses a channel, or an automatic choice would be refused when its record is put back.
  for (const Protocol p : {Protocol::kA, Protocol::kB, Protocol::kG}) {
    for (const int32_t c : start_channels(p)) EXPECT_TRUE(is_channel_of(p, c)) << c;
    for (const int32_t c : planned_channels(p)) EXPECT_TRUE(is_channel_of(p, c)) << c;
  }
  EXPECT_EQ(std::vector<int32_t>(start_channels(Protocol::kB).begin(), start_channels(Protocol::kB).end()),
            (std::vector<int32_t>{1, 6, 11}));
  EXPECT_EQ(std::vector<int32_t>(start_channels(Protocol::kA).begin(), start_channels(Protocol::kA).end()),
            (std::vector<int32_t>{36, 40, 44, 48}));
  EXPECT_EQ(planned_channels(Protocol::kA).size(), 24u);
  EXPECT_EQ(channel_range_text(Protocol::kG), "1 to 13");
  EXPECT_EQ(channel_range_text(Protocol::kB), "1 to 13");
  EXPECT_EQ(channel_range_text(Protocol::kA), "36 to 64, 100 to 140 or 149 to 165 in steps of 4");
}

// The figures are compared for exact equality, so the function has to return these very numbers
// and not a value computed close to them.
TEST(ChannelsTest, OverlapByDistanceIn24GhzSameOrNotIn5Ghz) {
  struct Case {
    int32_t c1;
    int32_t c2;
    double overlap;
  };
  // Pairs given in both orders show that only the spacing counts: 6 with 7 and 7 with 6 are both
  // 0.7272. From five apart on, as 1 and 6, nothing is left. Equal numbers are not enough for full
  // overlap: 0 with 0 and -3 with -3 give 0.0 because neither is a channel.
  const Case cases[] = {
      {6, 6, 1.0},    {6, 7, 0.7272},  {7, 6, 0.7272}, {1, 3, 0.2714},  {11, 8, 0.0375}, {1, 5, 0.0054},
      {1, 6, 0.0},    {13, 1, 0.0},    {36, 36, 1.0},  {36, 40, 0.0},   {149, 153, 0.0}, {1, 36, 0.0},
      {36, 1, 0.0},   {0, 0, 0.0},     {0, 1, 0.0},    {-3, -3, 0.0},
  };
  for (const Case& c : cases) EXPECT_EQ(channel_overlap(c.c1, c.c2), c.overlap) << c.c1 << " " << c.c2;
}

TEST(ChannelsTest, SignalInMilliwattsIsTheIndoorSignalWallsIncluded) {
  // 100 mW is 20 dB above 1 mW, and two cells are 10 m, so the level is -39.737 + 20 - 30
  // log10(10) = -49.737 dBm.
  const AccessPoint ap = make_ap(3, 5, 1, 100);
  const Cell at{5, 5, 1};
  // Two cells apart: -49.737 dBm (the indoor model's worked value).
  for (const RadioModel model : {RadioModel::kBasic, RadioModel::kIndoor}) {
    RadioEnvironment environment = indoor_with();
    environment.model = model;
    // The level is optional, so an empty one must end the test here, before the next lines read
    // through it.
    ASSERT_TRUE(signal_dbm_at(environment, ap, at));
    EXPECT_NEAR(*signal_dbm_at(environment, ap, at), -49.737, 0.001);
    EXPECT_NEAR(signal_mw_at(environment, ap, at), std::pow(10.0, -4.9737), 1e-9);
  }
  // A 10 dB wall between them takes a tenth.
  const RadioEnvironment walled = indoor_with({custom_wall(10.0f, 1, 4, 4, 4, 5)});
  EXPECT_NEAR(signal_mw_at(walled, ap, at), std::pow(10.0, -5.9737), 1e-10);
  // Zero power has no logarithm, so the two readings differ in form: the mW figure is a plain 0.0
  // that can be summed, while the dBm figure is empty.
  EXPECT_EQ(signal_mw_at(walled, make_ap(3, 5, 1, 0), at), 0.0);
  EXPECT_FALSE(signal_dbm_at(walled, make_ap(3, 5, 1, 0), at));
}

// The power at which `from`'s signal at `to` is exactly `dbm` on this environment, times `factor`.
float power_for(const RadioEnvironment& environment, AccessPoint from, const AccessPoint& to, double dbm,
                double factor) {
  // At 1 mW, which is 0 dBm, the level received is the path's gain alone, and the missing dB turn
  // directly into mW: a level 10 dB short of the target needs 10 mW, one 3 dB short about 2 mW.
  // Since `from` is a copy, the caller's power is neither used nor changed.
  from.power = 1.0f;
  // Read without a check, so the pair must have a signal between them.
  const double at_one_mw = *signal_dbm_at(environment, from, to.cell);
  return static_cast<float>(std::pow(10.0, (dbm - at_one_mw) / 10.0) * factor);
}

TEST(ChannelsTest, HearingAtTheCarrierSenseLevelAfterOverlap) {
  // At 1 mW: -39.737 - 30 log10(d) dBm; 5 cells (25 m) -81.68, 6 cells -84.05, 4 cells -78.77.
  struct Case {
    const char* name;
    AccessPoint a;
    AccessPoint b;
    std::vector<Wall> walls;
    bool hear;
  };
  // With the overlap's loss added, the weakest level heard here is -81.68 dBm (same channel, 25 m)
  // and the strongest one refused is -83.06 (25 m, adjacent: -81.68 - 1.38). At 20 m, one channel
  // apart gives -80.15 and is heard, two apart gives -84.43 and is not. The 10 dB wall at 15 m
  // turns -75.02 into -85.02. The cases with no overlap use 100 mW in one cell, so no strength
  // makes up for separate channels.
  const Case cases[] = {
      {"same channel, 25 m", on_channel(make_ap(1, 1, 0, 1), 6), on_channel(make_ap(6, 1, 0, 1), 6), {}, true},
      {"same channel, 30 m", on_channel(make_ap(1, 1, 0, 1), 6), on_channel(make_ap(7, 1, 0, 1), 6), {}, false},
      {"adjacent channel (-1.38 dB), 25 m", on_channel(make_ap(1, 1, 0, 1), 6), on_channel(make_ap(6, 1, 0, 1), 7),
       {}, false},
      {"adjacent channel, 20 m", on_channel(make_ap(1, 1, 0, 1), 6), on_channel(make_ap(5, 1, 0, 1), 7), {}, true},
      {"two apart (-5.66 dB), 20 m", on_channel(make_ap(1, 1, 0, 1), 6), on_channel(make_ap(5, 1, 0, 1), 8), {},
       false},
      {"five apart, one cell", on_channel(make_ap(1, 1, 0, 100), 1), on_channel(make_ap(1, 1, 0, 100), 6), {}, false},
      {"either is enough: the stronger one reaches", on_channel(make_ap(1, 1, 0, 1), 6),
       on_channel(make_ap(7, 1, 0, 100), 6), {}, true},
      {"a wall of 10 dB, 15 m", on_channel(make_ap(1, 1, 0, 1), 1), on_channel(make_ap(4, 1, 0, 1), 1),
       {custom_wall(10.0f, 0, 2, 0, 2, 1)}, false},
      {"no wall, 15 m", on_channel(make_ap(1, 1, 0, 1), 1), on_channel(make_ap(4, 1, 0, 1), 1), {}, true},
      {"5 GHz, same channel", on_channel(make_ap(1, 1, 0, 100, 'a'), 36), on_channel(make_ap(2, 1, 0, 100, 'a'), 36),
       {}, true},
      {"5 GHz, next channel", on_channel(make_ap(1, 1, 0, 100, 'a'), 36), on_channel(make_ap(1, 1, 0, 100, 'a'), 40),
       {}, false},
      {"across the bands", on_channel(make_ap(1, 1, 0, 100, 'a'), 36), on_channel(make_ap(1, 1, 0, 100), 1), {}, false},
      {"no power on either", on_channel(make_ap(1, 1, 0, 0), 1), on_channel(make_ap(1, 1, 0, 0), 1), {}, false},
  };
  for (const Case& c : cases) {
    const RadioEnvironment environment = indoor_with(c.walls);
    EXPECT_EQ(hear_each_other(environment, c.a, c.b), c.hear) << c.name;
    // Hearing belongs to the pair, so swapping the arguments must not change the answer, even
    // where only one of the two is strong enough to reach the other.
    EXPECT_EQ(hear_each_other(environment, c.b, c.a), c.hear) << c.name << ", the other way";
  }
}

TEST(ChannelsTest, HearingTurnsAtTheExactLevel) {
  // The wall needs no allowance in the figures below, as power_for measures the path through this
  // same environment.
  const RadioEnvironment environment = indoor_with({custom_wall(7.5f, 2, 3, 0, 3, 16)});
  struct Case {
    int32_t channel_b;
    double overlap;
  };
  // Spacings 0 to 4 are the ones with some overlap left. At five the overlap is 0 and no power
  // would reach the level.
  const Case cases[] = {{6, 1.0}, {7, 0.7272}, {8, 0.2714}, {9, 0.0375}, {10, 0.0054}};
  for (const Case& c : cases) {
    const AccessPoint a = on_channel(make_ap(2, 4, 2, 0), 6);  // sends nothing: b's signal decides
    AccessPoint b = on_channel(make_ap(9, 7, 2, 1), c.channel_b);
    // The overlap's loss is added to the level the signal must arrive with. For 0.2714, 10 log10
    // is -5.66, so b has to arrive 5.66 dB above the hearing level.
    const double needed = kHearingDbm - 10.0 * std::log10(c.overlap);
    // One part in ten thousand is about 0.0004 dB: small enough to pin the threshold, yet far
    // coarser than a float's rounding, so the two powers really fall on opposite sides.
    b.power = power_for(environment, b, a, needed, 1.0001);
    EXPECT_TRUE(hear_each_other(environment, a, b)) << c.channel_b;
    b.power = power_for(environment, b, a, needed, 0.9999);
    EXPECT_FALSE(hear_each_other(environment, a, b)) << c.channel_b;
  }
}

// Each case adds up what the others would put on every start channel and expects the lowest sum,
// with the lower channel winning a tie. Only start channels are candidates, which is why an a
// access point with 36 to 44 taken nearby settles for the distant 48 and does not move on to 52.
TEST(ChannelsTest, NewAccessPointTakesTheLeastInterferedStartChannel) {
  // The new one is at (5, 5) on floor 0; a 100 dB wall stands between it and (6, 5) when asked.
  const std::vector<Wall> wall = {custom_wall(100.0f, 0, 5, 4, 5, 5)};
  struct Case {
    const char* name;
    Protocol protocol;
    std::vector<AccessPoint> others;
    std::vector<Wall> walls;
    int32_t channel;
  };
  // In the partial overlap case 1 receives 0.2714 and 6 receives 0.0375 of the same neighbour,
  // while 11 has a full one a cell away, so 6 wins. In the pair with the nearest on 1, the others
  // are 5 cells away on 6 and 4 on 11: without the wall the farther one's 6 wins, and with 100 dB
  // taken off the nearest, 1 does.
  const Case cases[] = {
      {"alone, g", Protocol::kG, {}, {}, 1},
      {"alone, a", Protocol::kA, {}, {}, 36},
      {"alone, b", Protocol::kB, {}, {}, 1},
      {"one on 1: 6 and 11 tie, the lower wins", Protocol::kG, {on_channel(make_ap(6, 5, 0, 100), 1)}, {}, 6},
      {"on 1 and 6", Protocol::kG,
       {on_channel(make_ap(6, 5, 0, 100), 1), on_channel(make_ap(5, 9, 0, 100), 6)}, {}, 11},
      {"on 1, 6, 11: the farthest one's", Protocol::kG,
       {on_channel(make_ap(5, 7, 0, 100), 1), on_channel(make_ap(5, 13, 0, 100), 6),
        on_channel(make_ap(9, 5, 0, 100), 11)}, {}, 6},
      {"all at one distance: the lowest", Protocol::kG,
       {on_channel(make_ap(5, 8, 0, 100), 1), on_channel(make_ap(8, 5, 0, 100), 6),
        on_channel(make_ap(5, 2, 0, 100), 11)}, {}, 1},
      // A hand-set 3 leaks 0.2714 into 1 and 0.0375 into 6.
      {"partial overlap weighs", Protocol::kG,
       {on_channel(make_ap(6, 5, 0, 100), 3), on_channel(make_ap(5, 6, 0, 100), 11)}, {}, 6},
      {"the nearest on 1, without a wall", Protocol::kG,
       {on_channel(make_ap(6, 5, 0, 100), 1), on_channel(make_ap(5, 10, 0, 100), 6),
        on_channel(make_ap(5, 1, 0, 100), 11)}, {}, 6},
      {"the nearest on 1, behind the wall", Protocol::kG,
       {on_channel(make_ap(6, 5, 0, 100), 1), on_channel(make_ap(5, 10, 0, 100), 6),
        on_channel(make_ap(5, 1, 0, 100), 11)}, wall, 1},
      {"b weighs g on the same air", Protocol::kB, {on_channel(make_ap(6, 5, 0, 100, 'g'), 1)}, {}, 6},
      {"a does not weigh 2.4 GHz", Protocol::kA, {on_channel(make_ap(6, 5, 0, 100, 'g'), 1)}, {}, 36},
      {"a: one on 36", Protocol::kA, {on_channel(make_ap(6, 5, 0, 100, 'a'), 36)}, {}, 40},
      {"a: 36 to 44 taken, far 48 still the best", Protocol::kA,
       {on_channel(make_ap(6, 5, 0, 100, 'a'), 36), on_channel(make_ap(5, 6, 0, 100, 'a'), 40),
        on_channel(make_ap(4, 5, 0, 100, 'a'), 44), on_channel(make_ap(16, 16, 3, 100, 'a'), 48)}, {}, 48},
      {"an access point without power weighs nothing", Protocol::kG, {on_channel(make_ap(5, 5, 0, 0), 1)}, {}, 1},
  };
  for (const Case& c : cases) {
    const AccessPoint ap = make_ap(5, 5, 0, 100, c.protocol);
    for (const RadioModel model : {RadioModel::kBasic, RadioModel::kIndoor}) {
      RadioEnvironment environment = indoor_with(c.walls);
      environment.model = model;  // the power is read as mW in either
      EXPECT_EQ(channel_for_new_access_point(environment, c.others, ap), c.channel) << c.name;
    }
  }
  // With no channels to choose from the answer is 0, the same value a record carries when it has
  // no channel.
  EXPECT_EQ(channel_for_new_access_point(indoor_with(), {}, make_ap(5, 5, 0, 100, static_cast<Protocol>('x'))), 0);
}

// A 2.4 GHz calibration of N and of the first two access points' offsets.
IndoorCalibration calibration_24(float n, std::vector<ApOffset> offsets) {
  BandCalibration band;
  band.figures = {n, 15.0f, 4.0f};
  band.offsets = std::move(offsets);
  band.common_offset_db = 0.0f;
  band.cells = 40;
  IndoorCalibration calibration;
  // Only the 2.4 GHz entry is filled. The other band keeps its default, so this calibration is
  // meant for b and g access points only.
  calibration.bands[static_cast<size_t>(IndoorBand::k24GHz)] = band;
  return calibration;
}

// Hearing and a new access point's channel read the calibrated signal, as every indoor figure does.
TEST(ChannelsTest, TheCalibrationDecidesTheSignalHearingAndANewAccessPointsChannel) {
  AccessPoint a = on_channel(make_ap(1, 1, 0, 1), 6);
  AccessPoint b = on_channel(make_ap(7, 1, 0, 1), 6);
  // Offsets are matched by ssid, so the entry {1, 3.0f} applies to b alone. That is why the two
  // directions of one path differ below: -76.66 from a and -73.66 from b.
  a.ssid = 0;
  b.ssid = 1;
  RadioEnvironment calibrated = indoor_with();
  calibrated.calibration = calibration_24(25.0f, {{1, 3.0f}});
  // 30 m at 1 mW: -39.737 - 30 log10(30) = -84.05 dBm published, -39.737 - 25 log10(30) = -76.66
  // with N 25; b's own offset of 3 dB on top.
  EXPECT_NEAR(*signal_dbm_at(indoor_with(), a, b.cell), -84.05, 0.01);
  EXPECT_NEAR(*signal_dbm_at(calibrated, a, b.cell), -76.66, 0.01);
  EXPECT_NEAR(*signal_dbm_at(calibrated, b, a.cell), -73.66, 0.01);
  // The published -84.05 dBm is under the hearing level and the calibrated signals are over it, so
  // the calibration alone turns the answer.
  EXPECT_FALSE(hear_each_other(indoor_with(), a, b));
  EXPECT_TRUE(hear_each_other(calibrated, a, b));

  // Around (5, 5): one on 1 a cell away, one on 6 five away, one on 11 four away. Published, the
  // near one on 1 weighs most, so 6; with it 30 dB down and the one on 6 30 dB up, 1.
  std::vector<AccessPoint> others = {on_channel(make_ap(6, 5, 0, 100), 1), on_channel(make_ap(5, 10, 0, 100), 6),
                                     on_channel(make_ap(5, 1, 0, 100), 11)};
  // The ssids must follow the list's order for the offsets to land as intended: 0 is the one on
  // channel 1, and 1 the one on channel 6.
  for (int32_t k = 0; k < 3; ++k) others[static_cast<size_t>(k)].ssid = k;
  // N stays at the published 30, so only the offsets act. The levels at (5, 5) are -40.71 dBm on
  // 1, -61.68 on 6 and -58.77 on 11, which makes 6 the quietest. Shifted, they are -70.71, -31.68
  // and -58.77, which makes it 1.
  const IndoorCalibration shifted = calibration_24(30.0f, {{0, -30.0f}, {1, 30.0f}});
  RadioEnvironment environment = indoor_with();
  const AccessPoint added = make_ap(5, 5, 0, 100);
  EXPECT_EQ(channel_for_new_access_point(environment, others, added), 6);
  environment.calibration = shifted;
  EXPECT_EQ(channel_for_new_access_point(environment, others, added), 1);

  // The same through the network: an access point added to a calibrated plan takes the calibrated rule's.
  ConsoleCapture console;
  Network network;
  ASSERT_TRUE(replace_network(network, others, {}, {}, RadioModel::kIndoor));
  Network published;
  ASSERT_TRUE(replace_network(published, others, {}, {}, RadioModel::kIndoor));
  // Has to come before the access point is added, since the channel is picked during the adding.
  // The second network gets the same steps without it, for comparison.
  ASSERT_TRUE(set_indoor_calibration(network, shifted));
  add_access_point(network, added);
  add_access_point(published, added);
  EXPECT_EQ(network.access_points().back().channel, 1);
  EXPECT_EQ(published.access_points().back().channel, 6);
}

TEST(ChannelsTest, AddingAccessPointsAppliesTheRuleAndKeepsAChannelGiven) {
  ConsoleCapture console;
  Network network;
  for (const int32_t x : {1, 2, 3, 4}) add_access_point(network, make_ap(x, 1, 0, 100));
  // 13 is not a start channel, so the rule could never pick it. Finding it afterwards proves that
  // the given channel was kept.
  add_access_point(network, on_channel(make_ap(5, 1, 0, 100), 13));
  std::vector<int32_t> channels;
  for (const AccessPoint& ap : network.access_points()) channels.push_back(ap.channel);
  // The fourth: 1 is 3 cells away, 6 two and 11 one, so 1.
  EXPECT_EQ(channels, (std::vector<int32_t>{1, 6, 11, 1, 13}));

  // The same list put back without channels gets the same ones, those given kept.
  std::vector<AccessPoint> records = network.access_points();
  // 0 marks a record without a channel, which asks for the rule. The fifth record keeps its 13, so
  // one list covers both the filled in and the given.
  for (size_t k = 0; k < 4; ++k) records[k].channel = 0;
  for (AccessPoint& ap : records) ap.connected_cards.clear();
  Network replaced;
  ASSERT_TRUE(replace_network(replaced, records, {}));
  for (size_t k = 0; k < records.size(); ++k) EXPECT_EQ(replaced.access_points()[k].channel, channels[k]) << k;
}

// The first record is valid and the second is not. The message names the failing record by its
// position, and the network stays empty: a refused list leaves nothing behind, not even its good
// records.
TEST(ChannelsTest, ReplacingRefusesAChannelTheProtocolDoesNotHave) {
  Network network;
  std::vector<AccessPoint> records = {with_ssid(on_channel(make_ap(1, 1, 0, 100), 6), 0),
                                      with_ssid(on_channel(make_ap(2, 1, 0, 100, 'a'), 6), 1)};
  const Status status = replace_network(network, records, {});
  ASSERT_FALSE(status);
  EXPECT_EQ(status.error().message,
            "access_points[1].channel is 6, but it must be a channel of protocol a: 36 to 64, 100 to 140 or 149 to "
            "165 in steps of 4");
  EXPECT_TRUE(network.access_points().empty());
}

}  // namespace

namespace {

// Three access points of g on 1, 6 and 11 side by side, and a card on the first.
Network three_on_a_row() {
  // The rule hands out 1, 6 and 11 in the order of adding, so ssid 2 is the one on 11. The cases
  // below depend on this.
  Network network;
  console_lines_of([&] {
    for (const int32_t x : {1, 2, 3}) add_access_point(network, make_ap(x, 1, 0, 100));
    add_card(network, make_card(1, 2, 0));
  });
  return network;
}

TEST(ChannelsTest, SetToAnotherProtocolKeepsAChannelItHasElseTakesTheRules) {
  struct Case {
    const char* name;
    int32_t hand_set;  // 0: the channel it was added with
    Cell cell;
    Protocol protocol;
    int32_t channel;
  };
  // b has the same 13 channels as g, so both 11 and 13 survive that change. a has no 11, so the
  // rule chooses anew, and with no other access point in that band it gives 36.
  const Case cases[] = {
      {"g to b keeps 11", 0, {3, 1, 0}, Protocol::kB, 11},
      {"g to b keeps a hand-set 13", 13, {3, 1, 0}, Protocol::kB, 13},
      {"moved, same protocol, keeps its channel", 0, {16, 16, 5}, Protocol::kG, 11},
      {"g to a takes the rule's 36", 0, {3, 1, 0}, Protocol::kA, 36},
  };
  for (const Case& c : cases) {
    Network network = three_on_a_row();
    console_lines_of([&] {
      // A failed ASSERT inside the lambda leaves only the lambda, not the test, so the channel
      // check after it still runs.
      if (c.hand_set != 0) ASSERT_TRUE(set_access_point_channel(network, 2, c.hand_set));
      ASSERT_TRUE(set_access_point(network, 2, c.cell, 100.0f, c.protocol));
    });
    EXPECT_EQ(network.access_points()[2].channel, c.channel) << c.name;
  }
  // Back from a to g: the rule again, weighing 6 and 11 beside it.
  Network network = three_on_a_row();
  // The detour through a is what brings the rule in, as setting g on a g access point would keep
  // its channel. Coming back, 36 is not a channel of g, 6 is taken one cell away and 11 two cells
  // away, so 1 is free.
  console_lines_of([&] {
    ASSERT_TRUE(set_access_point(network, 0, {1, 1, 0}, 100.0f, Protocol::kA));
    ASSERT_TRUE(set_access_point(network, 0, {1, 1, 0}, 100.0f, Protocol::kG));
  });
  EXPECT_EQ(network.access_points()[0].channel, 1);
}

TEST(ChannelsTest, SettingAChannelChangesOnlyTheChannelAndIsARadioChange) {
  Network network = three_on_a_row();
  const uint64_t radio = network.radio_revision();
  // A copy, not a reference, so the comparison below is with the card as it was before the change.
  const std::vector<WifiCard> cards = network.cards();
  // 3 is no start channel, but any channel of the protocol may be set by hand. The single line
  // expected also shows that the change reports nothing about cards.
  const std::vector<std::string> lines = console_lines_of([&] { ASSERT_TRUE(set_access_point_channel(network, 1, 3)); });
  EXPECT_EQ(lines, (std::vector<std::string>{"AP 1 set to channel 3"}));
  EXPECT_EQ(network.access_points()[1].channel, 3);
  EXPECT_NE(network.radio_revision(), radio);
  EXPECT_EQ(network.cards()[0].connected_ap, cards[0].connected_ap);
  EXPECT_EQ(network.cards()[0].candidates, cards[0].candidates);

  struct Refusal {
    int32_t ssid;
    int32_t channel;
    const char* message;
  };
  // 0 is refused here although a record may carry it, so this call cannot be used to ask for the
  // rule. The ssids 3 and -1 lie just outside the three access points at either end.
  const Refusal refusals[] = {
      {0, 14, "Channel 14 is not a channel of protocol g; it must be 1 to 13"},
      {0, 0, "Channel 0 is not a channel of protocol g; it must be 1 to 13"},
      {0, 36, "Channel 36 is not a channel of protocol g; it must be 1 to 13"},
      {3, 6, "No access point 3"},
      {-1, 6, "No access point -1"},
  };
  for (const Refusal& r : refusals) {
    // Read afresh for each refusal, so that each is shown by itself to leave the network
    // unchanged.
    const uint64_t revision = network.revision();
    // Declared outside because console_lines_of returns the captured lines and drops the action's
    // own result. The lambda hands the status out by reference.
    Status status;
    EXPECT_TRUE(console_lines_of([&] { status = set_access_point_channel(network, r.ssid, r.channel); }).empty());
    ASSERT_FALSE(status) << r.channel;
    EXPECT_EQ(status.error().message, r.message);
    EXPECT_EQ(network.revision(), revision);
  }
}

}  // namespace
