// Coverage map: one probe card per cell weighed against every access point of the protocol, with
// the association's own comparison, so the map names the AP a card added there would join.
#include "core/coverage_map.h"

#include <algorithm>
#include <vector>

#include "core/link_model.h"
#include "core/link_reach.h"

namespace {

size_t cell_index(const Cell& cell) {
  return static_cast<size_t>((cell.floor * kMapGridSize + (cell.y - 1)) * kMapGridSize + (cell.x - 1));
}

void weigh_access_point(CoverageMap& map, const RadioEnvironment& environment, const AccessPoint& ap, int32_t ssid,
                        int32_t floor) {
  WifiCard probe;
  probe.protocol = map.protocol;
  probe.cell.floor = floor;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    probe.cell.y = y;
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      probe.cell.x = x;
      const float c = link_capacity(ap, probe, environment);
      CoverageCell& cell = map.at({x, y, floor});
      // best_candidate's rule: strictly greater than the best so far, which starts at 0.
      if (c > cell.capacity_mbps) {
        cell.capacity_mbps = c;
        cell.best_ap = ssid;
      }
    }
  }
}

}  // namespace

const CoverageCell& CoverageMap::at(const Cell& cell) const { return cells[cell_index(cell)]; }

CoverageCell& CoverageMap::at(const Cell& cell) { return cells[cell_index(cell)]; }

CoverageMap compute_coverage_map(const Network& network, Protocol protocol) {
  CoverageMap map;
  map.protocol = protocol;
  // Access points in ssid order, so an equal later value never replaces an earlier one.
  const std::vector<AccessPoint>& access_points = network.access_points();
  const ModelReach reach = network.environment().model_entry().reach;
  for (size_t i = 0; i < access_points.size(); ++i) {
    const AccessPoint& ap = access_points[i];
    for (int32_t floor = 0; floor < kMapFloors; ++floor) {
      if (!links_can_reach(ap, floor, protocol, reach)) continue;
      weigh_access_point(map, network.environment(), ap, static_cast<int32_t>(i), floor);
    }
  }
  return map;
}

CoverageCell coverage_at(const Network& network, Protocol protocol, const Cell& at) {
  WifiCard probe;
  probe.protocol = protocol;
  probe.cell = at;
  CoverageCell cell;
  const std::vector<AccessPoint>& access_points = network.access_points();
  const ModelReach reach = network.environment().model_entry().reach;
  for (size_t i = 0; i < access_points.size(); ++i) {
    if (!links_can_reach(access_points[i], at.floor, protocol, reach)) continue;
    const float c = link_capacity(access_points[i], probe, network.environment());
    if (c > cell.capacity_mbps) {
      cell.capacity_mbps = c;
      cell.best_ap = static_cast<int32_t>(i);
    }
  }
  return cell;
}

FloorStatistics floor_statistics(const CoverageMap& map, int32_t floor, float rate_mbps) {
  std::vector<float> values;
  values.reserve(kMapCellsPerFloor);
  int served = 0;
  int at_least = 0;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      const CoverageCell& cell = map.at({x, y, floor});
      values.push_back(cell.capacity_mbps);
      if (cell.best_ap == -1) continue;
      ++served;
      if (cell.capacity_mbps >= rate_mbps) ++at_least;
    }
  }
  // Ascending, the value at index 128 is met or beaten by cells 128..255: exactly half.
  const auto middle = values.begin() + kMapCellsPerFloor / 2;
  std::nth_element(values.begin(), middle, values.end());
  FloorStatistics statistics;
  statistics.served_share = static_cast<double>(served) / kMapCellsPerFloor;
  statistics.share_at_least = static_cast<double>(at_least) / kMapCellsPerFloor;
  statistics.median_mbps = *middle;
  return statistics;
}
