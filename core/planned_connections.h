// Connecting cards to access points chosen elsewhere (a capacity placement's plan) rather than by
// their stored offers. Console lines as the association writes them; depends on core/network.h.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network.h"
#include "core/result.h"

struct PlannedConnection {
  int32_t card = 0;
  int32_t ssid = -1;  // the access point it is to be on, or -1: it is to be on none
  bool operator==(const PlannedConnection&) const = default;
};

// The whole plan is checked first: every card exists and is named once, in ascending order, and
// every access point exists and has the card's protocol. A faulty plan is refused with
// what is wrong ("No card 12", "No access point 7", "WC 3 is of protocol a, AP 2 of protocol g",
// "WC 4 is planned twice or out of order") and nothing changes.
// Then, in the plan's order, each card leaves its access point and joins the planned one, "WC n
// connected to AP b", even when that is the one it was on (it goes to the end of its list); a card
// planned to be on none leaves its access point, "WC n found no suitable AP to connect". No other
// card moves and no stored offer changes.
Status connect_as_planned(Network& network, const std::vector<PlannedConnection>& plan);
