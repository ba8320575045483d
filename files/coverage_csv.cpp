// The maps as CSV text, in the order of its first three columns.
// Depends on the core's coverage map and core/text_format for the rows.
#include "files/coverage_csv.h"

#include "core/text_format.h"

// Writes map layers as CSV text, with floor as the outermost loop and y as the innermost, so rows
// come out sorted without a sort. The capacity and heard maps write a value for every cell. The
// signal, SINR and channel maps share served_cells_csv, which writes the common columns and calls
// a lambda for the last one. A floor range whose first is above its last yields the header alone.
std::string coverage_map_csv(const CoverageMap& map, const FloorRange& floors) {
  std::string text = "floor,x,y,protocol,best_ap,capacity_mbps\n";
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        const CoverageCell& cell = map.at({x, y, floor});
        // Nine significant digits are enough to bring any finite float back exactly. An unserved
        // cell takes no separate path here: its fields are written as the map holds them.
        append_format(text, "%d,%d,%d,%c,%d,%.9g\n", floor, x, y, protocol_letter(map.protocol), cell.best_ap,
                      static_cast<double>(cell.capacity_mbps));
      }
    }
  }
  return text;
}

namespace {

// The rows of a map whose served cells name their access point and one value (`append_value`
// writes it); a cell without service leaves both empty.
template <typename Map, typename AppendValue>
std::string served_cells_csv(const char* header, const Map& map, const FloorRange& floors, AppendValue append_value) {
  std::string text = header;
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        const auto& cell = map.at({x, y, floor});
        append_format(text, "%d,%d,%d,%c,", floor, x, y, protocol_letter(map.protocol));
        // The value -1 marks a cell without service, and its stored value is never passed to
        // `append_value`.
        if (cell.best_ap != -1) {
          append_format(text, "%d,", cell.best_ap);
          // `append_value` adds the bare value; the comma before it and the line end after it are
          // written here.
          append_value(text, cell);
        } else {
          // This comma ends the empty best_ap field, so the row keeps six fields: "0,1,1,g,"
          // becomes "0,1,1,g,,".
          text += ',';
        }
        text += '\n';
      }
    }
  }
  return text;
}

}  // namespace

std::string signal_map_csv(const SignalMap& map, const FloorRange& floors) {
  return served_cells_csv("floor,x,y,protocol,best_ap,rssi_dbm\n", map, floors, [](std::string& text, const SignalCell& cell) {
    append_format(text, "%.9g", static_cast<double>(cell.rssi_dbm));
  });
}

std::string sinr_map_csv(const SinrMap& map, const FloorRange& floors) {
  return served_cells_csv("floor,x,y,protocol,best_ap,sinr_db\n", map, floors, [](std::string& text, const SinrCell& cell) {
    append_format(text, "%.9g", cell.sinr_db);
  });
}

std::string channel_map_csv(const ChannelMap& map, const FloorRange& floors) {
  return served_cells_csv("floor,x,y,protocol,best_ap,channel\n", map, floors, [](std::string& text, const ChannelCell& cell) {
    append_format(text, "%d", cell.channel);
  });
}

std::string heard_map_csv(const HeardMap& map, const FloorRange& floors) {
  std::string text = "floor,x,y,protocol,aps_heard\n";
  for (int32_t floor = floors.first; floor <= floors.last; ++floor) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      for (int32_t y = 1; y <= kMapGridSize; ++y) {
        // The map's entry is itself the count, so a cell that hears nothing gets a 0, not an empty
        // field.
        append_format(text, "%d,%d,%d,%c,%d\n", floor, x, y, protocol_letter(map.protocol), map.at({x, y, floor}));
      }
    }
  }
  return text;
}
