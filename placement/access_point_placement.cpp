// Placement: builds the cover or capacity problem, solves it greedily (and exactly when asked,
// from the greedy answer), moves the access points to better cells, and adds the result. Depends
// on core/association, core/console, core/planned_connections and placement/.
#include "placement/access_point_placement.h"

#include <algorithm>
#include <string>

#include "core/association.h"
#include "core/console.h"
#include "core/link_model.h"
#include "core/link_reach.h"  // links_can_reach: the floors a fixed reach skips
#include "placement/capacity_greedy.h"
#include "placement/capacity_problem.h"
#include "placement/card_margin.h"
#include "placement/cover_problem.h"
#include "placement/exact_capacity.h"
#include "placement/exact_cover.h"
#include "placement/greedy_cover.h"
#include "placement/placement_text.h"
#include "placement/position_moves.h"
#include "placement/signal_capacity.h"

namespace {

// Keeps the order of `indices`, which becomes the order of adding and so decides the SSIDs. The
// indices must come from a solver run on this same problem.
std::vector<Cell> cells_of(const CoverProblem& problem, const std::vector<int32_t>& indices) {
  std::vector<Cell> cells;
  for (const int32_t c : indices) cells.push_back(problem.cells[static_cast<size_t>(c)]);
  return cells;
}

// The building of a problem takes the first half of the progress (it weighs every cell against
// every card), the solver the rest.
PlacementResult plan_coverage(const Network& network, const PlacementRequest& request, ProgressPart progress) {
  const CoverProblem problem = build_cover_problem(network, request, progress.part(0.0, 0.5));
  PlacementResult result;
  result.request = request;
  result.cards_of_protocol = problem.cards_of_protocol;
  result.already_served = problem.already_served;
  result.unservable = problem.unservable;

  const bool greedy_only = request.method == PlacementMethod::kGreedy;
  // Greedy alone fills the rest of the progress; with the exact solver to follow it ends at 0.6
  // and leaves 0.6 to 1.0 for that.
  const std::vector<int32_t> greedy = greedy_cover(problem, progress.part(0.5, greedy_only ? 1.0 : 0.6));
  // When stopped here the greedy cells are still returned, with optimum_proven false and
  // lower_bound 0.
  if (greedy_only || progress.cancelled()) {
    result.placed = cells_of(problem, greedy);
    return result;
  }
  const ExactCover exact = solve_exact_cover(problem, greedy, request.time_limit_seconds, progress.part(0.6, 1.0));
  result.placed = cells_of(problem, exact.cells);
  result.optimum_proven = exact.proven;
  result.lower_bound = exact.lower_bound;
  return result;
}

// The coverage optimum of the same cards and rate, or its solver's bound: every card a capacity
// plan puts on a new access point is offered the rate alone by it, so no plan has fewer.
int32_t coverage_bound(const Network& network, const PlacementRequest& request, ProgressPart progress) {
  // Only the target differs in the copy, so protocol, rate and time limit stay those of the
  // capacity request. The cover found is dropped; just its bound is used.
  PlacementRequest coverage = request;
  coverage.target = PlacementTarget::kCoverage;
  const CoverProblem problem = build_cover_problem(network, coverage, progress.part(0.0, 0.5));
  return solve_exact_cover(problem, greedy_cover(problem), request.time_limit_seconds, progress.part(0.5, 1.0))
      .lower_bound;
}

// Where cards choose by signal, the plan is its cells: the connections follow from them.
PlacementResult plan_capacity_by_signal(const Network& network, const PlacementRequest& request,
                                        ProgressPart progress) {
  SignalCapacityPlan plan = plan_signal_capacity(network, request, progress);
  PlacementResult result;
  result.request = request;
  result.cards_of_protocol = plan.cards_of_protocol;
  result.placed = std::move(plan.placed);
  result.already_served = plan.on_existing;
  result.connections = std::move(plan.connections);
  result.joined_by_signal = std::move(plan.others);
  // The cards outside the plan count as unservable, so that served() gives the planned ones alone.
  for (const PlannedConnection& other : result.joined_by_signal) result.unservable.push_back(other.card);
  result.exact_not_built = request.method == PlacementMethod::kExact;
  return result;
}

PlacementResult plan_capacity(const Network& network, const PlacementRequest& request, ProgressPart progress) {
  // In such a model cards cannot be assigned freely, so this branch comes before the capacity
  // problem is built, and no exact program is tried.
  if (network.environment().model_entry().association == Association::kStrongestSignal)
    return plan_capacity_by_signal(network, request, progress);
  const CapacityProblem problem = build_capacity_problem(network, request, progress.part(0.0, 0.5));
  PlacementResult result;
  result.request = request;
  // Needed already here, because the loop over the plan's access points numbers the new ones from
  // it.
  result.first_ssid = static_cast<int32_t>(network.access_points().size());
  result.cards_of_protocol = problem.cards_of_protocol;
  result.unservable = problem.unservable;
  result.kept_unconnected = problem.kept_unconnected;

  const bool greedy_only = request.method == PlacementMethod::kGreedy;
  CapacityPlan plan = greedy_capacity_plan(problem, progress.part(0.5, greedy_only ? 1.0 : 0.6));
  if (!greedy_only && !progress.cancelled()) {
    // The greedy plan goes in as the starting point and is replaced by the plan that comes back,
    // so the count below is that of the final plan.
    ExactCapacity exact = solve_exact_capacity(problem, plan, request.time_limit_seconds, progress.part(0.6, 1.0));
    plan = std::move(exact.plan);
    const auto count = static_cast<int32_t>(plan.new_access_points(problem));
    if (exact.ran) {
      result.lower_bound = exact.lower_bound;
    } else {
      result.bound_from_coverage = true;
      // The minimum keeps the bound from exceeding the number of new access points in the plan at
      // hand.
      result.lower_bound = std::min(coverage_bound(network, request, progress.part(0.6, 1.0)), count);
    }
    // Proven means that bound and plan meet, whichever solver gave the bound: a coverage bound of
    // 4 proves a plan of 4 new access points, while a bound of 3 leaves it open.
    result.optimum_proven = result.lower_bound == count;
  }

  for (const PlannedAccessPoint& ap : plan.access_points) {
    const CapacitySite& site = problem.sites[static_cast<size_t>(ap.site)];
    int32_t ssid = site.ssid;
    if (problem.is_cell(static_cast<size_t>(ap.site))) {
      // The size is read before push_back, so it is the index the cell is about to take: with 3
      // access points in the network, the second new one gets 3 + 1 = 4.
      ssid = result.first_ssid + static_cast<int32_t>(result.placed.size());
      result.placed.push_back(site.cell);
    } else {
      result.already_served += static_cast<int32_t>(ap.cards.size());
    }
    // The plan numbers cards by their place in the problem; problem.cards turns that into the
    // network's card number. Sites of existing access points keep their own SSID.
    for (const int32_t card : ap.cards) result.connections.push_back({problem.cards[static_cast<size_t>(card)], ssid});
  }
  // The loop above collects cards access point by access point, so the ascending card order
  // promised for `connections` has to be made here.
  std::sort(result.connections.begin(), result.connections.end(),
            [](const PlannedConnection& a, const PlannedConnection& b) { return a.card < b.card; });
  return result;
}

}  // namespace

PlacementResult plan_placement(const Network& network, const PlacementRequest& request, WorkProgress* progress) {
  const ProgressPart whole{progress, 0.0, 1.0};
  // The parts nest: a planner's halfway mark of 0.5 is 0.45 of the whole, and the last tenth is
  // left for the position moves.
  const ProgressPart counting = whole.part(0.0, 0.9);
  PlacementResult result = request.target == PlacementTarget::kCapacity ? plan_capacity(network, request, counting)
                                                                         : plan_coverage(network, request, counting);
  // The coverage and by-signal planners leave this unset. For plan_capacity it repeats the same
  // value, as the network does not change while planning.
  result.first_ssid = static_cast<int32_t>(network.access_points().size());
  move_to_better_cells(network, result, whole.part(0.9, 1.0));
  whole.at(1.0);
  return result;
}

Status apply_placement(Network& network, const PlacementResult& result) {
  // The planned SSIDs count on from first_ssid, so with another number of access points they would
  // name the wrong ones. The test comes before the first add, so a refusal leaves the network as
  // it was.
  if (static_cast<int32_t>(network.access_points().size()) != result.first_ssid) {
    return Error{"The placement was planned for " + std::to_string(result.first_ssid) +
                 " access points, but there are " + std::to_string(network.access_points().size())};
  }
  for (const Cell& cell : result.placed) {
    const AccessPoint ap = access_point_at(cell, result.request);
    // Read anew in each round, before the add: the current count is the SSID this access point
    // will take.
    const auto ssid = static_cast<int32_t>(network.access_points().size());
    console_line("%s", placed_access_point_line(ssid, ap).c_str());
    add_access_point(network, ap);
  }
  // For coverage and signal there are no planned connections; the cards stay as the adds left
  // them.
  if (result.request.target != PlacementTarget::kCapacity) return {};

  std::vector<PlannedConnection> plan = result.connections;
  plan.insert(plan.end(), result.joined_by_signal.begin(), result.joined_by_signal.end());
  for (const int32_t n : result.kept_unconnected) {
    // Only a card that now has an access point needs an entry of -1 to release it. The range is
    // tested first, as the number then indexes the cards.
    const bool taken = n >= 0 && static_cast<size_t>(n) < network.cards().size() &&
                       network.cards()[static_cast<size_t>(n)].connected_ap != -1;
    if (taken) plan.push_back({n, -1});
  }
  // Three lists, each with its own run of card numbers, were joined, so they are sorted into one
  // card order before connecting.
  std::sort(plan.begin(), plan.end(),
            [](const PlannedConnection& a, const PlannedConnection& b) { return a.card < b.card; });
  return connect_as_planned(network, plan);
}

int32_t cards_getting_rate(const Network& network, const PlacementResult& result) {
  const auto gets_rate = [&](const WifiCard& card) {
    if (card.connected_ap < 0) return false;
    const AccessPoint& ap = network.access_points()[static_cast<size_t>(card.connected_ap)];
    if (result.request.target == PlacementTarget::kSignal) {
      return hears_at_least(ap, card, result.request.signal_dbm, network.environment());
    }
    const float capacity = link_capacity(ap, card, network.environment());
    // The first test matters when the requested rate is 0: a link without capacity would otherwise
    // pass as 0 >= 0.
    return capacity > 0.0f && capacity >= result.request.rate;
  };
  int32_t count = 0;
  // Cards in joined_by_signal are left out here, even when they happen to get the rate.
  if (result.request.target == PlacementTarget::kCapacity) {
    for (const PlannedConnection& planned : result.connections)
      count += gets_rate(network.cards()[static_cast<size_t>(planned.card)]) ? 1 : 0;
    return count;
  }
  // The conditional covers the whole `&&`, so a card of another protocol adds 0 and its link is
  // not computed.
  for (const WifiCard& card : network.cards()) count += card.protocol == result.request.protocol && gets_rate(card) ? 1 : 0;
  return count;
}

std::optional<double> lowest_figure(const Network& network, const PlacementResult& result) {
  const PlacementRequest& request = result.request;
  const RadioEnvironment& environment = network.environment();
  std::optional<double> lowest;
  // An empty `lowest` means that no card was measured yet, so the first figure is taken as it is
  // and no starting value can pass for a result.
  const auto take = [&](double figure) { lowest = lowest ? std::min(*lowest, figure) : figure; };
  if (request.target == PlacementTarget::kCapacity) {
    for (const PlannedConnection& planned : result.connections) {
      const WifiCard& card = network.cards()[static_cast<size_t>(planned.card)];
      // A planned card without an access point is not skipped but counts as 0: figures of 12 and 7
      // with one such card give 0, not 7.
      const bool connected = card.connected_ap >= 0;
      take(connected ? link_figure(network.access_points()[static_cast<size_t>(card.connected_ap)], card, request,
                                   environment)
                     : 0.0);
    }
    return lowest;
  }
  // Goes by index because `unservable` holds card numbers; the binary search relies on their being
  // ascending.
  for (size_t n = 0; n < network.cards().size(); ++n) {
    const WifiCard& card = network.cards()[n];
    if (card.protocol != request.protocol ||
        std::binary_search(result.unservable.begin(), result.unservable.end(), static_cast<int32_t>(n))) {
      continue;
    }
    // Each access point that can reach the card's floor is folded into `best` by the model's rule,
    // which need not pick the highest figure. A card that none reaches hands kNoFigure on to the
    // minimum.
    double best = kNoFigure;
    for (const AccessPoint& ap : network.access_points())
      if (links_can_reach(ap, card.cell.floor, request.protocol, environment.model_entry().reach))
        best = chosen_figure(environment, request, best, link_figure(ap, card, request, environment));
    take(best);
  }
  return lowest;
}
