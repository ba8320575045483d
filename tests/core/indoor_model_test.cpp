// The indoor model: worked values computed by hand from its steps, each rate's boundary at its
// exact signal, the share, and the cases without a link.
#include "core/indoor_model.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/airtime.h"
#include "tests/core/network_builders.h"

namespace {

// An access point already carrying `cards` cards that each get 30.50 Mbit/s alone (54 Mbit/s).
AccessPoint with_fast_cards(AccessPoint ap, int cards) {
  ap.connected_cards.assign(static_cast<size_t>(cards), 0);
  ap.airtime_units = static_cast<uint64_t>(cards) * airtime_units(30.50f);
  return ap;
}

TEST(IndoorModelTest, WorkedValuesAt100Milliwatts) {
  // 20 log10(2437) = 67.7370, 20 log10(5200) = 74.3201; 10 log10(100) = 20.
  struct Case {
    const char* name;
    AccessPoint ap;
    WifiCard card;
    double walls_db;
    double rssi_dbm;  // to 0.05 dB
    float rate;
    float capacity;
  };
  const Case cases[] = {
      // d = 10 m: L = 67.737 + 30 - 28 = 69.737.
      {"two cells apart, one floor", make_ap(3, 5, 1, 100), make_card(5, 5, 1), 0, -49.7, 54, 30.50f},
      // d = 5 sqrt(4.25) = 10.308 m: L = 67.737 + 30.395 + 15 - 28 = 85.132.
      {"two cells apart, one floor up", make_ap(3, 5, 1, 100), make_card(5, 5, 2), 0, -65.1, 48, 28.20f},
      // d = 40 m: L = 67.737 + 48.062 - 28 = 87.799.
      {"eight cells apart, one floor", make_ap(1, 5, 0, 100), make_card(9, 5, 0), 0, -67.8, 36, 23.55f},
      // d = 10.308 m: L = 74.320 + 31.408 + 16 - 28 = 93.728.
      {"protocol a, two cells apart, one floor up", make_ap(3, 5, 1, 100, 'a'), make_card(5, 5, 2, 'a'), 0, -73.7,
       24, 17.61f},
      // Joining two cards of its own rate: each of the three gets a third of the air.
      {"joining two others", with_fast_cards(make_ap(3, 5, 1, 100), 2), make_card(5, 5, 1), 0, -49.7, 54,
       30.50f / 3},
      // d = 10 m behind 12 dB of walls: -49.737 - 12 = -61.737.
      {"through a concrete wall", make_ap(3, 5, 1, 100), make_card(5, 5, 1), 12, -61.7, 54, 30.50f},
      // On the access point's cell d is 0, taken as 1 m: L = 39.737, -19.737.
      {"on the access point's own cell", make_ap(3, 5, 1, 100), make_card(3, 5, 1), 0, -19.7, 54, 30.50f},
      // Three floors up, 1 m across: d = 7.5 m; L = 67.737 + 26.251 + 23 - 28 = 88.988.
      {"three floors up", make_ap(3, 5, 0, 100), make_card(3, 5, 3), 0, -69.0, 36, 23.55f},
      // 802.11b at 40 m: -67.8 reaches 11 Mbit/s.
      {"protocol b, eight cells apart", make_ap(1, 5, 0, 100, 'b'), make_card(9, 5, 0, 'b'), 0, -67.8, 11, 6.23f},
      // Far beyond the fixed reach of the other model: 75.7 m and four floors, -103.1: no link.
      {"across the building and four floors", make_ap(1, 1, 0, 100), make_card(16, 1, 4), 0, -103.1, 0, 0.0f},
  };
  for (const Case& c : cases) {
    const IndoorLink link = indoor_link(c.ap, c.card, c.walls_db);
    ASSERT_TRUE(link.rssi_dbm) << c.name;
    EXPECT_NEAR(*link.rssi_dbm, c.rssi_dbm, 0.05) << c.name;
    EXPECT_EQ(link.rate_mbps, c.rate) << c.name;
    EXPECT_EQ(indoor_capacity(c.ap, c.card, c.walls_db), c.capacity) << c.name;
  }
}

TEST(IndoorModelTest, EachRateStartsExactlyAtItsSensitivity) {
  struct Boundary {
    Protocol protocol;
    double dbm;
    float rate;
    float below;  // the rate just under it
    float alone;
  };
  const Boundary boundaries[] = {
      {Protocol::kG, -65, 54, 48, 30.50f}, {Protocol::kG, -66, 48, 36, 28.20f}, {Protocol::kG, -70, 36, 24, 23.55f},
      {Protocol::kG, -74, 24, 18, 17.61f}, {Protocol::kG, -77, 18, 12, 14.06f}, {Protocol::kG, -79, 12, 9, 10.02f},
      {Protocol::kG, -81, 9, 6, 7.74f},    {Protocol::kG, -82, 6, 0, 5.37f},    {Protocol::kA, -65, 54, 48, 30.50f},
      {Protocol::kA, -82, 6, 0, 5.37f},    {Protocol::kB, -76, 11, 5.5f, 6.23f}, {Protocol::kB, -78, 5.5f, 2, 3.94f},
      {Protocol::kB, -80, 2, 1, 1.73f},    {Protocol::kB, -82, 1, 0, 0.91f},
  };
  for (const Boundary& b : boundaries) {
    EXPECT_EQ(indoor_rate_mbps(b.protocol, b.dbm), b.rate) << protocol_letter(b.protocol) << " at " << b.dbm;
    EXPECT_EQ(indoor_rate_mbps(b.protocol, std::nextafter(b.dbm, -1000.0)), b.below) << protocol_letter(b.protocol) << " below " << b.dbm;
    EXPECT_EQ(indoor_throughput_mbps(b.protocol, b.rate), b.alone) << protocol_letter(b.protocol) << " " << b.rate;
  }
  EXPECT_EQ(indoor_rate_mbps(Protocol::kG, 0.0), 54.0f);
  EXPECT_EQ(indoor_rate_mbps(static_cast<Protocol>('x'), 0.0), 0.0f);
  EXPECT_EQ(indoor_throughput_mbps(Protocol::kG, 11.0f), 0.0f) << "no such rate in 802.11g's table";
}

TEST(IndoorModelTest, NoPowerOrNoKnownLetterGivesNoSignal) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const float power : {0.0f, -5.0f, nan}) {
    const IndoorLink link = indoor_link(make_ap(3, 5, 1, power), make_card(4, 5, 1), 0);
    EXPECT_FALSE(link.rssi_dbm) << power;
    EXPECT_EQ(link.alone_mbps, 0.0f) << power;
  }
  AccessPoint unknown = make_ap(3, 5, 1, 100);
  unknown.protocol = static_cast<Protocol>('x');
  EXPECT_FALSE(indoor_link(unknown, make_card(4, 5, 1), 0).rssi_dbm);
  EXPECT_FALSE(indoor_path_loss_db(unknown, make_card(4, 5, 1), 0));
  EXPECT_EQ(indoor_capacity(unknown, make_card(4, 5, 1), 0), 0.0f);
}

TEST(IndoorModelTest, TheSignalFallsWithDistanceFloorsAndWalls) {
  const AccessPoint ap = make_ap(1, 1, 0, 100);
  double last = 0;
  for (int32_t x = 2; x <= 16; ++x) {
    const double rssi = *indoor_link(ap, make_card(x, 1, 0), 0).rssi_dbm;
    if (x > 2) {
      EXPECT_LT(rssi, last) << x;
    }
    last = rssi;
  }
  const double one_floor = *indoor_link(ap, make_card(1, 1, 1), 0).rssi_dbm;
  const double two_floors = *indoor_link(ap, make_card(1, 1, 2), 0).rssi_dbm;
  EXPECT_GT(one_floor - two_floors, 4.0) << "each further floor costs 4 dB and the distance";
  EXPECT_DOUBLE_EQ(*indoor_link(ap, make_card(5, 1, 0), 8.5).rssi_dbm,
                   *indoor_link(ap, make_card(5, 1, 0), 0).rssi_dbm - 8.5);
}

}  // namespace
