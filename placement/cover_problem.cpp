// Builds the set-cover instance: every cell of the building against every card of the protocol
// that no existing access point already serves (at the rate, or at the signal). Depends on core/link_model.
#include "placement/cover_problem.h"

#include <optional>
#include <utility>

#include "core/link_model.h"

namespace {

bool served_by_existing(const Network& network, const WifiCard& card, const PlacementRequest& request) {
  for (const AccessPoint& ap : network.access_points()) {
    // The protocol is compared first, so an existing access point of another (even an unknown)
    // protocol is never evaluated.
    if (ap.protocol == card.protocol && serves_request(ap, card, request, network.environment())) return true;
  }
  return false;
}

}  // namespace

bool serves_at_rate(const AccessPoint& ap, const WifiCard& card, float rate, const RadioEnvironment& environment) {
  const float offer = link_capacity(unloaded(ap), card, environment);
  return offer > 0.0f && offer >= rate;
}

bool hears_at_least(const AccessPoint& ap, const WifiCard& card, float dbm, const RadioEnvironment& environment) {
  const std::optional<double> rssi = link_signal(ap, card, environment).rssi_dbm;
  return rssi && *rssi >= static_cast<double>(dbm);
}

bool serves_request(const AccessPoint& ap, const WifiCard& card, const PlacementRequest& request,
                    const RadioEnvironment& environment) {
  if (request.target == PlacementTarget::kSignal) return hears_at_least(ap, card, request.signal_dbm, environment);
  return serves_at_rate(ap, card, request.rate, environment);
}

AccessPoint unloaded(const AccessPoint& ap) {
  AccessPoint copy = access_point_at(ap.cell, PlacementRequest{ap.protocol, ap.power});
  copy.max_rate = ap.max_rate;
  return copy;
}

AccessPoint access_point_at(const Cell& cell, const PlacementRequest& request) {
  AccessPoint ap;
  ap.cell = cell;
  ap.power = request.power;
  ap.protocol = request.protocol;
  return ap;
}

CoverProblem build_cover_problem(const Network& network, const PlacementRequest& request, ProgressPart progress) {
  CoverProblem problem;
  std::vector<int32_t> open;  // card numbers of the protocol not yet served
  for (size_t n = 0; n < network.cards().size(); ++n) {
    const WifiCard& card = network.cards()[n];
    if (card.protocol != request.protocol) continue;
    ++problem.cards_of_protocol;
    if (served_by_existing(network, card, request)) {
      ++problem.already_served;
    } else {
      open.push_back(static_cast<int32_t>(n));
    }
  }

  std::vector<bool> reachable(open.size(), false);
  std::vector<std::vector<int32_t>> served_by_cell;  // indices into `open`
  std::vector<Cell> cells;
  const std::vector<Cell> building = building_cells();
  for (size_t k = 0; k < building.size() && !progress.cancelled(); ++k) {
    progress.at(static_cast<double>(k) / static_cast<double>(building.size()));
    const Cell& cell = building[k];
    const AccessPoint ap = access_point_at(cell, request);
    std::vector<int32_t> served;
    for (size_t i = 0; i < open.size(); ++i) {
      if (!serves_request(ap, network.cards()[static_cast<size_t>(open[i])], request, network.environment())) {
        continue;
      }
      served.push_back(static_cast<int32_t>(i));
      reachable[i] = true;
    }
    if (served.empty()) continue;
    cells.push_back(cell);
    served_by_cell.push_back(std::move(served));
  }

  // Renumber the reachable cards densely; the others are named as unservable.
  std::vector<int32_t> position(open.size(), -1);
  for (size_t i = 0; i < open.size(); ++i) {
    if (!reachable[i]) {
      problem.unservable.push_back(open[i]);
      continue;
    }
    position[i] = static_cast<int32_t>(problem.cards.size());
    problem.cards.push_back(open[i]);
  }
  for (std::vector<int32_t>& served : served_by_cell)
    for (int32_t& i : served) i = position[static_cast<size_t>(i)];
  problem.cells = std::move(cells);
  problem.served_by_cell = std::move(served_by_cell);
  return problem;
}
