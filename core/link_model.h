// Radio link model: distance, floor attenuation and the shared, capped capacity of one
// access point for one card, by the model the environment names. Pure functions over the network
// records.
#pragma once

#include <cstddef>

#include "core/indoor_model.h"
#include "core/network.h"
#include "core/radio_environment.h"

// Distance in grid units; one floor counts as half a grid unit.
float card_distance(const AccessPoint& ap, const WifiCard& card);
// 60 plus 250 per floor of difference.
float attenuation_factor(const AccessPoint& ap, const WifiCard& card);
// Mbit/s for this card at the access point's current load in the basic model without walls; 0
// out of range, and 0 for an access point whose protocol is none of a, b and g.
float link_capacity(const AccessPoint& ap, const WifiCard& card);
// The same in an environment: its model's alone_mbps through the walls between them (W, their
// loss in dB by WallGrid::loss_db), shared by the model's rule. The basic model divides the
// signal ratio by w = 10^(W/10); without a wall crossed w is 1 and the result the one above. The
// indoor model gives indoor_capacity.
float link_capacity(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// The cards that share `ap` once a card not yet on it joins: its own and that one.
size_t cards_once_joined(const AccessPoint& ap);
// What a card not yet on `ap` gets of it once it joins: the model's alone figure shared by the
// model's rule among cards_once_joined, which is link_capacity's value after the connection.
float capacity_once_joined(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// The indoor model's signal, rate and throughput alone between the two through the environment's
// walls, whichever model the environment names (the signal map asks only under the indoor one).
IndoorLink link_signal(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
