// SINR map: for every cell of every floor, the SINR a new card of one protocol there would have at
// the access point it would join (the coverage map's choice), under the interference the indoor
// model counts there; with per-floor statistics and the window's cache. Changes nothing.
#pragma once

#include <array>
#include <cstdint>

#include "core/channel_maps.h"  // DerivedMapCache
#include "core/coverage_map.h"  // the map's cells and floors, and the choice of a new card
#include "core/network.h"
#include "core/signal_map.h"    // SignalFloorStatistics

// The SNR a plan for data and voice usually asks for, which the map's image and summaries mark.
inline constexpr double kSinrTargetDb = 25.0;

struct SinrCell {
  // Signal / (noise + interference) in dB, as the card table's sinr_db gives it for a card there;
  // meaningless without an access point.
  double sinr_db = 0.0;
  int32_t best_ap = -1;  // the SSID a card added there joins; -1 without service
};

struct SinrMap {
  Protocol protocol = kDefaultProtocol;
  std::array<SinrCell, kMapFloors * kMapCellsPerFloor> cells{};

  // x and y 1..16, floor 0..5.
  const SinrCell& at(const Cell& cell) const;
};

// Each cell's best_ap is compute_coverage_map's; its SINR is that access point's signal there over
// the noise and interference_at for its cards there. Meant for the indoor model; the callers refuse
// it under the other.
SinrMap compute_sinr_map(const Network& network, Protocol protocol);

// floor 0..5: the share of its cells at the threshold or more, and the median as the signal map's.
SignalFloorStatistics sinr_floor_statistics(const SinrMap& map, int32_t floor, double threshold_db);

// The map the window shows: its choice and interference follow the access points, loads included.
using SinrMapCache = DerivedMapCache<SinrMap, compute_sinr_map, &Network::access_point_revision>;
