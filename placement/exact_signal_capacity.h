// The exact capacity plan where cards join the access point they hear strongest and share its air
// time (the indoor model): the fewest new access points, one per cell at most, with which every
// required card gets the rate, as a 0-1 program solved by GLPK under a time limit from a known
// plan (the greedy one). Depends on placement/signal_capacity and GLPK.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/cell.h"
#include "core/network.h"
#include "core/work_progress.h"
#include "placement/placement_request.h"

struct ExactSignalCapacity {
  std::vector<Cell> placed;  // the best plan found, in the candidates' order; the start when no better
  bool ran = false;          // the program was small enough and its relaxation solved in time
  bool proven = false;       // no plan has fewer new access points
  int32_t lower_bound = 0;   // when it ran: no plan has fewer new access points
  size_t pairs = 0;          // the program's (card, site) pairs, the size its cap is on
};

// The program, over the existing access points of the protocol (opened, fixed) and the candidate
// cells: y[s] per cell, whether it is opened; per card its sites in the order it hears them (the
// strongest first, the lower site on a tie, the existing ones before the cells, the cells in the
// candidates' order, ending at its first existing access point), and a column per place in that
// list saying none of the sites up to there is opened, so the card is on the site where that
// first fails: on its strongest opened site, never on another (x[c,s] is the difference of two
// such columns). A required card must be on one of its sites that gives it the rate alone; on
// every site a required card can be on, the air time of its cards, R / T each, sums to 1 at most
// while a required card is on it (the other cards join and load it, as every card does). The
// placed cells must give every required card the rate; `start` (candidates, in their order) must.
// Over kMostExactCapacityPairs pairs it does not run, and `placed` is the start.
ExactSignalCapacity solve_exact_signal_capacity(const Network& network, const PlacementRequest& request,
                                                const std::vector<Cell>& candidates,
                                                const std::vector<int32_t>& required, const std::vector<Cell>& start,
                                                double time_limit_seconds, ProgressPart progress = {});
