// Capacity placement under a radio model whose cards join the access point they hear strongest and
// share its air time (the indoor model). There a plan is its new access points alone: where every
// card of the protocol goes follows from them, as a Recalculate would connect it, and the plan
// holds for the cards that get the rate at the loads that gives. Depends on core/ and
// placement/cover_problem (access_point_at).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/cell.h"
#include "core/network.h"
#include "core/planned_connections.h"
#include "core/work_progress.h"
#include "placement/placement_request.h"

// One access point as a card hears it: the signal and the air time of its throughput alone there
// (core/airtime.h); 0 units where the signal carries no rate, which is no link.
struct HeardLink {
  double rssi_dbm = -std::numeric_limits<double>::infinity();
  uint64_t units = 0;
};

// Every card of the request's protocol against the existing access points of that protocol and
// the placed ones, joined as the association joins them: each to the one it hears strongest among
// those it has a link with, the lower SSID on a tie (the existing ones, then the placed ones in
// their order). Sites number the existing access points first, ascending SSID, then the placed.
class SignalPlan {
 public:
  SignalPlan(const Network& network, const PlacementRequest& request);

  size_t card_count() const { return cards_.size(); }
  int32_t card_number(size_t card) const { return cards_[card]; }
  size_t existing_count() const { return existing_.size(); }
  int32_t existing_ssid(size_t site) const { return existing_[site]; }
  const std::vector<Cell>& placed() const { return placed_; }

  // A new access point at the cell of every card: one per cell, SSIDs in the cells' order.
  std::vector<HeardLink> links_from(const Cell& cell) const;

  void place(const Cell& cell);  // after the placed ones
  // Takes the placed access point away, giving back its links; put back with insert.
  std::vector<HeardLink> remove(size_t placed);
  void insert(size_t placed, const Cell& cell, std::vector<HeardLink> links);

  int32_t site_of(size_t card) const { return site_of_[card]; }  // -1: it hears none
  // What the card gets: 1 / (the sum of 1 / T over its access point's cards); 0 on none.
  float capacity_of(size_t card) const;
  bool gets_rate(size_t card) const;

 private:
  int32_t strongest(size_t card) const;

  const Network* network_;
  PlacementRequest request_;
  std::vector<int32_t> cards_;     // card numbers of the protocol, ascending
  std::vector<int32_t> existing_;  // SSIDs of the protocol, ascending
  std::vector<Cell> placed_;
  std::vector<std::vector<HeardLink>> links_;  // per site, per card
  std::vector<int32_t> site_of_;               // per card
  std::vector<uint64_t> units_;                // per site: the sum of its cards' air time
};

struct SignalCapacityPlan {
  std::vector<Cell> placed;  // in SSID order
  int32_t cards_of_protocol = 0;
  // The cards that get the rate, each with the access point it joins; then the rest of the
  // protocol with the one they join (-1: they hear none), whose air time counts in its load.
  std::vector<PlannedConnection> connections;
  std::vector<PlannedConnection> others;
  int32_t on_existing = 0;  // of the connections, those on existing access points
};

// The connections a plan gives, the placed access points taking SSIDs from `first_ssid` on.
SignalCapacityPlan connections_of(const SignalPlan& plan, int32_t first_ssid);

// A new access point in the cell each card of the protocol hears strongest (one per cell), so
// every card that can get the rate alone where it hears best has it; then, the access points
// carrying the fewest cards that get the rate first (the later among equals), each one taken away
// when every card that got the rate still gets it, until a pass takes none away.
// `progress` follows the cells weighed and the passes; asked to stop, it returns what it has.
SignalCapacityPlan plan_signal_capacity(const Network& network, const PlacementRequest& request,
                                        ProgressPart progress = {});
