// The pointing readout's text. Depends on the core's coverage map for the map's value.
#include "view/readout.h"

#include <cstdint>

#include "core/coverage_map.h"
#include "core/link_model.h"
#include "core/protocol.h"
#include "core/text_format.h"

namespace {

// Enough to read at a glance; a cell of forty cards says how many it leaves out.
constexpr size_t kNamesShown = 6;

template <typename Record>
std::string names_on(const std::vector<Record>& records, const GridCell& cell, const char* prefix) {
  std::string text;
  size_t found = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    if (r.x != cell.x || r.y != cell.y || r.floor != cell.floor) continue;
    if (found < kNamesShown) text += (found == 0 ? "" : ", ") + format_text("%s %zu", prefix, i);
    ++found;
  }
  if (found > kNamesShown) text += format_text(" and %zu more", found - kNamesShown);
  return text;
}

// What a planner reads first: the signal there, the 802.11 rate it carries and that rate's
// throughput before any sharing, of the access point a new card would join.
std::string indoor_offer(const Network& network, char protocol, const GridCell& cell, int32_t ssid) {
  WifiCard probe;
  probe.x = cell.x;
  probe.y = cell.y;
  probe.floor = cell.floor;
  probe.protocol = protocol;
  const IndoorLink link = link_signal(network.access_points()[static_cast<size_t>(ssid)], probe, network.environment());
  // The access point serves the cell, so it has a signal; a rate of 0 would not serve.
  return format_text("%c: %.0f dBm, %g Mbit/s, %.2f Mbit/s alone from AP %d", protocol, link.rssi_dbm.value_or(0.0),
                     static_cast<double>(link.rate_mbps), static_cast<double>(link.alone_mbps), ssid);
}

}  // namespace

std::vector<std::string> readout_lines(const Network& network, const GridCell& cell, const DisplaySwitches& switches) {
  std::string first = format_text("Floor %d, cell (%d,%d)", cell.floor, cell.x, cell.y);
  const std::string aps = names_on(network.access_points(), cell, "AP");
  const std::string cards = names_on(network.cards(), cell, "WC");
  if (!aps.empty() || !cards.empty()) first += ": " + aps + (!aps.empty() && !cards.empty() ? "; " : "") + cards;
  std::vector<std::string> lines{first};
  if (switches.show_map) {
    const char protocol = protocol_letter(protocol_from_list_value(switches.map_protocol).value_or(kDefaultProtocol));
    const CoverageCell offer = coverage_at(network, protocol, cell.x, cell.y, cell.floor);
    if (offer.best_ap == -1) {
      lines.push_back(format_text("%c: no service", protocol));
    } else if (network.radio_model() == RadioModel::kIndoor) {
      lines.push_back(indoor_offer(network, protocol, cell, offer.best_ap));
    } else {
      lines.push_back(format_text("%c: %.3g Mbit/s from AP %d", protocol, static_cast<double>(offer.capacity_mbps),
                                  offer.best_ap));
    }
  }
  return lines;
}
