// The capacity question as an instance: for every place a planned card can be served from, the
// most cards an access point there may carry with that card still getting the target rate. Built
// from the network with the link model; depends on core/ only.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network.h"
#include "core/work_progress.h"
#include "placement/placement_grid.h"
#include "placement/placement_request.h"

struct SiteReach {
  int32_t card = 0;  // position in CapacityProblem::cards
  // The most planned cards the site's access point may carry, this one among them, with this
  // one still getting the rate (for an existing access point, after the cards it keeps); 1 or
  // more, and never above the number of planned cards.
  int32_t room = 0;
  float offer = 0.0f;  // what the card is offered there before sharing, in Mbit/s
  bool operator==(const SiteReach&) const = default;
};

// Where planned cards can be served from: an existing access point of the protocol, free and
// one only, or a grid cell, where each new access point costs one and several may stand.
struct CapacitySite {
  Cell cell;
  int32_t ssid = -1;             // the existing access point, or -1 for a grid cell
  std::vector<SiteReach> reach;  // ascending card
};

struct CapacityProblem {
  std::vector<int32_t> cards;  // the planned cards: card numbers of the protocol, ascending
  // The existing access points that reach a planned card, ascending SSID, then the cells that
  // do, ordered by floor, then y, then x.
  std::vector<CapacitySite> sites;
  size_t existing_sites = 0;  // how many of `sites` are existing access points
  // For each planned card that only existing access points can serve, the site it fits on with
  // the others of its kind (a fit found while building, so a plan for every card exists); -1 for
  // the rest.
  std::vector<int32_t> existing_fit;

  int32_t cards_of_protocol = 0;
  // Cards of the protocol that cannot get the rate: no cell offers it alone, and no existing
  // access point can with the cards it keeps. Ascending card numbers.
  std::vector<int32_t> unservable;
  // Of them, those without an access point now: adding the plan must leave them so.
  std::vector<int32_t> kept_unconnected;

  bool is_cell(size_t site) const { return site >= existing_sites; }
};

// The most cards an access point may carry, a card whose offer before sharing is `offer` among
// them, with that card still getting `rate`: the largest n up to `most` for which offer / n, as the
// link model divides, is at least the rate and above 0; 0 when not even alone.
int32_t room_at_rate(float offer, float rate, int32_t most);

// Every card of the request's protocol is planned unless it cannot get the rate: it is planned
// when some cell offers it the rate alone, or some existing access point of the protocol does with
// the cards that stay on it (those not planned) and the other cards only existing access points
// serve. An existing access point's cards that are not planned stay on it and count in its load.
// `progress` follows the cells weighed; asked to stop, it returns what it has.
CapacityProblem build_capacity_problem(const Network& network, const PlacementRequest& request,
                                       ProgressPart progress = {});
