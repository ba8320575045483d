// The planner's records and the one global network that holds them.
// Plain value types only; no graphics. The panel learns of the "Access Point" range through a listener.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/ap_index.h"
#include "core/building.h"  // kMaxRate

// One candidate access point of a card, with the capacity of its last evaluation.
struct ApCandidate {
  int32_t ssid = 0;
  float capacity = 0.0f;
};

struct WifiCard {
  int32_t x = 0;
  int32_t y = 0;
  int32_t floor = 0;
  int32_t connected_ap = -1;  // ssid of its access point, -1 when not connected
  char protocol = 'g';        // 'a', 'b' or 'g'
  std::vector<ApCandidate> candidates;  // ascending ssid, at most one per access point
};

struct AccessPoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t floor = 0;
  float power = 0.0f;
  std::vector<int32_t> connected_cards;  // card numbers in connection order; the count is the share
  char protocol = 'g';
  int32_t max_rate = kMaxRate;
  int32_t ssid = -1;  // callers pass -1; adding the access point sets its position
};

struct Network {
  int32_t report_count = 1;    // number of the next result report
  int32_t topology_count = 1;  // number of the next exported topology file
  int32_t map_count = 1;       // number of the next coverage map (map_<n>.png and .csv)
  int32_t tables_count = 1;    // number of the next pair of table files (aps_<n>.csv, cards_<n>.csv)
  std::vector<AccessPoint> access_points;  // position == ssid
  std::vector<WifiCard> cards;             // position == card number
  ApIndex ap_index;  // derived from access_points as they are added; never stored or shown
};

extern Network g_network;

// Empties both lists and resets the "Access Point" range to 0..0; the file counters stay.
void clear_network(Network& network);
void clear_network();  // on g_network

// The "Access Point" spinner's range follows the number of access points. The panel registers a
// listener; without one (tests, the batch planner) the update has no effect.
using ApRangeListener = std::function<void(int32_t low, int32_t high)>;
void set_ap_range_listener(ApRangeListener listener);
void notify_ap_range(int32_t low, int32_t high);
