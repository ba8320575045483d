// Small builders for the core's records, so a test reads as the situation it sets up.
// Header-only; depends on core/network.h.
#pragma once

#include "core/network.h"

inline AccessPoint make_ap(int32_t x, int32_t y, int32_t floor, float power, char protocol = 'g') {
  AccessPoint ap;
  ap.x = x;
  ap.y = y;
  ap.floor = floor;
  ap.power = power;
  ap.protocol = protocol;
  return ap;
}

inline WifiCard make_card(int32_t x, int32_t y, int32_t floor, char protocol = 'g') {
  WifiCard card;
  card.x = x;
  card.y = y;
  card.floor = floor;
  card.protocol = protocol;
  return card;
}
