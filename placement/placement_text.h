// The console texts of a placement: one line per placed access point, the summary, and the
// cards that cannot be served. Depends on core/network and the placement result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/network.h"
#include "placement/access_point_placement.h"

// "Placed AP: SSID=5 (3,4,1) Power=20 Protocol=g", in the style of the import's lines.
std::string placed_access_point_line(int32_t ssid, const AccessPoint& ap);

// "Placed 3 access points: 118 of 120 cards of protocol g served at 0.5 Mbit/s or more; 2 cannot
// be served", then for the exact method "; optimum proven: 3" or, when the time limit stopped it,
// "; time limit reached, best found: 4, lower bound: 3". Without cards of the protocol:
// "Placed 0 access points: no cards of protocol g".
std::string placement_summary(const PlacementResult& result);

// Cards named on the unservable line; a line for a whole floor out of reach stays readable.
inline constexpr size_t kNamedUnservableCards = 10;

// "Cannot be served at 0.5 Mbit/s: WC 3, WC 17", the first kNamedUnservableCards of them, then
// " and 5 more" for the rest; empty when every card can be served.
std::string unservable_cards_line(const PlacementResult& result);
