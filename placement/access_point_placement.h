// Automatic access point placement: the fewest new access points of one protocol and power that
// offer every servable card of that protocol the target rate (coverage), or that give it the rate
// at their final loads with the planned connections (capacity). Plans on a network without
// changing it, then adds the plan. Depends on core/ and, for the exact method, GLPK.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/network.h"
#include "core/planned_connections.h"
#include "core/result.h"
#include "core/work_progress.h"
#include "placement/placement_grid.h"
#include "placement/placement_request.h"

struct PlacementResult {
  PlacementRequest request;
  // The new access points in the order they are to be added: greedy's order of choice, or for
  // the exact coverage method the cells' own order (floor, then y, then x); each where the
  // position moves then took it (placement/position_moves.h).
  std::vector<Cell> placed;
  // The network's access points when planned: the first placed one takes this SSID.
  int32_t first_ssid = 0;

  int32_t cards_of_protocol = 0;    // cards of the request's protocol in the network
  int32_t already_served = 0;       // of them, served at the rate by existing access points
  std::vector<int32_t> unservable;  // card numbers that cannot be served at the rate, ascending

  // Exact method only. When not proven, `placed` is the best found and no placement has fewer
  // than `lower_bound` access points.
  bool optimum_proven = false;
  int32_t lower_bound = 0;
  // Capacity, exact: the program was too large to run, and `lower_bound` is the coverage
  // optimum of the same cards and rate (or that solver's own bound), which no capacity plan beats.
  bool bound_from_coverage = false;

  // Capacity only: every planned card with the SSID of its access point (an existing one, or
  // first_ssid plus the index in `placed`), ascending card; and the unservable cards that had no
  // access point, which must have none after the adds either.
  std::vector<PlannedConnection> connections;
  std::vector<int32_t> kept_unconnected;
  // Capacity in a model whose cards join the access point they hear strongest: the other cards of
  // the protocol, each with the access point it hears strongest after the adds (-1: none), whose
  // air time counts in that one's load; with `connections`, what a Recalculate gives.
  std::vector<PlannedConnection> joined_by_signal;
  // Exact method, in such a model: there is no program to solve, and `placed` is the greedy plan.
  bool exact_not_built = false;

  int32_t served() const { return cards_of_protocol - static_cast<int32_t>(unservable.size()); }
};

// Once the count is found, the access points move to better cells (move_to_better_cells). The
// same network and request give the same result on every run (the exact method's may depend on
// where its time limit falls). The request's protocol must be a known one.
// `progress`, when given, follows the work and can stop it: a plan made after it was asked to stop
// is cut short and must not be applied.
PlacementResult plan_placement(const Network& network, const PlacementRequest& request,
                               WorkProgress* progress = nullptr);

// Adds the planned access points with add_access_point, in order; before each it writes its
// placed_access_point_line, as the import writes its lines, so the trace reads the same. For
// capacity, then every planned card joins its planned access point (and, by signal, every other
// card of the protocol the one it hears strongest) and each kept-unconnected card the adds
// connected leaves it again, in card order (connect_as_planned). Refused, changing
// nothing, when the network does not have the access points it was planned with.
Status apply_placement(Network& network, const PlacementResult& result);

// Of the cards the summary speaks of (coverage: every card of the protocol; capacity: the planned
// ones), how many get the rate now from their access point at its load, as the report computes
// it: link_capacity above 0 and at least the rate. Signal: every card of the protocol whose access
// point it hears at the target signal or more.
int32_t cards_getting_rate(const Network& network, const PlacementResult& result);

// The lowest margin of those cards, measured as cards_getting_rate measures: capacity, the least
// link_capacity of a planned card from its access point at its load (0 for one on none);
// coverage, the least of what each card of the protocol that can be served is offered before
// sharing by the access point its model's rule chooses; signal, the weakest of the strongest
// signals they hear (kNoFigure for a card that hears none). None without such cards.
std::optional<double> lowest_figure(const Network& network, const PlacementResult& result);
