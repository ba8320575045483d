// The channel and heard maps: the channel map reads the coverage map's choice, so a card's choice
// is made in one place; the heard map weighs one probe per cell against every access point.
#include "core/channel_maps.h"

#include <algorithm>
#include <set>

#include "core/channels.h"
#include "core/map_signals.h"

namespace {

// Cells lie floor by floor, then row by row, with x running fastest; floor counts from 0 but x and
// y from 1, hence the two subtractions. On a grid of 16, x 3, y 2, floor 1 gives (1 * 16 + 1) * 16
// + 2 = 274. Nothing checks the range, so the cell must be on the map.
size_t cell_index(const Cell& cell) {
  return static_cast<size_t>((cell.floor * kMapGridSize + (cell.y - 1)) * kMapGridSize + (cell.x - 1));
}

template <typename Count>
double floor_share(int32_t floor, Count counts) {
  int32_t counted = 0;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      if (counts(Cell{x, y, floor})) ++counted;
    }
  }
  return static_cast<double>(counted) / kMapCellsPerFloor;
}

}  // namespace

const ChannelCell& ChannelMap::at(const Cell& cell) const { return cells[cell_index(cell)]; }

int32_t HeardMap::at(const Cell& cell) const { return aps_heard[cell_index(cell)]; }

ChannelMap compute_channel_map(const Network& network, Protocol protocol) {
  const CoverageMap coverage = compute_coverage_map(network, protocol);
  ChannelMap map;
  map.protocol = protocol;
  const std::vector<AccessPoint>& access_points = network.access_points();
  // One index serves both maps because the coverage map orders its cells by the same formula;
  // changing one order alone would put channels on the wrong cells.
  for (size_t k = 0; k < map.cells.size(); ++k) {
    const int32_t ssid = coverage.cells[k].best_ap;
    if (ssid == -1) continue;
    // The SSID is the access point's position in the network's list, as compute_coverage_map
    // numbers them.
    map.cells[k] = {ssid, access_points[static_cast<size_t>(ssid)].channel};
  }
  return map;
}

HeardMap compute_heard_map(const Network& network, Protocol protocol) {
  HeardMap map;
  map.protocol = protocol;
  const std::vector<AccessPoint>& access_points = network.access_points();
  const MapSignals signals(network);
  WifiCard probe;
  probe.protocol = protocol;
  for (size_t i = 0; i < access_points.size(); ++i) {
    if (access_points[i].protocol != protocol) continue;
    for (probe.cell.floor = 0; probe.cell.floor < kMapFloors; ++probe.cell.floor) {
      for (probe.cell.y = 1; probe.cell.y <= kMapGridSize; ++probe.cell.y) {
        for (probe.cell.x = 1; probe.cell.x <= kMapGridSize; ++probe.cell.x) {
          if (signals.at(static_cast<int32_t>(i), probe).rssi_dbm >= kHeardDbm) ++map.aps_heard[cell_index(probe.cell)];
        }
      }
    }
  }
  return map;
}

std::vector<int32_t> channels_shown(const ChannelMap& map, int32_t first_floor, int32_t last_floor) {
  std::set<int32_t> shown;
  // Clamped because at() checks nothing: -2 to 9 reads floors 0 to 5, and a range that ends before
  // it starts gives an empty list.
  for (int32_t floor = std::max(first_floor, 0); floor <= std::min(last_floor, kMapFloors - 1); ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        const ChannelCell& cell = map.at({x, y, floor});
        // Without this test the 0 of a cell without service would be listed as a channel.
        if (cell.best_ap != -1) shown.insert(cell.channel);
      }
    }
  }
  return {shown.begin(), shown.end()};
}

double channel_floor_served_share(const ChannelMap& map, int32_t floor) {
  return floor_share(floor, [&](const Cell& cell) { return map.at(cell).best_ap != -1; });
}

double heard_floor_share(const HeardMap& map, int32_t floor, int32_t at_least) {
  return floor_share(floor, [&](const Cell& cell) { return map.at(cell) >= at_least; });
}
