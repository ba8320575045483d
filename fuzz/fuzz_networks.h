// What the network readers' fuzz targets share: bit-exact comparison of the records they rebuild
// and the small network a refused file must leave alone. Header-only.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/association.h"
#include "core/network.h"

// Equal as stored, so a NaN equals itself and -0 differs from 0.
inline bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// The cards field by field, candidates and their stored capacities included; both lists as long.
inline bool same_cards(const Network& a, const Network& b) {
  for (std::size_t i = 0; i < a.cards().size(); ++i) {
    const WifiCard& c = a.cards()[i];
    const WifiCard& d = b.cards()[i];
    if (c.cell != d.cell || c.protocol != d.protocol ||
        c.connected_ap != d.connected_ap || c.candidates.size() != d.candidates.size())
      return false;
    for (std::size_t k = 0; k < c.candidates.size(); ++k) {
      if (c.candidates[k].ssid != d.candidates[k].ssid || !same_bits(c.candidates[k].capacity, d.candidates[k].capacity))
        return false;
    }
  }
  return true;
}

// What a refused file must leave alone: one access point and two cards, one of them unconnected.
inline Network network_on_screen() {
  Network network;
  AccessPoint ap;
  ap.cell = {3, 3, 1}, ap.power = 20.0f, ap.protocol = Protocol::kG;
  add_access_point(network, ap);
  WifiCard card;
  card.cell = {4, 3, 1}, card.protocol = Protocol::kG;
  add_card(network, card);
  card.protocol = Protocol::kB;
  add_card(network, card);
  return network;
}
