// The channel map and the heard map of one protocol, for every cell of every floor: the channel of
// the access point a new card there would join (the coverage map's choice, so it follows the
// association rule), and how many access points of the protocol a card there hears at the design
// target or more. With per-floor statistics and the window's caches. Changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/coverage_map.h"  // the map's cells and floors, and the choice of a new card
#include "core/network.h"
#include "core/signal_map.h"    // kDesignTargetDbm

// A cell counts the access points whose signal there reaches this.
inline constexpr double kHeardDbm = kDesignTargetDbm;
// The heard map's classes: 0, 1, 2 and this many or more.
inline constexpr int32_t kHeardClassTop = 3;

struct ChannelCell {
  int32_t best_ap = -1;  // the SSID a card added there joins; -1 without service
  int32_t channel = 0;   // that access point's channel; 0 without service
};

struct ChannelMap {
  Protocol protocol = kDefaultProtocol;
  std::array<ChannelCell, kMapFloors * kMapCellsPerFloor> cells{};

  // x and y 1..16, floor 0..5.
  const ChannelCell& at(const Cell& cell) const;
};

struct HeardMap {
  Protocol protocol = kDefaultProtocol;
  std::array<int32_t, kMapFloors * kMapCellsPerFloor> aps_heard{};  // every one counted, not only to 3

  int32_t at(const Cell& cell) const;
};

// Each cell's best_ap is compute_coverage_map's, so it names the access point a card added there
// joins under whatever rule the network's radio model chooses by.
ChannelMap compute_channel_map(const Network& network, Protocol protocol);
// Each cell counts the access points of that protocol whose signal there (signal_dbm_at: the
// indoor model's, walls included) is kHeardDbm or more. Meant for the indoor model; the callers
// refuse both maps under the other.
HeardMap compute_heard_map(const Network& network, Protocol protocol);

// The channels the cells of the floors from..to show, ascending, once each.
std::vector<int32_t> channels_shown(const ChannelMap& map, int32_t first_floor, int32_t last_floor);
// floor 0..5: the share of its 256 cells with service.
double channel_floor_served_share(const ChannelMap& map, int32_t floor);
// floor 0..5: the share of its cells that hear `at_least` access points or more.
double heard_floor_share(const HeardMap& map, int32_t floor, int32_t at_least);

// The maps the window shows, kept between frames. The channel map follows the access points
// (their records and loads: the choice depends on both), the heard map only what the link model
// reads of them (their radio revision).
template <typename Map, Map (*compute)(const Network&, Protocol), uint64_t (Network::*followed)() const>
class DerivedMapCache {
 public:
  const Map& map_for(const Network& network, Protocol protocol) {
    if (followed_ == (network.*followed)() && protocol == protocol_) return map_;
    map_ = compute(network, protocol);
    protocol_ = protocol;
    followed_ = (network.*followed)();
    ++revision_;
    return map_;
  }
  // Goes up by one each time the map is computed, so a drawer can tell when to rebuild.
  uint64_t revision() const { return revision_; }

 private:
  Map map_;
  Protocol protocol_ = kDefaultProtocol;
  std::optional<uint64_t> followed_;
  uint64_t revision_ = 0;
};
using ChannelMapCache = DerivedMapCache<ChannelMap, compute_channel_map, &Network::access_point_revision>;
using HeardMapCache = DerivedMapCache<HeardMap, compute_heard_map, &Network::radio_revision>;
