// Signal map: one probe card per cell weighed against every access point of the protocol; the
// comparison is in double, the stored signal a 32-bit float as the CSV gives it.
#include "core/signal_map.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "core/link_model.h"
#include "core/map_signals.h"

namespace {

// Lays the cells out x fastest, then y, then floor, with x and y counted from 1. On the 16 by 16
// grid, x 3, y 2 on floor 1 gives (1 * 16 + 1) * 16 + 2 = 274. Nothing is checked here: x 0 would
// land on another row's cell or before the array.
size_t cell_index(const Cell& cell) {
  return static_cast<size_t>((cell.floor * kMapGridSize + (cell.y - 1)) * kMapGridSize + (cell.x - 1));
}

// Whether a signal (minus infinity for none) beats `best` (strictly, so an equal later one never
// replaces an earlier one); `best` then holds it.
bool stronger(double rssi, double& best) {
  // Both tests are negated so that a NaN fails them and is refused, as minus infinity is. A signal
  // of exactly -120 dBm still counts.
  if (!(rssi >= kWeakestMappedSignalDbm) || !(rssi > best)) return false;
  best = rssi;
  return true;
}

// No signal at all leaves `best` as it was; the test of `rssi` has to come before it is read.
bool stronger(const AccessPoint& ap, const WifiCard& probe, const RadioEnvironment& environment, double& best) {
  const std::optional<double> rssi = link_signal(ap, probe, environment).rssi_dbm;
  return rssi && stronger(*rssi, best);
}

}  // namespace

const SignalCell& SignalMap::at(const Cell& cell) const { return cells[cell_index(cell)]; }

SignalCell& SignalMap::at(const Cell& cell) { return cells[cell_index(cell)]; }

SignalMap compute_signal_map(const Network& network, Protocol protocol) {
  SignalMap map;
  map.protocol = protocol;
  // The running best stays in double beside the map: -60.000001 and -60.0000005 are the same
  // float, yet the second must still win.
  std::vector<double> best(map.cells.size(), -std::numeric_limits<double>::infinity());
  const std::vector<AccessPoint>& access_points = network.access_points();
  const MapSignals signals(network);
  WifiCard probe;
  probe.protocol = protocol;
  // Going up by index is what gives a tie to the lower SSID, and the index itself is stored as the
  // SSID.
  for (size_t i = 0; i < access_points.size(); ++i) {
    const AccessPoint& ap = access_points[i];
    if (ap.protocol != protocol) continue;
    for (probe.cell.floor = 0; probe.cell.floor < kMapFloors; ++probe.cell.floor) {
      for (probe.cell.y = 1; probe.cell.y <= kMapGridSize; ++probe.cell.y) {
        for (probe.cell.x = 1; probe.cell.x <= kMapGridSize; ++probe.cell.x) {
          const size_t k = cell_index(probe.cell);
          if (stronger(signals.at(static_cast<int32_t>(i), probe).rssi_dbm, best[k])) {
            // stronger() has already put the new signal in best[k], so this only copies it out.
            map.cells[k] = {static_cast<float>(best[k]), static_cast<int32_t>(i)};
          }
        }
      }
    }
  }
  return map;
}

// Weighs a single cell without filling a map and never indexes one, so the position is not bound
// to the map's array. When nothing reaches the weakest mapped signal, the default cell comes back,
// with best_ap -1.
SignalCell signal_at(const Network& network, Protocol protocol, const Cell& at) {
  WifiCard probe;
  probe.protocol = protocol;
  probe.cell = at;
  SignalCell cell;
  double best = -std::numeric_limits<double>::infinity();
  const std::vector<AccessPoint>& access_points = network.access_points();
  for (size_t i = 0; i < access_points.size(); ++i) {
    if (access_points[i].protocol != protocol) continue;
    if (stronger(access_points[i], probe, network.environment(), best)) {
      cell = {static_cast<float>(best), static_cast<int32_t>(i)};
    }
  }
  return cell;
}

SignalFloorStatistics signal_floor_statistics(const SignalMap& map, int32_t floor, double threshold_dbm) {
  std::vector<float> heard;
  heard.reserve(kMapCellsPerFloor);
  int32_t at_least = 0;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      const SignalCell& cell = map.at({x, y, floor});
      // An empty cell holds 0.0 dBm, which would pass any negative threshold and lead the median.
      if (cell.best_ap == -1) continue;
      heard.push_back(cell.rssi_dbm);
      if (cell.rssi_dbm >= threshold_dbm) ++at_least;
    }
  }
  return floor_statistics_of_levels(std::move(heard), at_least);
}

SignalFloorStatistics floor_statistics_of_levels(std::vector<float> levels, int32_t at_least) {
  SignalFloorStatistics statistics;
  // The share is of the whole floor, not of the cells that hear something: 64 cells at the
  // threshold give 0.25 even if only 100 hear anything.
  statistics.share_at_least = static_cast<double>(at_least) / kMapCellsPerFloor;
  // Strongest first, the value at index 127 is met or beaten by cells 0..127: exactly half.
  constexpr size_t kHalf = kMapCellsPerFloor / 2;
  // With 127 levels there is no median; the test also keeps `middle` inside the vector.
  if (levels.size() >= kHalf) {
    const auto middle = levels.begin() + (kHalf - 1);
    std::nth_element(levels.begin(), middle, levels.end(), std::greater<float>());
    statistics.median_dbm = *middle;
  }
  return statistics;
}

const SignalMap& SignalCache::map_for(const Network& network, Protocol protocol) {
  // The revision is empty before the first call and so equals no number, which forces the first
  // computation. One map is kept, so asking for another protocol replaces it, and a reference
  // returned earlier then shows the new contents.
  if (radio_revision_ == network.radio_revision() && protocol == protocol_) return map_;
  map_ = compute_signal_map(network, protocol);
  protocol_ = protocol;
  radio_revision_ = network.radio_revision();
  ++revision_;
  return map_;
}
