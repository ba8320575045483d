// The maps' signals: the link tables' per-cell values come from link_signal itself, so reading
// them cannot drift from asking the model; it only skips the wall crossings and logarithms of
// some 300,000 pairs a map.
#include "core/map_signals.h"

#include <limits>

#include "core/link_model.h"

MapSignals::MapSignals(const Network& network) : network_(network) {
  if (network.environment().model_entry().reach == ModelReach::kSignal) tables_ = &network.link_tables();
}

MapSignal MapSignals::asked(const AccessPoint& ap, const WifiCard& probe) const {
  const IndoorLink link = link_signal(ap, probe, network_.environment());
  return {link.rssi_dbm.value_or(-std::numeric_limits<double>::infinity()), link.alone_mbps};
}
