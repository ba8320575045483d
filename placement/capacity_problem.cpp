// Builds the capacity instance: every grid cell and every existing access point of the protocol
// against every card of the protocol, with the room each leaves the card. Depends on
// core/link_model and the cover problem's access points.
#include "placement/capacity_problem.h"

#include <algorithm>
#include <utility>

#include "core/link_model.h"
#include "placement/cover_problem.h"  // access_point_at, unloaded

namespace {

struct Offer {
  int32_t card = 0;  // position among the cards of the protocol
  int32_t room = 0;  // before the cards an existing access point keeps
  float offer = 0.0f;
};

std::vector<Offer> offers_of(const AccessPoint& alone, const Network& network, const std::vector<int32_t>& cards,
                             float rate, int32_t most) {
  std::vector<Offer> offers;
  for (size_t p = 0; p < cards.size(); ++p) {
    const float offer = link_capacity(alone, network.cards()[static_cast<size_t>(cards[p])], network.environment());
    const int32_t room = room_at_rate(offer, rate, most);
    if (room > 0) offers.push_back({static_cast<int32_t>(p), room, offer});
  }
  return offers;
}

// One existing access point of the protocol, as the fit of the cards only such access points
// serve sees it.
struct Existing {
  int32_t ssid = 0;
  std::vector<Offer> offers;
  int32_t kept = 0;  // its cards that are not planned, which stay on it
};

int32_t room_of(const std::vector<Offer>& offers, int32_t card) {
  const auto at = std::lower_bound(offers.begin(), offers.end(), card,
                                   [](const Offer& offer, int32_t c) { return offer.card < c; });
  return at != offers.end() && at->card == card ? at->room : 0;
}

// Puts the cards no cell serves on existing access points, those with the fewest choices first,
// each where the most room is left; returns for each card its access point's index in
// `existing`, -1 for a card that fits nowhere (and -1 for every card that needs no fit).
std::vector<int32_t> fit_existing_only(const std::vector<Existing>& existing, const std::vector<int32_t>& only) {
  std::vector<std::pair<size_t, int32_t>> order;  // (choices, card)
  for (const int32_t card : only) {
    size_t choices = 0;
    for (const Existing& ap : existing) choices += room_of(ap.offers, card) > ap.kept ? 1 : 0;
    order.push_back({choices, card});
  }
  std::sort(order.begin(), order.end());

  std::vector<std::vector<int32_t>> on(existing.size());
  std::vector<int32_t> fit;
  std::vector<std::pair<int32_t, int32_t>> placed;  // (card, access point)
  for (const auto& [choices, card] : order) {
    int32_t best = -1;
    int32_t best_slack = -1;
    for (size_t k = 0; k < existing.size(); ++k) {
      const int32_t load = existing[k].kept + static_cast<int32_t>(on[k].size()) + 1;
      int32_t least = room_of(existing[k].offers, card);
      for (const int32_t other : on[k]) least = std::min(least, room_of(existing[k].offers, other));
      if (least - load > best_slack) {
        best_slack = least - load;
        best = static_cast<int32_t>(k);
      }
    }
    if (best >= 0) on[static_cast<size_t>(best)].push_back(card);
    placed.push_back({card, best});
  }
  std::sort(placed.begin(), placed.end());
  for (const auto& [card, k] : placed) fit.push_back(k);
  return fit;
}

}  // namespace

int32_t room_at_rate(float offer, float rate, int32_t most) {
  // The division and the comparison are the report's, so a card planned at this load reads the
  // rate there; offer / n only falls as n grows.
  const auto gets_rate = [offer, rate](int32_t n) {
    const float share = offer / static_cast<float>(n);
    return share > 0.0f && share >= rate;
  };
  if (most < 1 || !gets_rate(1)) return 0;
  if (gets_rate(most)) return most;
  int32_t low = 1;  // gets the rate
  int32_t high = most;  // does not
  while (high - low > 1) {
    const int32_t middle = low + (high - low) / 2;
    (gets_rate(middle) ? low : high) = middle;
  }
  return low;
}

CapacityProblem build_capacity_problem(const Network& network, const PlacementRequest& request, ProgressPart progress) {
  CapacityProblem problem;
  std::vector<int32_t> of_protocol;
  std::vector<int32_t> position(network.cards().size(), -1);
  for (size_t n = 0; n < network.cards().size(); ++n) {
    if (network.cards()[n].protocol != request.protocol) continue;
    position[n] = static_cast<int32_t>(of_protocol.size());
    of_protocol.push_back(static_cast<int32_t>(n));
  }
  problem.cards_of_protocol = static_cast<int32_t>(of_protocol.size());
  const auto count = static_cast<int32_t>(of_protocol.size());

  std::vector<Cell> cells;
  std::vector<std::vector<Offer>> cell_offers;
  std::vector<bool> cell_serves(of_protocol.size(), false);
  const std::vector<Cell> building = building_cells();
  for (size_t k = 0; k < building.size() && !progress.cancelled(); ++k) {
    progress.at(static_cast<double>(k) / static_cast<double>(building.size()));
    const Cell& cell = building[k];
    std::vector<Offer> offers = offers_of(access_point_at(cell, request), network, of_protocol, request.rate, count);
    if (offers.empty()) continue;
    for (const Offer& offer : offers) cell_serves[static_cast<size_t>(offer.card)] = true;
    cells.push_back(cell);
    cell_offers.push_back(std::move(offers));
  }

  std::vector<Existing> existing;
  for (const AccessPoint& ap : network.access_points()) {
    // The protocol first: an access point of another protocol is never evaluated.
    if (ap.protocol != request.protocol) continue;
    const int32_t most = count + static_cast<int32_t>(ap.connected_cards.size());
    std::vector<Offer> offers = offers_of(unloaded(ap), network, of_protocol, request.rate, most);
    if (!offers.empty()) existing.push_back({ap.ssid, std::move(offers), 0});
  }

  // Planned: what some cell or existing access point offers the rate alone. An existing access
  // point keeps its unplanned cards, which may leave no room for a card only it serves; such a
  // card is dropped, stays where it is and adds to the load, so the fit runs again until no card
  // drops.
  std::vector<bool> planned(of_protocol.size(), false);
  for (size_t p = 0; p < of_protocol.size(); ++p) planned[p] = cell_serves[p];
  for (const Existing& ap : existing)
    for (const Offer& offer : ap.offers) planned[static_cast<size_t>(offer.card)] = true;
  std::vector<int32_t> fit;
  std::vector<int32_t> only;
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (Existing& ap : existing) {
      ap.kept = 0;
      for (const int32_t n : network.access_points()[static_cast<size_t>(ap.ssid)].connected_cards) {
        const int32_t p = position[static_cast<size_t>(n)];
        ap.kept += p >= 0 && planned[static_cast<size_t>(p)] ? 0 : 1;
      }
    }
    only.clear();
    for (size_t p = 0; p < of_protocol.size(); ++p)
      if (planned[p] && !cell_serves[p]) only.push_back(static_cast<int32_t>(p));
    fit = fit_existing_only(existing, only);
    for (size_t i = 0; i < only.size(); ++i) {
      if (fit[i] >= 0) continue;
      planned[static_cast<size_t>(only[i])] = false;
      dropped = true;
    }
  }

  std::vector<int32_t> planned_position(of_protocol.size(), -1);
  for (size_t p = 0; p < of_protocol.size(); ++p) {
    const int32_t n = of_protocol[p];
    if (planned[p]) {
      planned_position[p] = static_cast<int32_t>(problem.cards.size());
      problem.cards.push_back(n);
      continue;
    }
    problem.unservable.push_back(n);
    if (network.cards()[static_cast<size_t>(n)].connected_ap == -1) problem.kept_unconnected.push_back(n);
  }
  const auto planned_count = static_cast<int32_t>(problem.cards.size());
  const auto reach_of = [&](const std::vector<Offer>& offers, int32_t kept) {
    std::vector<SiteReach> reach;
    for (const Offer& offer : offers) {
      const int32_t q = planned_position[static_cast<size_t>(offer.card)];
      if (q >= 0 && offer.room > kept) reach.push_back({q, std::min(offer.room - kept, planned_count), offer.offer});
    }
    return reach;
  };

  std::vector<int32_t> site_of_existing(existing.size(), -1);
  for (size_t k = 0; k < existing.size(); ++k) {
    std::vector<SiteReach> reach = reach_of(existing[k].offers, existing[k].kept);
    if (reach.empty()) continue;
    const AccessPoint& ap = network.access_points()[static_cast<size_t>(existing[k].ssid)];
    site_of_existing[k] = static_cast<int32_t>(problem.sites.size());
    problem.sites.push_back({ap.cell, existing[k].ssid, std::move(reach)});
  }
  problem.existing_sites = problem.sites.size();
  for (size_t c = 0; c < cells.size(); ++c) {
    std::vector<SiteReach> reach = reach_of(cell_offers[c], 0);
    if (!reach.empty()) problem.sites.push_back({cells[c], -1, std::move(reach)});
  }

  problem.existing_fit.assign(problem.cards.size(), -1);
  for (size_t i = 0; i < only.size(); ++i) {
    const int32_t q = planned_position[static_cast<size_t>(only[i])];
    if (q >= 0) problem.existing_fit[static_cast<size_t>(q)] = site_of_existing[static_cast<size_t>(fit[i])];
  }
  return problem;
}
