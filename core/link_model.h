// Radio link model: distance, floor attenuation and the shared, capped capacity of one
// access point for one card, by the model the environment names. Pure functions over the network
// records.
#pragma once

#include <cstddef>

#include "core/airtime.h"
#include "core/indoor_model.h"
#include "core/network.h"
#include "core/radio_environment.h"

// Whether the card is one of the access point's own, which its share already counts.
inline bool is_on(const AccessPoint& ap, const WifiCard& card) {
  return card.connected_ap >= 0 && card.connected_ap == ap.ssid;
}

// What a card whose own air time is `own` gets of the access point by air time: 1 / (the access
// point's sum + `own`), or 1 / its sum when the card is on it already; 0 without a link.
inline float airtime_capacity(uint64_t own, const AccessPoint& ap, const WifiCard& card) {
  if (own == 0) return 0.0f;
  // A record built by hand may list the card without its air time in the sum.
  const bool counted = is_on(ap, card) && ap.airtime_units >= own;
  return airtime_share(counted ? ap.airtime_units : ap.airtime_units + own);
}

// What the card gets of `alone_mbps` under `sharing` at the access point's present load: evenly,
// divided by its connected cards (1 while it has none), whether the card is one of them or not;
// by air time, 1 / (the access point's sum + the card's own 1 / T), its own counted once when it
// is on it already. No link (0) gives 0.
inline float shared_capacity(Sharing sharing, float alone_mbps, const AccessPoint& ap, const WifiCard& card) {
  switch (sharing) {
    case Sharing::kEvenly: {
      int n = static_cast<int>(ap.connected_cards.size());
      if (n == 0) n = 1;
      return alone_mbps / n;
    }
    case Sharing::kAirTime: return airtime_capacity(airtime_units(alone_mbps), ap, card);
  }
  return alone_mbps;  // not reached: -Wswitch asks for a case for every rule
}

// Distance in grid units; one floor counts as half a grid unit.
float card_distance(const AccessPoint& ap, const WifiCard& card);
// 60 plus 250 per floor of difference.
float attenuation_factor(const AccessPoint& ap, const WifiCard& card);
// Mbit/s for this card at the access point's current load in the basic model without walls; 0
// out of range, and 0 for an access point whose protocol is none of a, b and g.
float link_capacity(const AccessPoint& ap, const WifiCard& card);
// The same in an environment: its model's alone_mbps through the walls between them (W, their
// loss in dB by WallGrid::loss_db), shared by the model's rule (shared_capacity). The basic model
// divides the signal ratio by w = 10^(W/10); without a wall crossed w is 1 and the result the one
// above. The indoor model gives indoor_capacity: for a card on the access point what it gets now,
// for one that is not what it would get once it joined.
float link_capacity(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// The cards that share `ap` once a card not yet on it joins: its own and that one.
size_t cards_once_joined(const AccessPoint& ap);
// What a card not yet on `ap` gets of it once it joins: the model's alone figure shared by the
// model's rule among cards_once_joined (evenly) or with its air time added (air time), which is
// link_capacity's value after the connection.
float capacity_once_joined(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// A card's air time on `ap` in the environment's model (core/airtime.h): 0 under a sharing rule
// other than air time, and for a card the access point gives no link.
uint64_t card_airtime_units(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// The indoor model's signal, rate and throughput alone between the two through the environment's
// walls, whichever model the environment names (the signal map asks only under the indoor one).
IndoorLink link_signal(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
