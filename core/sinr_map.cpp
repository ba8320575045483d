// SINR map: the coverage map's choice per cell, then that access point's signal and the held
// interference on its cards there, so a card added at the cell reads the same figure.
#include "core/sinr_map.h"

#include <utility>
#include <vector>

#include "core/channel_air.h"
#include "core/link_model.h"

namespace {

size_t cell_index(const Cell& cell) {
  return static_cast<size_t>((cell.floor * kMapGridSize + (cell.y - 1)) * kMapGridSize + (cell.x - 1));
}

}  // namespace

const SinrCell& SinrMap::at(const Cell& cell) const { return cells[cell_index(cell)]; }

SinrMap compute_sinr_map(const Network& network, Protocol protocol) {
  const CoverageMap coverage = compute_coverage_map(network, protocol);
  SinrMap map;
  map.protocol = protocol;
  const std::vector<AccessPoint>& access_points = network.access_points();
  WifiCard probe;
  probe.protocol = protocol;
  for (probe.cell.floor = 0; probe.cell.floor < kMapFloors; ++probe.cell.floor) {
    for (probe.cell.y = 1; probe.cell.y <= kMapGridSize; ++probe.cell.y) {
      for (probe.cell.x = 1; probe.cell.x <= kMapGridSize; ++probe.cell.x) {
        const size_t k = cell_index(probe.cell);
        const int32_t ssid = coverage.cells[k].best_ap;
        if (ssid == -1) continue;
        const AccessPoint& ap = access_points[static_cast<size_t>(ssid)];
        const IndoorLink link = link_signal(ap, probe, network.environment());
        // A choice without a signal is one of a model that has none: no figure to show.
        if (!link.rssi_dbm) continue;
        map.cells[k] = {sinr_db(*link.rssi_dbm, interference_at(network, ssid, probe.cell)), ssid};
      }
    }
  }
  return map;
}

SignalFloorStatistics sinr_floor_statistics(const SinrMap& map, int32_t floor, double threshold_db) {
  std::vector<float> levels;
  levels.reserve(kMapCellsPerFloor);
  int32_t at_least = 0;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      const SinrCell& cell = map.at({x, y, floor});
      if (cell.best_ap == -1) continue;
      levels.push_back(static_cast<float>(cell.sinr_db));
      if (cell.sinr_db >= threshold_db) ++at_least;
    }
  }
  return floor_statistics_of_levels(std::move(levels), at_least);
}
