// The result report's two tables as CSV text, for spreadsheets and scripts. Unlike the report
// they change nothing in the network. Depends on the core's records and link model.
#pragma once

#include <string>

#include "core/network.h"

// "ssid,protocol,power,x,y,floor,connected_cards,airtime_load,channel", one row per access point in
// ssid order. The air-time load is the sum of 1 / T over its cards, in seconds per Mbit, in a model
// that shares by air time; empty in the others. Then each access point's channel.
std::string access_points_csv(const Network& network);

// "card,x,y,floor,protocol,ap_ssid,ap_x,ap_y,ap_floor,distance_grid,distance_m,capacity_mbps,
// rssi_dbm,rate_mbps", one row per card in number order. The capacity is link_capacity of its
// access point at the present load, as the report's row computes it; the signal and the rate it
// carries are link_signal's, in a model with a signal (empty in the others; the signal empty too
// for an access point that gives none). A card without an access point has ap_ssid -1 and the
// eight fields after it empty.
std::string cards_csv(const Network& network);
