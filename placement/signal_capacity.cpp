// The plan by signal and air time: each placed access point's links kept per card, so a card that
// loses its access point looks only for its next strongest, and one placed finds only the cards
// that hear it best. Depends on core/link_model, core/link_table and placement/cover_problem.
#include "placement/signal_capacity.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/airtime.h"
#include "core/link_model.h"
#include "core/link_table.h"
#include "placement/cover_problem.h"  // access_point_at
#include "placement/placement_grid.h"

SignalPlan::SignalPlan(const Network& network, const PlacementRequest& request)
    : network_(&network), request_(request) {
  for (size_t n = 0; n < network.cards().size(); ++n)
    if (network.cards()[n].protocol == request.protocol) cards_.push_back(static_cast<int32_t>(n));
  for (const AccessPoint& ap : network.access_points()) {
    if (ap.protocol != request.protocol) continue;
    existing_.push_back(ap.ssid);
    // As the association hears it: from the access point's own table.
    const LinkTable& table = network.link_tables()[static_cast<size_t>(ap.ssid)];
    std::vector<HeardLink> links;
    links.reserve(cards_.size());
    for (const int32_t n : cards_) {
      const LinkTable::Heard heard = table.heard(ap, LinkTable::Spot(network.cards()[static_cast<size_t>(n)]));
      links.push_back({heard.rssi_dbm, heard.airtime_units});
    }
    links_.push_back(std::move(links));
  }
  units_.assign(links_.size(), 0);
  site_of_.assign(cards_.size(), -1);
  for (size_t c = 0; c < cards_.size(); ++c) {
    site_of_[c] = strongest(c);
    if (site_of_[c] >= 0) units_[static_cast<size_t>(site_of_[c])] += links_[static_cast<size_t>(site_of_[c])][c].units;
  }
}

std::vector<HeardLink> SignalPlan::links_from(const Cell& cell) const {
  const AccessPoint ap = access_point_at(cell, request_);
  std::vector<HeardLink> links;
  links.reserve(cards_.size());
  for (const int32_t n : cards_) {
    const IndoorLink link = link_signal(ap, network_->cards()[static_cast<size_t>(n)], network_->environment());
    const uint64_t units = airtime_units(link.alone_mbps);
    links.push_back({units > 0 ? link.rssi_dbm.value_or(-std::numeric_limits<double>::infinity())
                               : -std::numeric_limits<double>::infinity(),
                     units});
  }
  return links;
}

int32_t SignalPlan::strongest(size_t card) const {
  // replaces_choice's rule: a link, and strictly stronger, so the lower site keeps a tie.
  int32_t best = -1;
  double best_rssi = -std::numeric_limits<double>::infinity();
  for (size_t s = 0; s < links_.size(); ++s) {
    const HeardLink& link = links_[s][card];
    if (link.units > 0 && link.rssi_dbm > best_rssi) {
      best = static_cast<int32_t>(s);
      best_rssi = link.rssi_dbm;
    }
  }
  return best;
}

void SignalPlan::place(const Cell& cell) { insert(placed_.size(), cell, links_from(cell)); }

void SignalPlan::insert(size_t placed, const Cell& cell, std::vector<HeardLink> links) {
  const auto site = static_cast<int32_t>(existing_.size() + placed);
  placed_.insert(placed_.begin() + static_cast<std::ptrdiff_t>(placed), cell);
  links_.insert(links_.begin() + site, std::move(links));
  units_.insert(units_.begin() + site, 0);
  const std::vector<HeardLink>& heard = links_[static_cast<size_t>(site)];
  for (size_t c = 0; c < cards_.size(); ++c) {
    int32_t& now = site_of_[c];
    if (now >= site) ++now;
    const HeardLink& link = heard[c];
    if (link.units == 0) continue;
    if (now >= 0) {
      // The lower site keeps a tie.
      const double rssi = links_[static_cast<size_t>(now)][c].rssi_dbm;
      if (now < site ? !(link.rssi_dbm > rssi) : link.rssi_dbm < rssi) continue;
      units_[static_cast<size_t>(now)] -= links_[static_cast<size_t>(now)][c].units;
    }
    now = site;
    units_[static_cast<size_t>(site)] += link.units;
  }
}

std::vector<HeardLink> SignalPlan::remove(size_t placed) {
  const auto site = static_cast<int32_t>(existing_.size() + placed);
  std::vector<HeardLink> links = std::move(links_[static_cast<size_t>(site)]);
  placed_.erase(placed_.begin() + static_cast<std::ptrdiff_t>(placed));
  links_.erase(links_.begin() + site);
  units_.erase(units_.begin() + site);
  for (size_t c = 0; c < cards_.size(); ++c) {
    if (site_of_[c] != site) {
      if (site_of_[c] > site) --site_of_[c];
      continue;
    }
    site_of_[c] = strongest(c);
    if (site_of_[c] >= 0) units_[static_cast<size_t>(site_of_[c])] += links_[static_cast<size_t>(site_of_[c])][c].units;
  }
  return links;
}

float SignalPlan::capacity_of(size_t card) const {
  const int32_t site = site_of_[card];
  return site < 0 ? 0.0f : airtime_share(units_[static_cast<size_t>(site)]);
}

bool SignalPlan::gets_rate(size_t card) const {
  // The report's comparison, over the sum it keeps with the access point.
  const float capacity = capacity_of(card);
  return capacity > 0.0f && capacity >= request_.rate;
}

SignalCapacityPlan connections_of(const SignalPlan& plan, int32_t first_ssid) {
  SignalCapacityPlan result;
  result.placed = plan.placed();
  result.cards_of_protocol = static_cast<int32_t>(plan.card_count());
  for (size_t c = 0; c < plan.card_count(); ++c) {
    const int32_t site = plan.site_of(c);
    const bool on_existing = site >= 0 && static_cast<size_t>(site) < plan.existing_count();
    int32_t ssid = -1;
    if (on_existing) ssid = plan.existing_ssid(static_cast<size_t>(site));
    if (site >= 0 && !on_existing) ssid = first_ssid + site - static_cast<int32_t>(plan.existing_count());
    if (!plan.gets_rate(c)) {
      result.others.push_back({plan.card_number(c), ssid});
      continue;
    }
    result.connections.push_back({plan.card_number(c), ssid});
    result.on_existing += on_existing ? 1 : 0;
  }
  return result;
}

namespace {

// The cell each card hears strongest from a new access point, the earlier cell on a tie; the
// cells without a card's choice are not kept.
std::vector<Cell> strongest_cells(const SignalPlan& plan, ProgressPart progress) {
  const std::vector<Cell> building = building_cells();
  std::vector<int32_t> best(plan.card_count(), -1);
  std::vector<double> best_rssi(plan.card_count(), -std::numeric_limits<double>::infinity());
  for (size_t k = 0; k < building.size() && !progress.cancelled(); ++k) {
    progress.at(static_cast<double>(k) / static_cast<double>(building.size()));
    const std::vector<HeardLink> links = plan.links_from(building[k]);
    for (size_t c = 0; c < links.size(); ++c) {
      if (links[c].units == 0 || !(links[c].rssi_dbm > best_rssi[c])) continue;
      best[c] = static_cast<int32_t>(k);
      best_rssi[c] = links[c].rssi_dbm;
    }
  }
  std::sort(best.begin(), best.end());
  best.erase(std::unique(best.begin(), best.end()), best.end());
  std::vector<Cell> cells;
  for (const int32_t k : best)
    if (k >= 0) cells.push_back(building[static_cast<size_t>(k)]);
  return cells;
}

}  // namespace

SignalCapacityPlan plan_signal_capacity(const Network& network, const PlacementRequest& request, ProgressPart progress) {
  SignalPlan plan(network, request);
  const int32_t first_ssid = static_cast<int32_t>(network.access_points().size());
  for (const Cell& cell : strongest_cells(plan, progress.part(0.0, 0.5))) plan.place(cell);
  if (progress.cancelled()) return connections_of(plan, first_ssid);

  std::vector<size_t> kept;  // the cards that get the rate with every cell placed
  for (size_t c = 0; c < plan.card_count(); ++c)
    if (plan.gets_rate(c)) kept.push_back(c);
  const auto all_kept = [&] {
    return std::all_of(kept.begin(), kept.end(), [&](size_t c) { return plan.gets_rate(c); });
  };

  for (int pass = 1; !progress.cancelled(); ++pass) {
    // The placed access points by the kept cards they carry, the fewest first, the later among equals.
    std::vector<std::pair<int32_t, int32_t>> order;  // (kept cards, -placed)
    std::vector<int32_t> carried(plan.placed().size(), 0);
    for (const size_t c : kept) {
      const int32_t site = plan.site_of(c) - static_cast<int32_t>(plan.existing_count());
      if (site >= 0) ++carried[static_cast<size_t>(site)];
    }
    for (size_t k = 0; k < carried.size(); ++k) order.push_back({carried[k], -static_cast<int32_t>(k)});
    std::sort(order.begin(), order.end());
    // Taking one away renumbers those after it: the first that can go goes, and the pass begins again.
    bool removed = false;
    for (const auto& [count, minus_k] : order) {
      const auto k = static_cast<size_t>(-minus_k);
      const Cell cell = plan.placed()[k];
      std::vector<HeardLink> links = plan.remove(k);
      if (all_kept()) {
        removed = true;
        break;
      }
      plan.insert(k, cell, std::move(links));
    }
    progress.part(0.5, 1.0).at(1.0 - std::ldexp(1.0, -pass));
    if (!removed) break;
  }
  return connections_of(plan, first_ssid);
}
