// Automatic access point placement: the fewest new access points of one protocol and power that
// offer every servable card of that protocol the target rate. Plans on a network without changing
// it, then adds the plan. Depends on core/ and, for the exact method, GLPK.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network.h"
#include "placement/placement_grid.h"
#include "placement/placement_request.h"

struct PlacementResult {
  PlacementRequest request;
  // The new access points in the order they are to be added: greedy's order of choice, or for
  // the exact method the cells' own order (floor, then y, then x).
  std::vector<GridCell> placed;

  int32_t cards_of_protocol = 0;    // cards of the request's protocol in the network
  int32_t already_served = 0;       // of them, served at the rate by existing access points
  std::vector<int32_t> unservable;  // card numbers no cell can serve at the rate, ascending

  // Exact method only. When not proven (the time limit stopped the search), `placed` is the best
  // found and no placement has fewer than `lower_bound` access points.
  bool optimum_proven = false;
  int32_t lower_bound = 0;

  int32_t served() const { return cards_of_protocol - static_cast<int32_t>(unservable.size()); }
};

// The same network and request give the same result on every run (the exact method's may depend
// on where its time limit falls). The request's protocol must be 'a', 'b' or 'g'.
PlacementResult plan_placement(const Network& network, const PlacementRequest& request);

// Adds the planned access points with add_access_point, in order; before each it writes its
// placed_access_point_line, as the import writes its lines, so the trace reads the same.
void apply_placement(Network& network, const PlacementResult& result);
