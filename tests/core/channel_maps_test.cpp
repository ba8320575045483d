// The channel and heard maps against the rules: a card added at any cell joins the access point
// whose channel the map shows; each cell's count of access points heard at -67 dBm against a plain
// all-pairs count written here; the floors' figures; the caches follow what each map reads.
#include "core/channel_maps.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/channels.h"
#include "core/indoor_model.h"
#include "core/map_layers.h"
#include "core/network_editing.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/random_indoor_network.h"

namespace {

constexpr Protocol kProtocols[] = {Protocol::kA, Protocol::kB, Protocol::kG};

// Names the seed, protocol and cell of a failed check; the seed is enough to build the same random
// network again.
std::string where(uint32_t seed, Protocol protocol, const Cell& cell) {
  return "seed " + std::to_string(seed) + " " + protocol_letter(protocol) + " (" + std::to_string(cell.x) + "," +
         std::to_string(cell.y) + "," + std::to_string(cell.floor) + ")";
}

// Plainly: every access point of the protocol whose signal at the cell, through the walls, is
// -67 dBm or more.
int32_t reference_heard(const Network& network, Protocol protocol, const Cell& cell) {
  // Only protocol and cell are set, as the signal depends on nothing else of the card; it is never
  // added to the network, so it loads no access point.
  WifiCard probe;
  probe.protocol = protocol;
  probe.cell = cell;
  int32_t heard = 0;
  for (const AccessPoint& ap : network.access_points()) {
    if (ap.protocol != protocol) continue;
    const IndoorLink link = indoor_link(ap, probe, network.environment().walls.loss_db(ap.cell, cell));
    // The optional is tested before it is read, so an access point without a signal adds 0. The
    // comparison gives 0 or 1, and exactly -67.0 counts as heard.
    heard += link.rssi_dbm && *link.rssi_dbm >= -67.0;
  }
  return heard;
}

TEST(ChannelMapTest, ACardAddedAtAnyCellJoinsTheAccessPointWhoseChannelTheMapShows) {
  const ConsoleCapture swallowed;
  // Gathered over all seeds and protocols, this and the counter below show at the end that both
  // served and unserved cells were met; without them, maps with nothing to compare could pass.
  std::set<int32_t> channels_seen;
  int unserved = 0;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    const Network network = random_indoor_network(seed);
    for (const Protocol protocol : kProtocols) {
      // One map per network and protocol, computed before any card is added and then compared with
      // a real addition at each cell.
      const ChannelMap map = compute_channel_map(network, protocol);
      EXPECT_EQ(map.protocol, protocol);
      for (int32_t floor = 0; floor < kMapFloors; ++floor) {
        for (int32_t y = 1; y <= kMapGridSize; ++y) {
          for (int32_t x = 1; x <= kMapGridSize; ++x) {
            const ChannelCell& cell = map.at({x, y, floor});
            // A fresh copy for each cell: a card left over from the cell before would load its
            // access point and could change the next card's choice, while the map describes the
            // network without it.
            Network copy = network;
            add_card(copy, make_card(x, y, floor, protocol));
            // The new card is the last in the list, whatever number of cards the random network
            // already had.
            const int32_t joined = copy.cards().back().connected_ap;
            ASSERT_EQ(cell.best_ap, joined) << where(seed, protocol, {x, y, floor});
            if (joined == -1) {
              // Channel 0 stands for "no access point" and goes together with a best_ap of -1. The
              // loop then moves on, as -1 must not be used as an index below.
              ASSERT_EQ(cell.channel, 0) << where(seed, protocol, {x, y, floor});
              ++unserved;
              continue;
            }
            const AccessPoint& ap = copy.access_points()[static_cast<size_t>(joined)];
            ASSERT_EQ(cell.channel, ap.channel) << where(seed, protocol, {x, y, floor});
            // Equal channels alone would not show that the channel belongs to the protocol's own
            // set, so that is checked too.
            ASSERT_TRUE(is_channel_of(protocol, cell.channel)) << where(seed, protocol, {x, y, floor});
            channels_seen.insert(cell.channel);
          }
        }
      }
    }
  }
  EXPECT_GT(channels_seen.size(), 6u) << "hand-set channels and the rule's both shown";
  EXPECT_GT(unserved, 0) << "cells no access point of the protocol serves";
}

TEST(HeardMapTest, EveryCellCountsTheAccessPointsOfTheProtocolHeardAtTheTargetOrMore) {
  int counts[4] = {};  // cells hearing 0, 1, 2, 3 or more
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const Network network = random_indoor_network(seed);
    for (const Protocol protocol : kProtocols) {
      const HeardMap map = compute_heard_map(network, protocol);
      EXPECT_EQ(map.protocol, protocol);
      for (int32_t floor = 0; floor < kMapFloors; ++floor) {
        for (int32_t y = 1; y <= kMapGridSize; ++y) {
          for (int32_t x = 1; x <= kMapGridSize; ++x) {
            const int32_t heard = map.at({x, y, floor});
            ASSERT_EQ(heard, reference_heard(network, protocol, {x, y, floor})) << where(seed, protocol, {x, y, floor});
            // Three and more share the last slot, which also keeps the index inside the array of
            // four.
            ++counts[std::min(heard, 3)];
          }
        }
      }
    }
  }
  // Each of the four slots must have been hit, so the match with the plain count was tried on
  // empty, single and overlapping coverage.
  for (int32_t heard = 0; heard < 4; ++heard) EXPECT_GT(counts[heard], 0) << "cells hearing " << heard;
}

// A card's load changes no signal, another protocol and a silent access point count nothing, and
// two access points in one cell count twice.
TEST(HeardMapTest, LoadsOtherProtocolsAndSilentAccessPointsCountNothing) {
  Network network;
  // Four access points in one cell: two alike, one of protocol a and one with zero power. Both
  // cards are on access point 0, so only that one of the pair carries a load.
  const Network records = network_of(
      {make_ap(5, 5, 1, 100), make_ap(5, 5, 1, 100), make_ap(5, 5, 1, 100, 'a'), make_ap(5, 5, 1, 0)},
      {connected_to(make_card(5, 6, 1), 0), connected_to(make_card(5, 6, 1), 0)});
  ASSERT_TRUE(replace_network(network, records.access_points(), records.cards(), {}, RadioModel::kIndoor));
  const HeardMap g = compute_heard_map(network, Protocol::kG);
  // Access points 0 and 1 count, the first in spite of its two cards; the one of protocol a and
  // the one without power do not.
  EXPECT_EQ(g.at({5, 5, 1}), 2);
  // The far corner, four floors up: the signals arrive there below the target, so the count is 0
  // although access points of the protocol exist.
  EXPECT_EQ(g.at({16, 16, 5}), 0);
  EXPECT_EQ(compute_heard_map(network, Protocol::kA).at({5, 5, 1}), 1);
  EXPECT_EQ(compute_heard_map(network, Protocol::kB).at({5, 5, 1}), 0);
}

TEST(ChannelMapTest, FloorsNameTheirChannelsAndShares) {
  Network network;
  // A strong access point near one corner of floor 0 and, below, a weak one near the opposite
  // corner of floor 5. The distance and the power make the floors differ in what they show.
  AccessPoint on_11 = make_ap(14, 14, 0, 100);
  on_11.channel = 11;
  AccessPoint on_3 = make_ap(3, 3, 5, 1);
  on_3.channel = 3;
  const Network records = network_of({on_11, on_3});
  ASSERT_TRUE(replace_network(network, records.access_points(), {}, {}, RadioModel::kIndoor));
  const ChannelMap map = compute_channel_map(network, Protocol::kG);
  // The weak access point on channel 3 is the best one nowhere on floor 0, so its channel is not
  // listed there.
  EXPECT_EQ(channels_shown(map, 0, 0), (std::vector<int32_t>{11}));
  // Both serve cells of floor 5, and 3 is listed before 11 although the access point on 11 comes
  // first in the network.
  EXPECT_EQ(channels_shown(map, 0, 5), (std::vector<int32_t>{3, 11}));
  // No access point of protocol a exists, so the list is empty and holds no 0 for the unserved
  // cells.
  EXPECT_TRUE(channels_shown(compute_channel_map(network, Protocol::kA), 0, 5).empty());
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    int served = 0;
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) served += map.at({x, y, floor}).best_ap != -1;
    }
    // An exact comparison is sound here: a floor has 16 x 16 = 256 cells, and a count divided by a
    // power of two has no rounding error.
    EXPECT_EQ(channel_floor_served_share(map, floor), served / 256.0) << floor;
  }
  const HeardMap heard = compute_heard_map(network, Protocol::kG);
  // The threshold is inclusive, so at 0 every cell counts and the share is 1.0, which the check
  // after the loop states outright.
  for (int32_t at_least = 0; at_least <= 2; ++at_least) {
    int counted = 0;
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) counted += heard.at({x, y, 0}) >= at_least;
    }
    EXPECT_EQ(heard_floor_share(heard, 0, at_least), counted / 256.0) << at_least;
  }
  EXPECT_EQ(heard_floor_share(heard, 0, 0), 1.0);
  EXPECT_GT(heard_floor_share(heard, 0, 1), 0.0);
  // No cell of floor 0 hears both access points at the target, so the share for two is exactly 0.
  EXPECT_EQ(heard_floor_share(heard, 0, 2), 0.0);
}

// The channel map follows every change of the access points, loads included (they move a new
// card's choice); the heard map only what changes a signal.
TEST(ChannelMapCacheTest, EachMapIsComputedAgainOnlyWhenWhatItReadsChanged) {
  const ConsoleCapture swallowed;
  Network network = random_indoor_network(3);
  // A g access point where the card below goes, so that card surely loads one.
  add_access_point(network, make_ap(4, 4, 2, 100, 'g'));
  ChannelMapCache channels;
  HeardMapCache heard;
  // Asking the caches is also what brings them up to date, so this has to run after a step's
  // change and before the revisions are read. On a mismatch in the channel map it returns early
  // and the heard cache is not asked, so its revision can fail in the same step as well.
  const auto current = [&](Protocol protocol) {
    const ChannelMap fresh = compute_channel_map(network, protocol);
    const ChannelMap& cached = channels.map_for(network, protocol);
    // Compared field by field against a map computed on the spot, so a cache that kept a stale map
    // is caught even if its revision looks right.
    for (size_t i = 0; i < fresh.cells.size(); ++i) {
      if (cached.cells[i].best_ap != fresh.cells[i].best_ap || cached.cells[i].channel != fresh.cells[i].channel)
        return false;
    }
    return heard.map_for(network, protocol).aps_heard == compute_heard_map(network, protocol).aps_heard;
  };
  // The steps run in order on one network and the revisions add up, so a step put in between
  // shifts the numbers of those after it. The load raises only the channel map's, from 1 to 2. The
  // protocol step changes no record but raises both, as the maps held so far are for another
  // protocol.
  const struct {
    const char* change;
    std::function<void()> make;
    Protocol protocol;
    uint64_t channel_revision;
    uint64_t heard_revision;
  } steps[] = {
      {"first", [] {}, Protocol::kG, 1, 1},
      {"nothing", [] {}, Protocol::kG, 1, 1},
      {"a card's load", [&] { add_card(network, make_card(4, 4, 2)); }, Protocol::kG, 2, 1},
      {"the protocol", [] {}, Protocol::kA, 3, 2},
      {"a wall", [&] { EXPECT_TRUE(add_wall(network, wall_of(WallMaterial::kMetal, 2, 9, 0, 9, 16))); }, Protocol::kA,
       4, 3},
      {"an access point", [&] { add_access_point(network, make_ap(9, 9, 2, 100, 'a')); }, Protocol::kA, 5, 4},
  };
  for (const auto& step : steps) {
    // The change comes first: a revision moves when a map is asked for, not when the network is
    // edited.
    step.make();
    EXPECT_TRUE(current(step.protocol)) << step.change;
    EXPECT_EQ(channels.revision(), step.channel_revision) << step.change;
    EXPECT_EQ(heard.revision(), step.heard_revision) << step.change;
  }
}

}  // namespace

namespace {

// The Map tab's list and the settings file take a layer's value as its place in the table.
TEST(MapLayersTest, EveryLayerIsItsPlaceInTheTableAndFoundByItsName) {
  for (size_t i = 0; i < std::size(kMapLayers); ++i) {
    const MapLayerEntry& entry = kMapLayers[i];
    // Reordering the table without the layer values would break this, and a stored number would
    // then mean another layer.
    EXPECT_EQ(static_cast<size_t>(entry.layer), i);
    EXPECT_EQ(map_layer_named(entry.name), entry.layer);
    // Compares addresses, so the lookup must return the table's own entry and not merely an equal
    // one.
    EXPECT_EQ(&map_layer_entry(entry.layer), &entry);
    EXPECT_TRUE(map_layer_available(entry.layer, true));
    // With the indoor model on, any layer is available; without it, only those whose
    // needs_indoor_model is null.
    EXPECT_EQ(map_layer_available(entry.layer, false), entry.needs_indoor_model == nullptr) << entry.name;
  }
  // An unknown name gives an empty result, not a default layer, so the caller can tell the
  // difference; an unknown number, below, does fall back.
  EXPECT_FALSE(map_layer_named("snr").has_value());
  EXPECT_FALSE(map_layer_named("").has_value());
  EXPECT_EQ(map_layer_entry(99).layer, kCapacityLayer) << "a value that is no layer reads as the capacity layer";
}

}  // namespace
