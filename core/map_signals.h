// What a card of the maps' probes hears of each access point at a cell, as link_signal gives it:
// read from the network's link tables where they hold every cell of the building, else asked of
// the model. Read by the coverage, signal and heard maps; changes nothing but the network's
// derived tables.
#pragma once

#include <cstdint>
#include <vector>

#include "core/link_table.h"
#include "core/network.h"

struct MapSignal {
  double rssi_dbm;   // minus infinity for none
  float alone_mbps;  // what that signal carries for one station alone
};

class MapSignals {
 public:
  // Built per map, not per cell: the first one after a radio change pays for the link tables,
  // which the next card added would build anyway.
  explicit MapSignals(const Network& network);

  // link_signal(access point `ssid`, `probe`, the network's environment), bit for bit.
  MapSignal at(int32_t ssid, const WifiCard& probe) const {
    const AccessPoint& ap = network_.access_points()[static_cast<size_t>(ssid)];
    if (tables_ == nullptr) return asked(ap, probe);
    const LinkTable::Heard heard = (*tables_)[static_cast<size_t>(ssid)].heard(ap, LinkTable::Spot(probe));
    return {heard.rssi_dbm, heard.alone_mbps};
  }

 private:
  MapSignal asked(const AccessPoint& ap, const WifiCard& probe) const;

  const Network& network_;
  // Where the model's reach is the signal's, every table holds every cell of floors 0 to 5 from
  // link_signal through the network's own environment (and asks it for any other); null otherwise.
  const std::vector<LinkTable>* tables_ = nullptr;
};
