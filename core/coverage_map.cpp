// Coverage map: one probe card per cell weighed against every access point of the protocol by the
// association's own rule, then what it gets of the one it chose once it has joined.
#include "core/coverage_map.h"

#include <algorithm>
#include <vector>

#include "core/association.h"
#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/map_signals.h"

namespace {

size_t cell_index(const Cell& cell) {
  return static_cast<size_t>((cell.floor * kMapGridSize + (cell.y - 1)) * kMapGridSize + (cell.x - 1));
}

// The access point as a card at `probe` weighs it under `rule`: its offer at the present load, or
// the signal and what it carries alone (minus infinity for none, as kNoChoice holds).
WeighedOffer weighed(Association rule, const AccessPoint& ap, int32_t ssid, const WifiCard& probe,
                     const RadioEnvironment& environment) {
  switch (rule) {
    case Association::kHighestOffer: break;
    case Association::kStrongestSignal: {
      const IndoorLink link = link_signal(ap, probe, environment);
      return {ssid, link.alone_mbps, link.rssi_dbm.value_or(kNoChoice.rssi_dbm)};
    }
  }
  return {ssid, link_capacity(ap, probe, environment)};
}

// The same for the whole map, the signals read through `signals`.
WeighedOffer weighed(Association rule, const AccessPoint& ap, int32_t ssid, const WifiCard& probe,
                     const RadioEnvironment& environment, const MapSignals& signals) {
  if (rule != Association::kStrongestSignal) return weighed(rule, ap, ssid, probe, environment);
  const MapSignal signal = signals.at(ssid, probe);
  return {ssid, signal.alone_mbps, signal.rssi_dbm};
}

// `choices` holds, per cell of the map, the offer a card there would choose so far.
void weigh_access_point(std::vector<WeighedOffer>& choices, Association rule, const RadioEnvironment& environment,
                        const MapSignals& signals, const AccessPoint& ap, int32_t ssid, Protocol protocol,
                        int32_t floor) {
  WifiCard probe;
  probe.protocol = protocol;
  probe.cell.floor = floor;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    probe.cell.y = y;
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      probe.cell.x = x;
      const WeighedOffer offer = weighed(rule, ap, ssid, probe, environment, signals);
      WeighedOffer& choice = choices[cell_index(probe.cell)];
      if (replaces_choice(rule, offer, choice)) choice = offer;
    }
  }
}

// The cell of a card at `probe` that chose `choice`: its share once it has joined.
CoverageCell joined(const Network& network, const WifiCard& probe, const WeighedOffer& choice) {
  if (choice.ssid == -1) return {};
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(choice.ssid)];
  if (!network.channel_air().active()) return {capacity_once_joined(ap, probe, network.environment()), choice.ssid};
  return {capacity_once_joined(network, choice.ssid, probe), choice.ssid};
}

}  // namespace

const CoverageCell& CoverageMap::at(const Cell& cell) const { return cells[cell_index(cell)]; }

CoverageCell& CoverageMap::at(const Cell& cell) { return cells[cell_index(cell)]; }

CoverageMap compute_coverage_map(const Network& network, Protocol protocol) {
  CoverageMap map;
  map.protocol = protocol;
  std::vector<WeighedOffer> choices(map.cells.size(), kNoChoice);
  // Access points in SSID order, as a card's candidates are.
  const std::vector<AccessPoint>& access_points = network.access_points();
  const RadioModelEntry& model = network.environment().model_entry();
  const MapSignals signals(network);
  for (size_t i = 0; i < access_points.size(); ++i) {
    const AccessPoint& ap = access_points[i];
    for (int32_t floor = 0; floor < kMapFloors; ++floor) {
      if (!links_can_reach(ap, floor, protocol, model.reach)) continue;
      weigh_access_point(choices, model.association, network.environment(), signals, ap, static_cast<int32_t>(i),
                         protocol, floor);
    }
  }
  WifiCard probe;
  probe.protocol = protocol;
  for (probe.cell.floor = 0; probe.cell.floor < kMapFloors; ++probe.cell.floor) {
    for (probe.cell.y = 1; probe.cell.y <= kMapGridSize; ++probe.cell.y) {
      for (probe.cell.x = 1; probe.cell.x <= kMapGridSize; ++probe.cell.x) {
        const size_t k = cell_index(probe.cell);
        map.cells[k] = joined(network, probe, choices[k]);
      }
    }
  }
  return map;
}

CoverageCell coverage_at(const Network& network, Protocol protocol, const Cell& at) {
  WifiCard probe;
  probe.protocol = protocol;
  probe.cell = at;
  WeighedOffer choice = kNoChoice;
  const std::vector<AccessPoint>& access_points = network.access_points();
  const RadioModelEntry& model = network.environment().model_entry();
  for (size_t i = 0; i < access_points.size(); ++i) {
    if (!links_can_reach(access_points[i], at.floor, protocol, model.reach)) continue;
    const WeighedOffer offer =
        weighed(model.association, access_points[i], static_cast<int32_t>(i), probe, network.environment());
    if (replaces_choice(model.association, offer, choice)) choice = offer;
  }
  return joined(network, probe, choice);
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
