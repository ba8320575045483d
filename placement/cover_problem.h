// The placement question as a set-cover instance: which grid cells would serve which cards at the
// target rate (or signal). Built from the network with the link model; depends on core/ only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network.h"
#include "core/work_progress.h"
#include "placement/placement_grid.h"
#include "placement/placement_request.h"

struct CoverProblem {
  std::vector<int32_t> cards;  // card numbers still to serve, ascending
  // Cells that serve at least one of them, ordered by floor, then y, then x; for each, the
  // positions in `cards` it serves, ascending.
  std::vector<Cell> cells;
  std::vector<std::vector<int32_t>> served_by_cell;

  int32_t cards_of_protocol = 0;
  int32_t already_served = 0;       // by an existing access point of the protocol
  std::vector<int32_t> unservable;  // card numbers no cell can serve at the rate, ascending
};

// Whether the access point serves the card at the rate. It is judged on the offer before sharing:
// link_capacity as if the access point carried no card. The offer must be at least the rate and
// above 0 (a rate of 0 does not make an out-of-range card served); a NaN offer never serves.
// The protocols are the caller's to compare.
bool serves_at_rate(const AccessPoint& ap, const WifiCard& card, float rate, const RadioEnvironment& environment);

// Whether the card hears the access point at `dbm` or more (the indoor model's signal through the
// walls, whatever the load); no signal never does.
bool hears_at_least(const AccessPoint& ap, const WifiCard& card, float dbm, const RadioEnvironment& environment);
// The request's test: hears_at_least for the signal target, serves_at_rate for the others.
bool serves_request(const AccessPoint& ap, const WifiCard& card, const PlacementRequest& request,
                    const RadioEnvironment& environment);

// The access point the request would put on a cell, with no connected cards.
AccessPoint access_point_at(const Cell& cell, const PlacementRequest& request);
// A copy of the access point without its connected cards, as it would stand alone, built from its
// fields so the cards are never copied.
AccessPoint unloaded(const AccessPoint& ap);

// `progress` follows the cells weighed; asked to stop, it returns what it has.
CoverProblem build_cover_problem(const Network& network, const PlacementRequest& request, ProgressPart progress = {});
