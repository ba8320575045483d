// Small builders for the core's records, so a test reads as the situation it sets up.
// Header-only; depends on core/network.h.
#pragma once

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/network.h"

// A protocol as the builders take it: a Protocol, or a letter so a test writes 'a', and nothing
// else, so a number cannot stand in for it by mistake (make_card(1, 1, 0, 0) does not compile).
// Any letter is taken as it is, so a test can build a record of an unknown one.
struct Letter {
  Letter(Protocol protocol) : value(protocol) {}       // implicit, as the letter is
  Letter(char letter) : value(static_cast<Protocol>(letter)) {}
  template <typename T>
  Letter(T) = delete;
  Protocol value;
};

inline AccessPoint make_ap(int32_t x, int32_t y, int32_t floor, float power, Letter protocol = 'g') {
  AccessPoint ap;
  ap.cell = {x, y, floor};
  ap.power = power;
  ap.protocol = protocol.value;
  return ap;
}

inline WifiCard make_card(int32_t x, int32_t y, int32_t floor, Letter protocol = 'g') {
  WifiCard card;
  card.cell = {x, y, floor};
  card.protocol = protocol.value;
  return card;
}

// For records drawn or reported without going through the add operations, which set these.
inline AccessPoint with_ssid(AccessPoint ap, int32_t ssid) {
  ap.ssid = ssid;
  return ap;
}

inline WifiCard connected_to(WifiCard card, int32_t ssid) {
  card.connected_ap = ssid;
  return card;
}

// A network holding exactly these records, as a test draws or reports them without the add
// operations: every access point's SSID becomes its position and its connected cards are the
// cards that name it, in card order, so the network holds its invariants.
inline Network network_of(std::vector<AccessPoint> access_points, std::vector<WifiCard> cards = {}) {
  for (size_t i = 0; i < access_points.size(); ++i) {
    access_points[i].ssid = static_cast<int32_t>(i);
    access_points[i].connected_cards.clear();
  }
  for (size_t n = 0; n < cards.size(); ++n) {
    const int32_t ap = cards[n].connected_ap;
    if (ap >= 0 && static_cast<size_t>(ap) < access_points.size()) {
      access_points[static_cast<size_t>(ap)].connected_cards.push_back(static_cast<int32_t>(n));
    }
  }
  Network network;
  if (!replace_network(network, std::move(access_points), std::move(cards))) std::abort();
  return network;
}
