// Coverage map: the map names the access point and the capacity that adding a card would give,
// bit for bit, on random networks; the tie and not-a-number rules; the per-floor statistics.
#include "core/coverage_map.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/link_model.h"
#include "core/link_table.h"  // the report refresh's lookup
#include "core/wall_editing.h"
#include "tests/core/channel_reference.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

constexpr Protocol kProtocols[] = {Protocol::kA, Protocol::kB, Protocol::kG};

// Access points and cards of all three protocols added in a random order, so loads differ.
// Some access points repeat an earlier one (ties) and some have power 0 (not-a-number at their
// own cell); floors run past the map's so the floor shortcut is exercised from both sides.
// With `walls`, a few walls stand in the building first.
Network random_network(uint32_t seed, bool walls = false, RadioModel model = RadioModel::kBasic) {
  std::mt19937 random(seed);
  auto draw = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Network network;
  if (!replace_network(network, {}, {}, {}, model)) ADD_FAILURE() << "the model refused";
  for (int i = walls ? draw(2, 12) : 0; i > 0; --i) {
    const int32_t at = draw(0, 16), from = draw(0, 15), to = draw(from + 1, 16);
    const Wall wall = wall_of(kNamedMaterials[static_cast<size_t>(draw(0, 5))], draw(0, 5), at, from, at, to);
    const bool across = draw(0, 1) == 1;
    if (!add_wall(network, across ? Wall{wall.floor, wall.y1, wall.x1, wall.y2, wall.x2, wall.loss_db, wall.material}
                                  : wall)) {
      ADD_FAILURE() << "a wall refused";
    }
  }
  const int operations = draw(10, 60);
  for (int i = 0; i < operations; ++i) {
    const Protocol protocol = kProtocols[draw(0, 2)];
    if (draw(0, 2) == 0) {
      AccessPoint ap = make_ap(draw(1, 16), draw(1, 16), draw(-1, 7),
                               static_cast<float>(draw(0, 5) == 0 ? 0 : draw(1, 100)), protocol);
      if (!network.access_points().empty() && draw(0, 3) == 0) {
        ap = network.access_points()[static_cast<size_t>(
            draw(0, static_cast<int>(network.access_points().size()) - 1))];
        ap.connected_cards.clear();
      }
      add_access_point(network, ap);
    } else {
      add_card(network, make_card(draw(1, 16), draw(1, 16), draw(0, 5), protocol));
    }
  }
  return network;
}

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// A card added at each cell joins the map's access point and gets the map's value once it has
// joined, bit for bit, as the rules worked out afresh over the network after the add give it
// (link_capacity, with the channels' interference and shared air time where they act) and as the
// report's refresh (the access point's table) gives it.
void expect_agrees_with_association(const Network& network, Protocol protocol, uint32_t seed) {
  const CoverageMap map = compute_coverage_map(network, protocol);
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        const CoverageCell& cell = map.at({x, y, floor});
        Network copy = network;
        add_card(copy, make_card(x, y, floor, protocol));
        const WifiCard& added = copy.cards().back();
        const std::string where = "seed " + std::to_string(seed) + " " + protocol_letter(protocol) + " (" +
                                  std::to_string(x) + "," + std::to_string(y) + "," +
                                  std::to_string(floor) + ")";
        ASSERT_EQ(added.connected_ap, cell.best_ap) << where;
        if (cell.best_ap == -1) {
          ASSERT_EQ(bits(cell.capacity_mbps), 0u) << where;
          continue;
        }
        const auto ssid = static_cast<size_t>(cell.best_ap);
        const AccessPoint& joined = copy.access_points()[ssid];
        ASSERT_EQ(bits(reference_capacity(copy, joined, added)), bits(cell.capacity_mbps))
            << where << " value " << cell.capacity_mbps;
        const uint64_t interference = interference_at(copy, cell.best_ap, added.cell);
        ASSERT_EQ(bits(copy.link_tables()[ssid].capacity(joined, LinkTable::Spot(added), floor_difference(joined, added),
                                                         interference)),
                  bits(cell.capacity_mbps))
            << where;
      }
    }
  }
}

TEST(CoverageMapTest, AddingACardAnywhereJoinsTheMapsAccessPointAtTheMapsValue) {
  const ConsoleCapture swallowed;  // add_card's console lines
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    const Network network = random_network(seed);
    for (Protocol protocol : kProtocols) expect_agrees_with_association(network, protocol, seed);
  }
}

// Behind walls too, the map is what a card added there gets, and where the walls leave its choice
// they lower what it gets. They may move the choice off a loaded access point that offered more
// before joining onto one that leaves the card more once joined, so a cell may gain.
TEST(CoverageMapTest, WithWallsTheMapIsStillWhatACardAddedThereGets) {
  const ConsoleCapture swallowed;
  int lowered = 0;
  int moved = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const Network walled = random_network(seed, true);
    for (Protocol protocol : kProtocols) {
      expect_agrees_with_association(walled, protocol, seed);
      Network open = walled;
      ASSERT_TRUE(replace_network(open, walled.access_points(), walled.cards(), {}));
      const CoverageMap with_walls = compute_coverage_map(walled, protocol);
      const CoverageMap without = compute_coverage_map(open, protocol);
      for (size_t i = 0; i < with_walls.cells.size(); ++i) {
        if (with_walls.cells[i].best_ap != without.cells[i].best_ap) {
          ++moved;
          continue;
        }
        EXPECT_LE(with_walls.cells[i].capacity_mbps, without.cells[i].capacity_mbps);
        lowered += with_walls.cells[i].capacity_mbps < without.cells[i].capacity_mbps;
      }
    }
  }
  EXPECT_GT(lowered, 500) << "cells the walls made worse";
  EXPECT_GT(moved, 0) << "cells whose choice the walls moved";
}

// The indoor model reaches every floor: the map is still what a card added there gets, walls or
// not, and it serves cells the basic model cannot reach.
TEST(CoverageMapTest, InTheIndoorModelTheMapIsStillWhatACardAddedThereGets) {
  const ConsoleCapture swallowed;
  int beyond_fixed_reach = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    for (const bool walls : {false, true}) {
      const Network indoor = random_network(seed, walls, RadioModel::kIndoor);
      ASSERT_EQ(indoor.radio_model(), RadioModel::kIndoor);
      for (Protocol protocol : kProtocols) {
        expect_agrees_with_association(indoor, protocol, seed);
        const CoverageMap map = compute_coverage_map(indoor, protocol);
        for (int32_t floor = 0; floor < kMapFloors; ++floor) {
          for (int32_t y = 1; y <= kMapGridSize; ++y) {
            for (int32_t x = 1; x <= kMapGridSize; ++x) {
              const CoverageCell& cell = map.at({x, y, floor});
              if (cell.best_ap == -1) continue;
              const AccessPoint& ap = indoor.access_points()[static_cast<size_t>(cell.best_ap)];
              beyond_fixed_reach += std::abs(ap.cell.floor - floor) > 2;
              EXPECT_EQ(bits(coverage_at(indoor, protocol, {x, y, floor}).capacity_mbps), bits(cell.capacity_mbps));
            }
          }
        }
      }
    }
  }
  EXPECT_GT(beyond_fixed_reach, 100) << "cells best served from three floors or more away";
}

// A cell gives what the new card has once it joined: its share counted in the access point's
// cards. The access point is still the one association picks by the offers before joining, even
// where another would leave the new card more.
TEST(CoverageMapTest, ACellGivesTheNewCardsShareOfTheAccessPointAssociationPicks) {
  const ConsoleCapture swallowed;
  AccessPoint capped_at_30 = make_ap(5, 5, 1, 60);
  capped_at_30.max_rate = 30;
  AccessPoint capped_at_12 = make_ap(5, 5, 1, 60);
  capped_at_12.max_rate = 12;
  // Three cards a cell from a 100 mW g access point in the indoor model: 30.50 Mbit/s alone.
  Network indoor;
  ASSERT_TRUE(replace_network(indoor, {}, {}, {}, RadioModel::kIndoor));
  add_access_point(indoor, make_ap(5, 5, 0, 100));
  for (const Cell& at : {Cell{6, 5, 0}, Cell{5, 6, 0}, Cell{4, 5, 0}}) add_card(indoor, make_card(at.x, at.y, at.floor));
  const struct {
    const char* name;
    Network network;
    Cell cell;
    int32_t best_ap;
    float capacity_mbps;
  } cases[] = {
      {"an idle access point: the cap alone", network_of({make_ap(5, 5, 1, 60)}), {5, 5, 1}, 0, 54.0f},
      {"two cards there: shared by three",
       network_of({make_ap(5, 5, 1, 60)}, {connected_to(make_card(5, 5, 1), 0), connected_to(make_card(1, 1, 0), 0)}),
       {5, 5, 1}, 0, 18.0f},
      // Offers 15 and 12 before joining: AP 0 wins and leaves 10, though AP 1 would leave 12.
      {"the offer before joining chooses",
       network_of({capped_at_30, capped_at_12},
                  {connected_to(make_card(5, 5, 1), 0), connected_to(make_card(5, 5, 1), 0)}),
       {5, 5, 1}, 0, 10.0f},
      {"indoor: three cards there, shared by four", indoor, {5, 4, 0}, 0, 30.5f / 4},
  };
  for (const auto& c : cases) {
    const CoverageCell cell = compute_coverage_map(c.network, Protocol::kG).at(c.cell);
    EXPECT_EQ(cell.best_ap, c.best_ap) << c.name;
    EXPECT_EQ(cell.capacity_mbps, c.capacity_mbps) << c.name;
    const CoverageCell one = coverage_at(c.network, Protocol::kG, c.cell);
    EXPECT_EQ(one.best_ap, c.best_ap) << c.name;
    EXPECT_EQ(one.capacity_mbps, c.capacity_mbps) << c.name;
    Network added = c.network;
    add_card(added, make_card(c.cell.x, c.cell.y, c.cell.floor));
    ASSERT_EQ(added.cards().back().connected_ap, c.best_ap) << c.name;
    EXPECT_EQ(link_capacity(added.access_points()[static_cast<size_t>(c.best_ap)], added.cards().back(),
                            added.environment()),
              c.capacity_mbps)
        << c.name;
  }
}

TEST(CoverageMapTest, LowerSsidWinsTiesLoadCountsAndNotANumberOrOtherProtocolsNeverServe) {
  // Two cards on AP 2 halve what it offers; AP 3 is idle.
  const Network network = network_of({make_ap(5, 5, 1, 60), make_ap(5, 5, 1, 60), make_ap(12, 12, 3, 80),
                                      make_ap(12, 12, 3, 80), make_ap(3, 14, 5, 0), make_ap(14, 3, 5, 100, 'a')},
                                     {connected_to(make_card(12, 13, 3), 2), connected_to(make_card(12, 13, 3), 2)});
  const CoverageMap map = compute_coverage_map(network, Protocol::kG);
  const WifiCard probe = make_card(6, 5, 1);

  EXPECT_EQ(map.protocol, Protocol::kG);
  EXPECT_EQ(map.at({6, 5, 1}).best_ap, 0);
  EXPECT_EQ(map.at({6, 5, 1}).capacity_mbps, link_capacity(network.access_points()[0], probe));
  EXPECT_EQ(map.at({12, 13, 3}).best_ap, 3);
  EXPECT_EQ(map.at({3, 14, 5}).best_ap, -1) << "power 0 at its own cell is not a number";
  EXPECT_EQ(map.at({3, 14, 5}).capacity_mbps, 0.0f);
  EXPECT_EQ(map.at({4, 14, 5}).best_ap, -1) << "power 0 elsewhere gives exactly 0";
  EXPECT_EQ(map.at({14, 3, 5}).best_ap, -1) << "the 'a' access point serves no 'g' card";
  EXPECT_EQ(map.at({16, 16, 0}).best_ap, -1);
  EXPECT_EQ(compute_coverage_map(network, Protocol::kA).at({14, 3, 5}).best_ap, 5);
  EXPECT_EQ(compute_coverage_map(network, Protocol::kB).at({6, 5, 1}).best_ap, -1);
}

TEST(CoverageMapTest, FloorStatisticsCountAllCellsAndTheMedianIsARateHalfTheFloorGets) {
  CoverageMap map;
  // Floor 1: 100 cells at 2 Mbit/s, the rest unserved. Floor 2: the 256 rates 1, 2, ... 256.
  for (int32_t i = 0; i < 100; ++i) map.at({i % 16 + 1, i / 16 + 1, 1}) = {2.0f, 0};
  for (int32_t i = 0; i < kMapCellsPerFloor; ++i) {
    map.at({i % 16 + 1, i / 16 + 1, 2}) = {static_cast<float>(kMapCellsPerFloor - i), 1};
  }
  struct Case {
    int32_t floor;
    float rate;
    double served, at_least;
    float median;
  };
  const Case cases[] = {
      {0, 1.0f, 0.0, 0.0, 0.0f},
      {1, 1.0f, 100.0 / 256, 100.0 / 256, 0.0f},
      {1, 2.0f, 100.0 / 256, 100.0 / 256, 0.0f},  // at the rate counts
      {1, 2.5f, 100.0 / 256, 0.0, 0.0f},
      {1, 0.0f, 100.0 / 256, 100.0 / 256, 0.0f},  // a rate of 0 counts served cells only
      {2, 200.0f, 1.0, 57.0 / 256, 129.0f},       // cells 129..256 are half the floor
  };
  for (const Case& c : cases) {
    const FloorStatistics s = floor_statistics(map, c.floor, c.rate);
    const std::string name = "floor " + std::to_string(c.floor) + " rate " + std::to_string(c.rate);
    EXPECT_EQ(s.served_share, c.served) << name;
    EXPECT_EQ(s.share_at_least, c.at_least) << name;
    EXPECT_EQ(s.median_mbps, c.median) << name;
  }
}

}  // namespace
