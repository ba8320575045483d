// Coverage map: what "Add Wifi Card" would give a new card of one protocol in every cell of every
// floor, once it has joined, with per-floor statistics. Reads the network through the link model
// and the association rule; changes nothing.
#pragma once

#include <array>
#include <cstdint>

#include "core/building.h"
#include "core/network.h"

// The building the map covers: every cell of every floor an entry may name (x and y from 1).
constexpr int32_t kMapGridSize = kGridCells;
constexpr int32_t kMapFloors = kHighestFloor - kLowestFloor + 1;
constexpr int32_t kMapCellsPerFloor = kMapGridSize * kMapGridSize;

struct CoverageCell {
  float capacity_mbps = 0.0f;  // what a card added there gets of best_ap, its share counted; 0 without service
  int32_t best_ap = -1;        // the ssid that card joins; -1 without service
};

struct CoverageMap {
  Protocol protocol = kDefaultProtocol;
  std::array<CoverageCell, kMapFloors * kMapCellsPerFloor> cells{};

  // x and y 1..16, floor 0..5.
  const CoverageCell& at(const Cell& cell) const;
  CoverageCell& at(const Cell& cell);
};

struct FloorStatistics {
  double served_share = 0.0;    // 0..1: cells with an access point
  double share_at_least = 0.0;  // 0..1: cells served at the chosen rate or more
  // The largest rate that at least half of the floor's 256 cells get (cells without service count
  // as 0), so it is always one of the cells' values and 0 when half the floor is unserved.
  float median_mbps = 0.0f;
};

// For each cell, the access points of that protocol are weighed as a card added there weighs its
// candidates, in ssid order, by the association rule of the network's radio model
// (replaces_choice): link_capacity at their present load, or the signal it hears of each. The cell
// holds capacity_once_joined of the one chosen: what the card gets once it is connected, with
// itself counted in the access point's share.
CoverageMap compute_coverage_map(const Network& network, Protocol protocol);
// One cell of that map, weighed the same way (x and y may be any cell; floor any floor).
CoverageCell coverage_at(const Network& network, Protocol protocol, const Cell& at);

// floor 0..5; rate_mbps is the threshold of share_at_least (a rate of 0 or less counts every
// served cell).
FloorStatistics floor_statistics(const CoverageMap& map, int32_t floor, float rate_mbps);
