// A capacity plan: the access points that serve the planned cards, existing and new, each with its
// cards; the rooms looked up by site and card; and the check that a plan holds. Depends on
// placement/capacity_problem.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "placement/capacity_problem.h"

struct PlannedAccessPoint {
  int32_t site = 0;            // index in the problem's sites
  std::vector<int32_t> cards;  // positions in the problem's cards, ascending; never empty
  bool operator==(const PlannedAccessPoint&) const = default;
};

struct CapacityPlan {
  // Existing access points first, at most one per site, ascending site; then the new ones in
  // the order they are to be added.
  std::vector<PlannedAccessPoint> access_points;
  size_t new_access_points(const CapacityProblem& problem) const;
};

// The room of every site for every card it reaches, by card: a card's sites in ascending order.
// Lookups by (site, card) go to a full table while it stays small (the solvers ask millions of
// them), else to the card's list.
class RoomTable {
 public:
  struct Entry {
    int32_t site = 0;
    int32_t room = 0;
  };
  // The full table's most entries (16 MB); a plan of more cards looks rooms up in the lists.
  static constexpr size_t kMostTableEntries = size_t{1} << 23;

  explicit RoomTable(const CapacityProblem& problem);
  // 0 where the site does not reach the card.
  int32_t room(int32_t site, int32_t card) const {
    if (!table_.empty()) return table_[static_cast<size_t>(site) * cards_ + static_cast<size_t>(card)];
    return listed_room(site, card);
  }
  const std::vector<Entry>& sites_of(int32_t card) const { return by_card_[static_cast<size_t>(card)]; }

 private:
  int32_t listed_room(int32_t site, int32_t card) const;

  std::vector<std::vector<Entry>> by_card_;
  size_t cards_ = 0;
  std::vector<uint16_t> table_;  // [site][card]; empty when too large or a room does not fit
};

// Every planned card on exactly one access point, each access point's load within the room of
// every card on it, an existing site used once at most, cards ascending, none empty.
bool plan_holds(const CapacityProblem& problem, const CapacityPlan& plan);

// Existing access points first by site, then the new ones in their given order; each one's cards
// ascending. Empty access points go.
void put_in_order(const CapacityProblem& problem, CapacityPlan& plan);

// Every new access point moved to the cell that leaves its cards the most room to spare, then the
// greatest least offer (a card alone goes to its own cell), then the earlier cell; so a plan leaves
// margin where it can. A plan that holds still holds.
void move_to_most_room(const CapacityProblem& problem, CapacityPlan& plan);
