// A card's margin in a placement: the figure its target is judged by, from one access point, and
// which of several it has. Capacity: what it gets at the access point's load; coverage: the offer
// before sharing; signal: the signal in dBm. Depends on core/link_model and the request.
#pragma once

#include <limits>

#include "core/network.h"
#include "core/radio_environment.h"
#include "placement/placement_request.h"

// Below every figure: no link, no signal, or not a number.
inline constexpr double kNoFigure = -std::numeric_limits<double>::infinity();

// The figure the access point gives the card under the request's target, as the report and the
// coverage map compute it: link_capacity with the access point's connected cards as the share
// (capacity), link_capacity as if it carried none (coverage), link_signal's signal (signal). The
// protocols are the caller's to compare.
double link_figure(const AccessPoint& ap, const WifiCard& card, const PlacementRequest& request,
                   const RadioEnvironment& environment);

// Whether a figure meets the target: the rate and above 0, or the signal.
bool meets_target(double figure, const PlacementRequest& request);

// Of the figures two access points give a card, the one it has: by the model's association rule
// for an offer, the stronger signal for the signal target. A capacity card has its planned access
// point only.
double chosen_figure(const RadioEnvironment& environment, const PlacementRequest& request, double a, double b);
