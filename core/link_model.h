// Radio link model: distance, floor attenuation and the shared, capped capacity of one
// access point for one card. Pure functions over the network records.
#pragma once

#include "core/network.h"
#include "core/radio_environment.h"

// Distance in grid units; one floor counts as half a grid unit.
float card_distance(const AccessPoint& ap, const WifiCard& card);
// 60 plus 250 per floor of difference.
float attenuation_factor(const AccessPoint& ap, const WifiCard& card);
// Mbit/s for this card at the access point's current load; 0 out of range, and 0 for an access
// point whose protocol letter is not a, b or g.
float link_capacity(const AccessPoint& ap, const WifiCard& card);
// The same through the walls between them: the signal ratio is divided by w = 10^(W/10), W the
// walls' loss in dB (WallGrid::loss_db); without a wall crossed w is 1 and the result the one above.
float link_capacity(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
