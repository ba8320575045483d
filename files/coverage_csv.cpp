// The maps as CSV text, in the order of its first three columns.
// Depends on the core's coverage map and core/text_format for the rows.
#include "files/coverage_csv.h"

#include "core/text_format.h"

std::string coverage_map_csv(const CoverageMap& map, const FloorRange& floors) {
  std::string text = "floor,x,y,protocol,best_ap,capacity_mbps\n";
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        const CoverageCell& cell = map.at({x, y, floor});
        append_format(text, "%d,%d,%d,%c,%d,%.9g\n", floor, x, y, protocol_letter(map.protocol), cell.best_ap,
                      static_cast<double>(cell.capacity_mbps));
      }
    }
  }
  return text;
}

std::string signal_map_csv(const SignalMap& map, const FloorRange& floors) {
  std::string text = "floor,x,y,protocol,best_ap,rssi_dbm\n";
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        const SignalCell& cell = map.at({x, y, floor});
        if (cell.best_ap == -1) {
          append_format(text, "%d,%d,%d,%c,,\n", floor, x, y, protocol_letter(map.protocol));
        } else {
          append_format(text, "%d,%d,%d,%c,%d,%.9g\n", floor, x, y, protocol_letter(map.protocol), cell.best_ap,
                        static_cast<double>(cell.rssi_dbm));
        }
      }
    }
  }
  return text;
}

std::string channel_map_csv(const ChannelMap& map, const FloorRange& floors) {
  std::string text = "floor,x,y,protocol,best_ap,channel\n";
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        const ChannelCell& cell = map.at({x, y, floor});
        if (cell.best_ap == -1) {
          append_format(text, "%d,%d,%d,%c,,\n", floor, x, y, protocol_letter(map.protocol));
        } else {
          append_format(text, "%d,%d,%d,%c,%d,%d\n", floor, x, y, protocol_letter(map.protocol), cell.best_ap,
                        cell.channel);
        }
      }
    }
  }
  return text;
}

std::string heard_map_csv(const HeardMap& map, const FloorRange& floors) {
  std::string text = "floor,x,y,protocol,aps_heard\n";
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        append_format(text, "%d,%d,%d,%c,%d\n", floor, x, y, protocol_letter(map.protocol), map.at({x, y, floor}));
      }
    }
  }
  return text;
}
