// Plans' bookkeeping: the room lookup, the check, the order. Depends on placement/capacity_problem.
#include "placement/capacity_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Turns the sites' reach lists into room lookups by site and card, then uses them to check a plan
// and to settle where its new access points stand. A lookup gives the same room whether it comes
// from the dense table or from a card's list. The check demands sorted, non-empty card lists,
// which the ordering step establishes. The final relocation changes only sites, so loads and card
// order survive it.
size_t CapacityPlan::new_access_points(const CapacityProblem& problem) const {
  size_t count = 0;
  for (const PlannedAccessPoint& ap : access_points) count += problem.is_cell(static_cast<size_t>(ap.site)) ? 1 : 0;
  return count;
}

RoomTable::RoomTable(const CapacityProblem& problem) : by_card_(problem.cards.size()), cards_(problem.cards.size()) {
  // Visiting sites by ascending index leaves each card's list sorted by site, which the binary
  // search in listed_room needs.
  for (size_t s = 0; s < problem.sites.size(); ++s)
    for (const SiteReach& reach : problem.sites[s].reach)
      by_card_[static_cast<size_t>(reach.card)].push_back({static_cast<int32_t>(s), reach.room});
  // Rooms never pass the number of cards, so 16 bits hold them all below 65536 cards.
  const bool fits = cards_ <= UINT16_MAX && problem.sites.size() <= kMostTableEntries / std::max<size_t>(cards_, 1);
  // An empty table_ is what sends room() to the lists. With 1000 cards the quotient is 8388608 /
  // 1000 = 8388, so up to 8388 sites get a table; dividing avoids overflowing a product.
  if (!fits) return;
  // The zero fill makes an unreached pair read as room 0, matching listed_room.
  table_.assign(problem.sites.size() * cards_, 0);
  for (size_t s = 0; s < problem.sites.size(); ++s)
    for (const SiteReach& reach : problem.sites[s].reach)
      table_[s * cards_ + static_cast<size_t>(reach.card)] = static_cast<uint16_t>(reach.room);
}

int32_t RoomTable::listed_room(int32_t site, int32_t card) const {
  const std::vector<Entry>& entries = by_card_[static_cast<size_t>(card)];
  const auto at = std::lower_bound(entries.begin(), entries.end(), site,
                                   [](const Entry& entry, int32_t s) { return entry.site < s; });
  return at != entries.end() && at->site == site ? at->room : 0;
}

bool plan_holds(const CapacityProblem& problem, const CapacityPlan& plan) {
  const RoomTable rooms(problem);
  std::vector<int32_t> times(problem.cards.size(), 0);
  std::vector<bool> existing_used(problem.existing_sites, false);
  for (const PlannedAccessPoint& ap : plan.access_points) {
    if (ap.site < 0 || static_cast<size_t>(ap.site) >= problem.sites.size() || ap.cards.empty()) return false;
    // Only existing sites are limited to one access point; several new ones may share a cell.
    if (!problem.is_cell(static_cast<size_t>(ap.site))) {
      if (existing_used[static_cast<size_t>(ap.site)]) return false;
      existing_used[static_cast<size_t>(ap.site)] = true;
    }
    // Equal neighbours pass this test, but a repeated card then counts twice and fails the final
    // tally.
    if (!std::is_sorted(ap.cards.begin(), ap.cards.end())) return false;
    const auto load = static_cast<int32_t>(ap.cards.size());
    for (const int32_t card : ap.cards) {
      if (card < 0 || static_cast<size_t>(card) >= problem.cards.size()) return false;
      if (rooms.room(ap.site, card) < load) return false;
      ++times[static_cast<size_t>(card)];
    }
  }
  return std::all_of(times.begin(), times.end(), [](int32_t t) { return t == 1; });
}

void put_in_order(const CapacityProblem& problem, CapacityPlan& plan) {
  std::vector<PlannedAccessPoint>& aps = plan.access_points;
  aps.erase(std::remove_if(aps.begin(), aps.end(), [](const PlannedAccessPoint& ap) { return ap.cards.empty(); }),
            aps.end());
  for (PlannedAccessPoint& ap : aps) std::sort(ap.cards.begin(), ap.cards.end());
  // Stability matters here: new access points must keep the order they were opened in.
  std::stable_partition(aps.begin(), aps.end(),
                        [&](const PlannedAccessPoint& ap) { return !problem.is_cell(static_cast<size_t>(ap.site)); });
  const auto first_new = std::find_if(aps.begin(), aps.end(), [&](const PlannedAccessPoint& ap) {
    return problem.is_cell(static_cast<size_t>(ap.site));
  });
  // Without new access points first_new is the end, so the whole list is sorted.
  std::sort(aps.begin(), first_new,
            [](const PlannedAccessPoint& a, const PlannedAccessPoint& b) { return a.site < b.site; });
}

void move_to_most_room(const CapacityProblem& problem, CapacityPlan& plan) {
  const RoomTable rooms(problem);
  // Reach entries by (site, card), so a cell's offer is found as its room is.
  const auto reach_at = [&](int32_t site, int32_t card) -> const SiteReach* {
    // The search relies on each site's reach being ascending by card.
    const std::vector<SiteReach>& reach = problem.sites[static_cast<size_t>(site)].reach;
    const auto at = std::lower_bound(reach.begin(), reach.end(), card,
                                     [](const SiteReach& r, int32_t c) { return r.card < c; });
    return at != reach.end() && at->card == card ? &*at : nullptr;
  };
  for (PlannedAccessPoint& ap : plan.access_points) {
    if (!problem.is_cell(static_cast<size_t>(ap.site)) || ap.cards.empty()) continue;
    int32_t best_room = -1;
    float best_offer = 0.0f;
    int32_t best_site = ap.site;
    // A cell that can hold the whole group must reach its first card, so that card's sites are
    // candidates enough.
    for (const RoomTable::Entry& entry : rooms.sites_of(ap.cards.front())) {
      if (!problem.is_cell(static_cast<size_t>(entry.site))) continue;
      int32_t least_room = INT32_MAX;
      float least_offer = INFINITY;
      for (const int32_t card : ap.cards) {
        const SiteReach* reach = reach_at(entry.site, card);
        least_room = std::min(least_room, reach != nullptr ? reach->room : 0);
        least_offer = std::min(least_offer, reach != nullptr ? reach->offer : 0.0f);
        // Stopping here leaves least_offer incomplete, which is harmless because the cell is
        // skipped below.
        if (least_room < static_cast<int32_t>(ap.cards.size())) break;
      }
      if (least_room < static_cast<int32_t>(ap.cards.size())) continue;
      // The load is the same at each cell, so comparing least room compares spare room. For three
      // cards, rooms 5, 4, 7 and rooms 4, 4, 6 both give 4, and the least offer decides; a full
      // tie keeps the earlier cell.
      if (least_room > best_room || (least_room == best_room && least_offer > best_offer)) {
        best_room = least_room;
        best_offer = least_offer;
        best_site = entry.site;
      }
    }
    ap.site = best_site;
  }
}
