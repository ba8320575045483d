// Small builders for the core's records, so a test reads as the situation it sets up.
// Header-only; depends on core/network.h.
#pragma once

#include "core/network.h"

// A protocol letter as the builders take it: a char and nothing else, so a number cannot stand
// in for it by mistake (make_card(1, 1, 0, 0) does not compile).
struct Letter {
  Letter(char letter) : value(letter) {}  // implicit, so a test writes 'a'
  template <typename T>
  Letter(T) = delete;
  char value;
};

inline AccessPoint make_ap(int32_t x, int32_t y, int32_t floor, float power, Letter protocol = 'g') {
  AccessPoint ap;
  ap.x = x;
  ap.y = y;
  ap.floor = floor;
  ap.power = power;
  ap.protocol = protocol.value;
  return ap;
}

inline WifiCard make_card(int32_t x, int32_t y, int32_t floor, Letter protocol = 'g') {
  WifiCard card;
  card.x = x;
  card.y = y;
  card.floor = floor;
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
