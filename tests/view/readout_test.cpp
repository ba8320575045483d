// The pointing readout's text: the cell, what stands on it, and with the map on, the map cell's
// own value for a new card of the map's protocol, with how many would share its access point.
#include "view/readout.h"

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/coverage_map.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

using Lines = std::vector<std::string>;

Network small_building() {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(5, 7, 2, 60.0f));        // AP 0
    add_access_point(network, make_ap(9, 9, 2, 30.0f, 'a'));   // AP 1
    add_access_point(network, make_ap(5, 7, 2, 20.0f, 'b'));   // AP 2, same cell as AP 0
    add_card(network, make_card(5, 7, 2));                     // WC 0
    add_card(network, make_card(1, 1, 0));                     // WC 1
    add_card(network, make_card(5, 7, 2, 'b'));                // WC 2
  });
  return network;
}

TEST(ReadoutTest, NamesTheCellAndEverythingOnIt) {
  const Network network = small_building();
  const DisplaySwitches map_off;
  const struct {
    Cell cell;
    const char* line;
  } cases[] = {
      {{5, 7, 2}, "Floor 2, cell (5,7): AP 0, AP 2; WC 0, WC 2"},
      {{9, 9, 2}, "Floor 2, cell (9,9): AP 1"},
      {{1, 1, 0}, "Floor 0, cell (1,1): WC 1"},
      {{16, 16, 5}, "Floor 5, cell (16,16)"},
  };
  for (const auto& c : cases) EXPECT_EQ(readout_lines(network, c.cell, map_off), Lines{c.line});
}

TEST(ReadoutTest, ACrowdedCellNamesItsFirstDevicesAndCountsTheRest) {
  Network network;
  console_lines_of([&] {
    for (int i = 0; i < 9; ++i) add_card(network, make_card(3, 3, 1));
  });
  EXPECT_EQ(readout_lines(network, {3, 3, 1}, {}),
            Lines{"Floor 1, cell (3,3): WC 0, WC 1, WC 2, WC 3, WC 4, WC 5 and 3 more"});
}

// The map cell's value is the new card's share once it joined; AP 0 carries WC 0 and WC 1 (two
// floors down, within reach), so three would share it.
TEST(ReadoutTest, WithTheMapOnItAddsTheMapCellsValue) {
  const Network network = small_building();
  DisplaySwitches map_on;
  map_on.show_map = true;
  const CoverageMap g = compute_coverage_map(network, Protocol::kG);
  const CoverageCell& next_door = g.at({6, 7, 2});
  ASSERT_EQ(next_door.best_ap, 0);
  ASSERT_EQ(network.access_points()[0].connected_cards.size(), 2u);
  char expected[64];
  std::snprintf(expected, sizeof expected, "g: %.3g Mbit/s shared by 3 from AP 0",
                static_cast<double>(next_door.capacity_mbps));
  EXPECT_EQ(readout_lines(network, {6, 7, 2}, map_on), (Lines{"Floor 2, cell (6,7)", expected}));
  EXPECT_EQ(readout_lines(network, {16, 16, 5}, map_on).back(), "g: no service");
  map_on.map_protocol = 1;  // a
  EXPECT_EQ(readout_lines(network, {16, 1, 0}, map_on).back(), "a: no service");
  EXPECT_EQ(readout_lines(network, {9, 9, 2}, map_on).back().substr(0, 3), "a: ");
}

// In the indoor model a planner reads the signal, the rate it carries, and the throughput shared
// and alone, of the access point a new card would join: eight cells from a 100 mW g access point
// whose one card, two cells from it, gets 30.50 at 54 Mbit/s, -67.8 dBm carries 36 Mbit/s, 23.55
// alone, and the two share the air at 1 / (1/30.50 + 1/23.55) = 13.29 each; four cells off,
// -58.8 dBm carries 54 too, and the two get 15.25; a b card one floor up and five cells off from an
// idle b access point hears -76.7 dBm, 5.5, and has it to itself.
TEST(ReadoutTest, InTheIndoorModelItGivesTheSignalTheRateAndTheThroughputSharedAndAlone) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    for (int i = 0; i < 4; ++i) add_access_point(network, make_ap(16, 16, 5, 100, 'a'));  // APs 0 to 3
    add_access_point(network, make_ap(1, 5, 0, 100, 'g'));                                // AP 4
    add_access_point(network, make_ap(1, 5, 0, 100, 'b'));                                // AP 5
    add_card(network, make_card(3, 5, 0, 'g'));  // a load changes the share, not the other figures
  });
  DisplaySwitches map_on;
  map_on.show_map = true;
  EXPECT_EQ(readout_lines(network, {9, 5, 0}, map_on),
            (Lines{"Floor 0, cell (9,5)", "g: -68 dBm, 36 Mbit/s, 13.29 Mbit/s shared by 2 (23.55 alone) from AP 4, ch 1"}));
  EXPECT_EQ(readout_lines(network, {5, 5, 0}, map_on).back(),
            "g: -59 dBm, 54 Mbit/s, 15.25 Mbit/s shared by 2 (30.50 alone) from AP 4, ch 1");
  map_on.map_protocol = 2;  // b
  EXPECT_EQ(readout_lines(network, {6, 5, 1}, map_on).back(),
            "b: -77 dBm, 5.5 Mbit/s, 3.94 Mbit/s shared by 1 (3.94 alone) from AP 5, ch 6");
  // Below the lowest rate's sensitivity nothing is served, whatever the signal.
  EXPECT_EQ(readout_lines(network, {16, 16, 5}, map_on).back(), "b: no service");

  EXPECT_EQ(readout_lines(network, {9, 5, 0}, DisplaySwitches{}), (Lines{"Floor 0, cell (9,5)"}));
  // Each access point named with its channel: the four a ones took 36 to 48, the b one beside the
  // g one on 1 took 6, one set by hand keeps its own.
  console_lines_of([&] { ASSERT_TRUE(set_access_point_channel(network, 2, 161)); });
  EXPECT_EQ(readout_lines(network, {16, 16, 5}, DisplaySwitches{}),
            (Lines{"Floor 5, cell (16,16): AP 0, ch 36; AP 1, ch 40; AP 2, ch 161; AP 3, ch 48"}));
  EXPECT_EQ(readout_lines(network, {1, 5, 0}, DisplaySwitches{}),
            (Lines{"Floor 0, cell (1,5): AP 4, ch 1; AP 5, ch 6"}));
}

// The readout asks one cell; the map weighs every cell: both must agree everywhere.
TEST(ReadoutTest, OneCellIsWeighedAsTheWholeMapWeighsIt) {
  const Network network = small_building();
  for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
    const CoverageMap map = compute_coverage_map(network, protocol);
    for (int32_t floor = 0; floor <= 5; ++floor) {
      for (int32_t y = 1; y <= 16; ++y) {
        for (int32_t x = 1; x <= 16; ++x) {
          const CoverageCell one = coverage_at(network, protocol, {x, y, floor});
          ASSERT_EQ(one.best_ap, map.at({x, y, floor}).best_ap);
          ASSERT_EQ(one.capacity_mbps, map.at({x, y, floor}).capacity_mbps);
        }
      }
    }
  }
}

// The walls standing on a cell's edges, north (towards row 16), east, south, west; a wall that
// only touches a corner of the cell, or stands on another floor, is not named.
TEST(ReadoutTest, NamesTheWallsOnTheCellsEdges) {
  Network network = small_building();
  console_lines_of([&] {
    ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kConcrete, 2, 0, 7, 16, 7)));  // north of row 7
    ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kGlass, 2, 4, 7, 4, 6)));      // west of (5,7)
    ASSERT_TRUE(add_wall(network, custom_wall(7.5f, 2, 8, 6, 3, 6)));                 // south of row 7
    ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kBrick, 2, 5, 7, 5, 9)));      // east of (5,8), (5,9)
    ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kMetal, 3, 5, 6, 5, 7)));      // a floor up
  });
  const struct {
    Cell cell;
    Lines lines;
  } cases[] = {
      {{5, 7, 2},
       {"Floor 2, cell (5,7): AP 0, AP 2; WC 0, WC 2",
        "walls: north concrete 12 dB, south custom 7.5 dB, west glass 2 dB"}},
      {{5, 8, 2}, {"Floor 2, cell (5,8)", "walls: east brick 8 dB, south concrete 12 dB"}},
      {{6, 8, 2}, {"Floor 2, cell (6,8)", "walls: south concrete 12 dB, west brick 8 dB"}},
      {{9, 7, 2}, {"Floor 2, cell (9,7)", "walls: north concrete 12 dB"}},
      {{5, 10, 2}, {"Floor 2, cell (5,10)"}},
      {{5, 7, 3}, {"Floor 3, cell (5,7)", "walls: east metal 20 dB"}},
      {{5, 7, 1}, {"Floor 1, cell (5,7)"}},
  };
  for (const auto& c : cases) EXPECT_EQ(readout_lines(network, c.cell, {}), c.lines);
  DisplaySwitches map_on;
  map_on.show_map = true;
  const Lines with_map = readout_lines(network, {9, 7, 2}, map_on);
  ASSERT_EQ(with_map.size(), 3u);
  EXPECT_EQ(with_map[1], "walls: north concrete 12 dB") << "the walls before the map's value";
  EXPECT_EQ(with_map[2].substr(0, 3), "g: ");
}

// A surveyed cell names the map protocol's access point heard strongest there, its mean over its
// readings and, in the indoor model, the model's signal there: AP 0 of g at (1,5,0), 100 mW,
// gives -59.3 dBm at (5,5,0), 20 m away (20 - 67.737 - 39.031 + 28); AP 1 at (9,9,0) -72.3 dBm at
// (1,1,0), 56.6 m away; AP 2 of a -26.3 dBm on its own cell (20 - 74.320 + 28).
TEST(ReadoutTest, ASurveyedCellAddsWhatWasMeasuredBesideThePrediction) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    add_access_point(network, make_ap(1, 5, 0, 100, 'g'));  // AP 0
    add_access_point(network, make_ap(9, 9, 0, 100, 'g'));  // AP 1
    add_access_point(network, make_ap(5, 5, 0, 100, 'a'));  // AP 2
  });
  ASSERT_TRUE(replace_survey(network, {{0, 22.0f, 22.0f, 0, -70.0f},
                                       {0, 21.0f, 23.0f, 0, -72.0f},
                                       {0, 22.0f, 22.0f, 0, -71.0f},
                                       {0, 20.5f, 20.5f, 1, -75.0f},
                                       {0, 24.0f, 24.0f, 2, -40.0f},
                                       {0, 2.0f, 2.0f, 1, -90.0f}}));
  const DisplaySwitches map_off;
  EXPECT_EQ(readout_lines(network, {5, 5, 0}, map_off),
            (Lines{"Floor 0, cell (5,5): AP 2, ch 36", "survey: AP 0 -71 dBm measured (3 readings), -59 predicted"}));
  EXPECT_EQ(readout_lines(network, {1, 1, 0}, map_off).back(),
            "survey: AP 1 -90 dBm measured (1 reading), -72 predicted");
  DisplaySwitches a;
  a.map_protocol = protocol_list_value(Protocol::kA);
  EXPECT_EQ(readout_lines(network, {5, 5, 0}, a).back(), "survey: AP 2 -40 dBm measured (1 reading), -26 predicted");
  EXPECT_EQ(readout_lines(network, {1, 1, 0}, a), (Lines{"Floor 0, cell (1,1)"})) << "no reading of protocol a there";
  EXPECT_EQ(readout_lines(network, {2, 2, 0}, map_off), (Lines{"Floor 0, cell (2,2)"}));

  // The basic model has no signal to predict.
  console_lines_of([&] { switch_radio_model(network, RadioModel::kBasic); });
  EXPECT_EQ(readout_lines(network, {5, 5, 0}, map_off).back(), "survey: AP 0 -71 dBm measured (3 readings)");
}

}  // namespace
