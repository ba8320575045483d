// The global network, clearing, and the "Access Point" range listener.
#include "core/network.h"

#include <utility>

Network g_network;

namespace {
ApRangeListener g_ap_range_listener;
}  // namespace

void set_ap_range_listener(ApRangeListener listener) { g_ap_range_listener = std::move(listener); }

void notify_ap_range(int32_t low, int32_t high) {
  if (g_ap_range_listener) g_ap_range_listener(low, high);
}

void clear_network(Network& network) {
  network.cards.clear();
  network.access_points.clear();
  network.ap_index.clear();
  notify_ap_range(0, 0);
}

void clear_network() { clear_network(g_network); }
