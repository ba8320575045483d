// What channels do in the indoor model, in worked values: two access points that hear each other
// share air time by their channels' overlap, and one out of earshot lowers a card's rate by the
// SINR it leaves, turning at the exact level of each rate's SNR need. Judged by the report's own
// figures (link_signal_in, link_capacity_in) against values worked out here from the signals.
#include "core/channel_air.h"

#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/candidate_evaluation.h"
#include "core/channels.h"
#include "core/indoor_model.h"
#include "core/link_model.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

// Two access points and a card beside each, in the indoor model; the second access point then on
// `channel` (the rule gives it one that does not overlap the first's).
Network pair_of(const AccessPoint& a, const WifiCard& near_a, const AccessPoint& b, const WifiCard& near_b,
                int32_t channel) {
  Network network;
  const ConsoleCapture swallowed;
  switch_radio_model(network, RadioModel::kIndoor);
  add_access_point(network, a);
  add_access_point(network, b);
  add_card(network, near_a);
  add_card(network, near_b);
  EXPECT_TRUE(set_access_point_channel(network, 1, channel).ok());
  return network;
}

// The SNR each rate needs, its sensitivity + 91 dB, as the issue lists them, highest rate first.
struct Need {
  float rate_mbps;
  double snr_db;
};
const std::vector<Need> kNeedsOfdm = {{54, 26}, {48, 25}, {36, 21}, {24, 17}, {18, 14}, {12, 12}, {9, 10}, {6, 9}};
const std::vector<Need> kNeedsB = {{11, 15}, {5.5f, 13}, {2, 11}, {1, 9}};

float rate_for_sinr(const std::vector<Need>& needs, double sinr) {
  for (const Need& need : needs)
    if (sinr >= need.snr_db) return need.rate_mbps;
  return 0.0f;
}

double mw(double dbm) { return std::pow(10.0, dbm / 10.0); }

TEST(ChannelAirTest, AccessPointsInEarshotShareTheirCellsAirTimeByOverlap) {
  // 1 mW each, 15 m apart (-75.0 dBm): they hear each other while the overlap takes less than
  // 7 dB (spacings 0 to 2); from 3 on they do not, and the other's cell interferes instead (a
  // little: -93 dBm at the card 20 m off, which leaves 54 Mbit/s). Each card one cell from its
  // access point, alone at 54 Mbit/s (30.50).
  struct Case {
    int32_t channel_b;
    double overlap;
    bool hear;
  };
  const Case cases[] = {{1, 1.0, true},     {2, 0.7272, true},  {3, 0.2714, true}, {4, 0.0375, false},
                        {5, 0.0054, false}, {6, 0.0, false},    {11, 0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("channels 1 and " + std::to_string(c.channel_b));
    const Network network = pair_of(make_ap(2, 4, 0, 1), make_card(1, 4, 0), make_ap(5, 4, 0, 1), make_card(6, 4, 0),
                                    c.channel_b);
    ASSERT_EQ(network.access_points()[0].channel, 1);
    ASSERT_EQ(network.cards()[0].connected_ap, 0);
    ASSERT_EQ(network.cards()[1].connected_ap, 1);
    EXPECT_EQ(network.channel_air().hears(0, 1), c.hear);
    for (int32_t n = 0; n < 2; ++n) {
      const WifiCard& card = network.cards()[static_cast<size_t>(n)];
      const AccessPoint& ap = network.access_points()[static_cast<size_t>(n)];
      const AccessPoint& other = network.access_points()[static_cast<size_t>(1 - n)];
      ASSERT_EQ(link_signal(ap, card, network.environment()).alone_mbps, 30.50f);
      // Its own 1 / T and, heard, the other's times the overlap: the same T, so T / (1 + overlap).
      const double rssi = *signal_dbm_at(network.environment(), ap, card.cell);
      const double interference = c.hear ? 0.0 : c.overlap * signal_mw_at(network.environment(), other, card.cell);
      const float rate = rate_for_sinr(kNeedsOfdm, rssi - 10.0 * std::log10(mw(kNoiseDbm) + interference));
      EXPECT_EQ(rate, 54.0f);
      EXPECT_EQ(link_signal_in(network, n, card).rate_mbps, rate);
      EXPECT_NEAR(link_capacity_in(network, n, card), 30.50 / (1.0 + (c.hear ? c.overlap : 0.0)), 1e-5) << "card " << n;
    }
  }
  // The worked values the issue names: halved on one channel, whole on 1 and 6.
  const Network one = pair_of(make_ap(2, 4, 0, 1), make_card(1, 4, 0), make_ap(5, 4, 0, 1), make_card(6, 4, 0), 1);
  const Network apart = pair_of(make_ap(2, 4, 0, 1), make_card(1, 4, 0), make_ap(5, 4, 0, 1), make_card(6, 4, 0), 6);
  EXPECT_FLOAT_EQ(link_capacity_in(one, 0, one.cards()[0]), 15.25f);
  EXPECT_FLOAT_EQ(link_capacity_in(apart, 0, apart.cards()[0]), 30.50f);
}

// Access point 0 at (1, 1), its card at (2, 1) (5 m); access point 1 on the same channel at
// (8, 1), 35 m from it and out of earshot at 1 mW, its card at (9, 1). Access point 0's power is
// set so its card's SINR is a hair above or below each rate's need.
void expect_turns_at_each_need(Letter letter, int32_t channel, const std::vector<Need>& needs) {
  const AccessPoint interferer = make_ap(8, 1, 0, 1, letter);
  const WifiCard card = make_card(2, 1, 0, letter);
  Network probe;
  {
    const ConsoleCapture swallowed;
    switch_radio_model(probe, RadioModel::kIndoor);
  }
  const double at_1mw = *signal_dbm_at(probe.environment(), make_ap(1, 1, 0, 1, letter), card.cell);
  const double interference_mw = signal_mw_at(probe.environment(), interferer, card.cell);
  const double noise_and_interference_dbm = 10.0 * std::log10(mw(kNoiseDbm) + interference_mw);
  for (size_t i = 0; i < needs.size(); ++i) {
    for (const double slack : {0.01, -0.01}) {
      const double target_dbm = needs[i].snr_db + slack + noise_and_interference_dbm;
      const auto power = static_cast<float>(mw(target_dbm - at_1mw));
      SCOPED_TRACE(std::string("protocol ") + protocol_letter(make_card(1, 1, 0, letter).protocol) + ", need " + std::to_string(needs[i].snr_db) + " dB, slack " +
                   std::to_string(slack) + ", power " + std::to_string(power));
      const Network network = pair_of(make_ap(1, 1, 0, power, letter), card, interferer, make_card(9, 1, 0, letter), channel);
      ASSERT_FALSE(network.channel_air().hears(0, 1));
      ASSERT_EQ(network.cards()[0].connected_ap, 0) << "association stays by signal";
      const AccessPoint& ap = network.access_points()[0];
      const double rssi = *link_signal(ap, card, network.environment()).rssi_dbm;
      ASSERT_GT(indoor_rate_mbps(ap.protocol, rssi), needs[i].rate_mbps - 0.01f) << "alone it has the rate or more";

      const double sinr = rssi - noise_and_interference_dbm;
      ASSERT_NEAR(sinr, needs[i].snr_db + slack, 1e-4);
      const float expected = slack > 0 ? needs[i].rate_mbps : (i + 1 < needs.size() ? needs[i + 1].rate_mbps : 0.0f);
      ASSERT_EQ(rate_for_sinr(needs, sinr), expected);
      const IndoorLink link = link_signal_in(network, 0, network.cards()[0]);
      EXPECT_EQ(link.rate_mbps, expected);
      EXPECT_NEAR(sinr_db(rssi, interference_at(network, 0, card.cell)), sinr, 1e-6);
      if (expected == 0.0f) {
        // No rate: it stays on its access point at 0 Mbit/s and takes no air time.
        EXPECT_EQ(link_capacity_in(network, 0, network.cards()[0]), 0.0f);
        EXPECT_EQ(ap.airtime_units, 0u);
      } else {
        EXPECT_FLOAT_EQ(link_capacity_in(network, 0, network.cards()[0]),
                        indoor_throughput_mbps(ap.protocol, expected));
      }
    }
  }
}

TEST(ChannelAirTest, OneOutOfEarshotLowersTheRateBySinrAtEachNeed) {
  expect_turns_at_each_need('g', 1, kNeedsOfdm);
  expect_turns_at_each_need('a', 36, kNeedsOfdm);
  expect_turns_at_each_need('b', 1, kNeedsB);
}

// The interferer counts only while it has cards: without its card the rate is the signal's alone,
// bit for bit.
TEST(ChannelAirTest, AnInterfererWithoutCardsSendsNothing) {
  Network network = pair_of(make_ap(1, 1, 0, 1), make_card(2, 1, 0), make_ap(8, 1, 0, 1), make_card(9, 1, 0), 1);
  ASSERT_FALSE(network.channel_air().hears(0, 1));
  const WifiCard card = network.cards()[0];
  const IndoorLink alone = link_signal(network.access_points()[0], card, network.environment());
  ASSERT_LT(link_signal_in(network, 0, card).rate_mbps, alone.rate_mbps) << "its card makes it send";
  {
    const ConsoleCapture swallowed;
    ASSERT_TRUE(remove_card(network, 1).ok());
  }
  EXPECT_EQ(interference_at(network, 0, card.cell), 0u);
  EXPECT_EQ(link_signal_in(network, 0, card).rate_mbps, alone.rate_mbps);
  EXPECT_EQ(link_capacity_in(network, 0, card), link_capacity(network.access_points()[0], card, network.environment()));
}

// A channel change moves only the changed access point's pairs, and what the cells carry under
// the interference is held between changes: after every change of a random sequence the kept sums,
// the interference at every cell and a new card's offers at every cell must be those of the same
// records built afresh (and the reference's, in expect_network_invariants).
struct ChannelMoves {
  uint32_t seed;
  const char* protocols;  // one letter per access point
  int cards;
  int walls;
};

void expect_as_built_afresh(const Network& network) {
  Network fresh;
  ASSERT_TRUE(replace_network(fresh, network.access_points(), network.cards(), network.walls(), RadioModel::kIndoor));
  const size_t count = network.access_points().size();
  for (size_t k = 0; k < count; ++k) {
    ASSERT_EQ(network.access_points()[k].airtime_units, fresh.access_points()[k].airtime_units) << "AP " << k;
    ASSERT_EQ(network.access_points()[k].heard_airtime_units, fresh.access_points()[k].heard_airtime_units) << "AP " << k;
  }
  CandidateScratch kept_scratch;
  CandidateScratch fresh_scratch;
  for (const char letter : {'a', 'g'}) {
    for (int32_t floor = 0; floor <= 5; ++floor) {
      for (int32_t y = 1; y <= 16; ++y) {
        for (int32_t x = 1; x <= 16; ++x) {
          const WifiCard probe = make_card(x, y, floor, letter);
          for (size_t k = 0; k < count; ++k) {
            ASSERT_EQ(interference_at(network, static_cast<int32_t>(k), probe.cell),
                      interference_at(fresh, static_cast<int32_t>(k), probe.cell))
                << "AP " << k << " at (" << x << "," << y << "," << floor << ")";
          }
          const std::span<const ApCandidate> kept = evaluate_reachable(network, probe, kept_scratch);
          const std::span<const ApCandidate> made = evaluate_reachable(fresh, probe, fresh_scratch);
          ASSERT_EQ(kept.size(), made.size()) << letter << " at (" << x << "," << y << "," << floor << ")";
          for (size_t j = 0; j < kept.size(); ++j) {
            ASSERT_EQ(kept[j].ssid, made[j].ssid);
            ASSERT_EQ(std::bit_cast<uint32_t>(kept[j].capacity), std::bit_cast<uint32_t>(made[j].capacity))
                << "AP " << kept[j].ssid << " at (" << x << "," << y << "," << floor << ")";
          }
          ASSERT_EQ(kept_scratch.chosen, fresh_scratch.chosen);
        }
      }
    }
  }
  expect_network_invariants(network);
}

TEST(ChannelAirTest, ChannelChangesKeepWhatTheRecordsBuiltAfreshGive) {
  const ChannelMoves cases[] = {
      {1, "gggggggg", 40, 0},
      {2, "gbgbgbgb", 40, 6},
      {3, "aagaagaa", 30, 0},
      {4, "gggaaggb", 60, 10},
  };
  for (const ChannelMoves& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed));
    std::mt19937 random(c.seed);
    std::uniform_int_distribution<int32_t> near(1, 10), grid(1, 16), floor(0, 1), power(1, 100);
    Network network;
    ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
    const ConsoleCapture swallowed;
    std::vector<Wall> walls;
    for (int w = 0; w < c.walls; ++w) walls.push_back(wall_of(kNamedMaterials[static_cast<size_t>(w % 6)], w % 2, 1 + w, 1, 1 + w, 12));
    ASSERT_TRUE(replace_network(network, {}, {}, walls, RadioModel::kIndoor));
    const std::string letters = c.protocols;
    for (const char letter : letters)
      add_access_point(network, make_ap(near(random), near(random), floor(random), static_cast<float>(power(random)), letter));
    for (int n = 0; n < c.cards; ++n)
      add_card(network, make_card(grid(random), grid(random), floor(random), letters[static_cast<size_t>(n) % letters.size()]));
    // Some access points left without cards, so there are silent ones whose channel moves too.
    ASSERT_TRUE(remove_card(network, 0).ok());
    std::uniform_int_distribution<size_t> which(0, letters.size() - 1);
    for (int step = 0; step < 12; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      const size_t k = which(random);
      // Every channel of the protocol, the overlapping 2.4 GHz ones included, and now and then
      // the one it has.
      const std::span<const int32_t> channels = channels_of(network.access_points()[k].protocol);
      std::uniform_int_distribution<size_t> pick(0, channels.size() - 1);
      const int32_t channel = step % 5 == 4 ? network.access_points()[k].channel : channels[pick(random)];
      ASSERT_TRUE(set_access_point_channel(network, static_cast<int32_t>(k), channel).ok());
      expect_as_built_afresh(network);
      refresh_offers(network);
      // A card that moves takes the offers of its new cell from the held values.
      ASSERT_TRUE(set_card(network, static_cast<int32_t>(step), {grid(random), grid(random), floor(random)},
                           network.cards()[static_cast<size_t>(step)].protocol)
                      .ok());
      expect_as_built_afresh(network);
    }
  }
}

}  // namespace
