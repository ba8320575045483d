// Signal map: the strongest signal any access point of one protocol gives each cell of every
// floor, in dBm by the indoor model, and which access point gives it, with per-floor statistics;
// and the window's cache of it. Reads the network through the link model; changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/coverage_map.h"  // the map's cells and floors
#include "core/network.h"

// A cell hears an access point down to this; below it the cell holds none.
inline constexpr double kWeakestMappedSignalDbm = -120.0;
// The usual design target of a Wi-Fi plan, which the map's image and summaries mark.
inline constexpr double kDesignTargetDbm = -67.0;
// The lowest rate's sensitivity, the same for every protocol: below it no link at all.
inline constexpr double kLowestSensitivityDbm = -82.0;

struct SignalCell {
  float rssi_dbm = 0.0f;  // the strongest signal; meaningless without an access point
  int32_t best_ap = -1;   // its SSID; -1 when none reaches kWeakestMappedSignalDbm
};

struct SignalMap {
  Protocol protocol = kDefaultProtocol;
  std::array<SignalCell, kMapFloors * kMapCellsPerFloor> cells{};

  // x and y 1..16, floor 0..5.
  const SignalCell& at(const Cell& cell) const;
  SignalCell& at(const Cell& cell);
};

struct SignalFloorStatistics {
  double share_at_least = 0.0;  // 0..1: cells whose signal is the threshold or more
  // The strongest signal that at least half of the floor's 256 cells hear (cells without an
  // access point hear nothing); none when half the floor hears nothing.
  std::optional<float> median_dbm;
};

// For each cell the access points of that protocol are weighed by link_signal through the network's
// walls (whatever their load); the strictly strongest wins, ties go to the lower SSID. Meant for
// the indoor model; the callers refuse it under the other.
SignalMap compute_signal_map(const Network& network, Protocol protocol);
// One cell of that map, weighed the same way (x and y may be any cell; floor any floor).
SignalCell signal_at(const Network& network, Protocol protocol, const Cell& at);

// floor 0..5.
SignalFloorStatistics signal_floor_statistics(const SignalMap& map, int32_t floor, double threshold_dbm);
// The same from a floor's levels, one per cell that hears one (the others hear nothing), and how
// many of them reach the threshold; the maps of other levels (the SINR map's dB) share it.
SignalFloorStatistics floor_statistics_of_levels(std::vector<float> levels, int32_t at_least);

// The signal map the window shows, kept between frames: computed again only when the protocol or
// what the link model reads of the access points changed (the network's radio revision; loads do
// not change a signal).
class SignalCache {
 public:
  const SignalMap& map_for(const Network& network, Protocol protocol);
  // Goes up by one each time the map is computed, so a drawer can tell when to rebuild.
  uint64_t revision() const { return revision_; }

 private:
  SignalMap map_;
  Protocol protocol_ = kDefaultProtocol;
  std::optional<uint64_t> radio_revision_;
  uint64_t revision_ = 0;
};
