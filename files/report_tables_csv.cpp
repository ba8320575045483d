// The result report's tables as CSV: the same columns, position split into x, y, floor, and
// floats with %.9g so they read back as the same value; then what the report's text has no room
// for, the indoor model's signal, rate and air time. Depends on the core's link model.
#include "files/report_tables_csv.h"

#include "core/building.h"  // kMetresPerCell
#include "core/link_model.h"
#include "core/text_format.h"

namespace {

void append_card_row(std::string& text, const Network& network, size_t number,
                     const WifiCard& card) {
  append_format(text, "%zu,%d,%d,%d,%c,%d,", number, card.cell.x, card.cell.y, card.cell.floor,
                protocol_letter(card.protocol), card.connected_ap);
  if (card.connected_ap == -1) {
    text += ",,,,,,,\n";
    return;
  }
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(card.connected_ap)];
  const float distance = card_distance(ap, card);
  append_format(text, "%d,%d,%d,%.9g,%.9g,%.9g,", ap.cell.x, ap.cell.y, ap.cell.floor,
                static_cast<double>(distance), distance * kMetresPerCell,
                static_cast<double>(link_capacity(ap, card, network.environment())));
  if (!network.environment().model_entry().has_signal_dbm) {
    text += ",\n";
    return;
  }
  const IndoorLink link = link_signal(ap, card, network.environment());
  if (link.rssi_dbm) append_format(text, "%.9g", *link.rssi_dbm);
  append_format(text, ",%.9g\n", static_cast<double>(link.rate_mbps));
}

}  // namespace

std::string access_points_csv(const Network& network) {
  std::string text = "ssid,protocol,power,x,y,floor,connected_cards,airtime_load,channel\n";
  const bool airtime = network.environment().model_entry().sharing == Sharing::kAirTime;
  for (const AccessPoint& ap : network.access_points()) {
    append_format(text, "%d,%c,%.9g,%d,%d,%d,%zu,", ap.ssid, protocol_letter(ap.protocol),
                  static_cast<double>(ap.power), ap.cell.x, ap.cell.y, ap.cell.floor, ap.connected_cards.size());
    if (airtime) append_format(text, "%.9g", airtime_seconds(ap.airtime_units));
    append_format(text, ",%d\n", ap.channel);
  }
  return text;
}

std::string cards_csv(const Network& network) {
  std::string text =
      "card,x,y,floor,protocol,ap_ssid,ap_x,ap_y,ap_floor,distance_grid,distance_m,capacity_mbps,rssi_dbm,"
      "rate_mbps\n";
  for (size_t i = 0; i < network.cards().size(); ++i)
    append_card_row(text, network, i, network.cards()[i]);
  return text;
}
