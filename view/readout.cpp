// The pointing readout's text. Depends on the core's coverage map for the map's value.
#include "view/readout.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/coverage_map.h"
#include "core/link_model.h"
#include "core/protocol.h"
#include "core/survey_comparison.h"
#include "core/text_format.h"

namespace {

// Enough to read at a glance; a cell of forty cards says how many it leaves out.
constexpr size_t kNamesShown = 6;

// `name` gives a record's name and `separator` stands between two.
template <typename Record, typename Name>
std::string names_on(const std::vector<Record>& records, const Cell& cell, const char* separator, const Name& name) {
  std::string text;
  size_t found = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    if (r.cell != cell) continue;
    if (found < kNamesShown) text += (found == 0 ? "" : separator) + name(i, r);
    ++found;
  }
  if (found > kNamesShown) text += format_text(" and %zu more", found - kNamesShown);
  return text;
}

// A cell's four edges, each a unit of a grid line: x is the line's place when it runs along y.
struct CellEdge {
  const char* side;
  bool runs_along_y;
  int32_t line;
  int32_t from;  // the unit from `from` to `from` + 1 along the line
};

bool stands_on(const Wall& wall, const CellEdge& edge) {
  const bool along_y = wall.x1 == wall.x2;
  if (along_y != edge.runs_along_y) return false;
  const int32_t line = along_y ? wall.x1 : wall.y1;
  const int32_t low = along_y ? std::min(wall.y1, wall.y2) : std::min(wall.x1, wall.x2);
  const int32_t high = along_y ? std::max(wall.y1, wall.y2) : std::max(wall.x1, wall.x2);
  return line == edge.line && low <= edge.from && edge.from + 1 <= high;
}

// North is towards row 16, at the top of the plan view; east towards column 16.
std::string walls_on_edges(const std::vector<Wall>& walls, const Cell& cell) {
  const CellEdge edges[] = {{"north", false, cell.y, cell.x - 1},
                            {"east", true, cell.x, cell.y - 1},
                            {"south", false, cell.y - 1, cell.x - 1},
                            {"west", true, cell.x - 1, cell.y - 1}};
  std::string text;
  for (const CellEdge& edge : edges) {
    for (const Wall& wall : walls) {
      if (wall.floor != cell.floor || !stands_on(wall, edge)) continue;
      text += format_text("%s%s %s %g dB", text.empty() ? "walls: " : ", ", edge.side,
                          std::string(material_name(wall.material)).c_str(), static_cast<double>(wall.loss_db));
    }
  }
  return text;
}

// "AP 3", or "AP 3, ch 6" where the model acts on channels; then "; " stands between two.
std::string access_points_on(const Network& network, const Cell& cell) {
  if (!network.environment().model_entry().uses_channels) {
    return names_on(network.access_points(), cell, ", ",
                    [](size_t i, const AccessPoint&) { return format_text("AP %zu", i); });
  }
  return names_on(network.access_points(), cell, "; ",
                  [](size_t i, const AccessPoint& ap) { return format_text("AP %zu, ch %d", i, ap.channel); });
}

// What a planner reads first: the signal there, the 802.11 rate it carries, and what a new card
// would get of the access point it joins, shared with that access point's cards, and alone.
std::string indoor_share(const Network& network, Protocol protocol, const Cell& cell, const CoverageCell& served) {
  WifiCard probe;
  probe.cell = cell;
  probe.protocol = protocol;
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(served.best_ap)];
  const IndoorLink link = link_signal(ap, probe, network.environment());
  // The access point serves the cell, so it has a signal; a rate of 0 would not serve.
  std::string text = format_text("%c: %.0f dBm, %g Mbit/s, %.2f Mbit/s shared by %zu (%.2f alone) from AP %d",
                                 protocol_letter(protocol), link.rssi_dbm.value_or(0.0),
                                 static_cast<double>(link.rate_mbps), static_cast<double>(served.capacity_mbps),
                                 cards_once_joined(ap), static_cast<double>(link.alone_mbps), served.best_ap);
  if (network.environment().model_entry().uses_channels) text += format_text(", ch %d", ap.channel);
  return text;
}

// The strongest access point the survey heard in the cell, with the model's signal beside it when
// the model has one.
std::string survey_line(const Network& network, Protocol protocol, const Cell& cell, const SurveyCellMean& heard) {
  std::string line = format_text("survey: AP %d %.0f dBm measured (%d %s)", heard.ap, heard.mean_dbm, heard.readings,
                                 heard.readings == 1 ? "reading" : "readings");
  if (!network.environment().model_entry().has_signal_dbm) return line;
  WifiCard probe;
  probe.cell = cell;
  probe.protocol = protocol;
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(heard.ap)];
  if (const std::optional<double> predicted = link_signal(ap, probe, network.environment()).rssi_dbm) {
    line += format_text(", %.0f predicted", *predicted);
  }
  return line;
}

}  // namespace

std::vector<std::string> readout_lines(const Network& network, const Cell& cell, const DisplaySwitches& switches) {
  std::string first = format_text("Floor %d, cell (%d,%d)", cell.floor, cell.x, cell.y);
  const std::string aps = access_points_on(network, cell);
  const std::string cards =
      names_on(network.cards(), cell, ", ", [](size_t i, const WifiCard&) { return format_text("WC %zu", i); });
  if (!aps.empty() || !cards.empty()) first += ": " + aps + (!aps.empty() && !cards.empty() ? "; " : "") + cards;
  std::vector<std::string> lines{first};
  if (std::string walls = walls_on_edges(network.walls(), cell); !walls.empty()) lines.push_back(std::move(walls));
  if (switches.show_map) {
    const Protocol protocol = protocol_from_list_value(switches.map_protocol).value_or(kDefaultProtocol);
    const CoverageCell served = coverage_at(network, protocol, cell);
    if (served.best_ap == -1) {
      lines.push_back(format_text("%c: no service", protocol_letter(protocol)));
    } else if (network.environment().model_entry().has_signal_dbm) {
      lines.push_back(indoor_share(network, protocol, cell, served));
    } else {
      const AccessPoint& ap = network.access_points()[static_cast<size_t>(served.best_ap)];
      lines.push_back(format_text("%c: %.3g Mbit/s shared by %zu from AP %d", protocol_letter(protocol),
                                  static_cast<double>(served.capacity_mbps), cards_once_joined(ap), served.best_ap));
    }
  }
  if (!network.survey().empty()) {
    const Protocol protocol = protocol_from_list_value(switches.map_protocol).value_or(kDefaultProtocol);
    if (const std::optional<SurveyCellMean> heard = strongest_survey_cell(network, protocol, cell)) {
      lines.push_back(survey_line(network, protocol, cell, *heard));
    }
  }
  return lines;
}
