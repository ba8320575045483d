// The result report's two tables as CSV text, for spreadsheets and scripts. Unlike the report
// they change nothing in the network. Depends on the core's records and link model.
#pragma once

#include <string>

#include "core/network.h"

// "ssid,protocol,power,x,y,floor,connected_cards,channel", one row per access point in ssid order.
std::string access_points_csv(const Network& network);

// "card,x,y,floor,protocol,ap_ssid,ap_x,ap_y,ap_floor,distance_grid,distance_m,capacity_mbps",
// one row per card in number order. The capacity is link_capacity of its access point at the
// present load, as the report's row computes it. A card without an access point has ap_ssid -1
// and the six fields after it empty.
std::string cards_csv(const Network& network);
