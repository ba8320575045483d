// The greedy capacity plan with its bookkeeping: which access point each card is on, the access
// points at each site, and the undo of a failed attempt to improve the plan. Depends on
// placement/capacity_plan.
#include "placement/capacity_greedy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace {

class Planner {
 public:
  explicit Planner(const CapacityProblem& problem)
      : problem_(problem),
        rooms_(problem),
        ap_of_(problem.cards.size(), -1),
        aps_at_site_(problem.sites.size()),
        waiting_(problem.cards.size()),
        carried_(problem.sites.size(), 0),
        marked_(problem.sites.size(), false),
        most_room_(problem.cards.size(), 0) {
    for (size_t card = 0; card < problem.cards.size(); ++card)
      for (const RoomTable::Entry& entry : rooms_.sites_of(static_cast<int32_t>(card)))
        if (problem.is_cell(static_cast<size_t>(entry.site))) most_room_[card] = std::max(most_room_[card], entry.room);
  }

  void place_existing() {
    for (size_t card = 0; card < problem_.cards.size(); ++card) {
      const int32_t site = problem_.existing_fit[card];
      if (site >= 0) join(ap_at_existing(site), static_cast<int32_t>(card));
    }
    for (size_t site = 0; site < problem_.existing_sites; ++site) fill_existing(static_cast<int32_t>(site));
  }

  // New access points for the waiting cards, the cell that can carry the most of them first.
  void place_waiting() {
    std::vector<int32_t> cells;  // the cells that reach a waiting card, ascending
    for (size_t card = 0; card < problem_.cards.size(); ++card) {
      if (ap_of_[card] != -1) continue;
      for (const RoomTable::Entry& entry : rooms_.sites_of(static_cast<int32_t>(card))) {
        if (!problem_.is_cell(static_cast<size_t>(entry.site)) || marked_[static_cast<size_t>(entry.site)]) continue;
        marked_[static_cast<size_t>(entry.site)] = true;
        cells.push_back(entry.site);
      }
    }
    std::sort(cells.begin(), cells.end());
    for (const int32_t cell : cells) {
      marked_[static_cast<size_t>(cell)] = false;
      carried_[static_cast<size_t>(cell)] = most_carried(cell);
    }
    while (waiting_ > 0 && !cells.empty()) {
      // Strict: the earlier cell keeps a tie.
      int32_t best = cells.front();
      for (const int32_t cell : cells)
        if (carried_[static_cast<size_t>(cell)] > carried_[static_cast<size_t>(best)]) best = cell;
      const int32_t carried = carried_[static_cast<size_t>(best)];
      if (carried == 0) break;  // only a malformed problem: never loop on it

      const int32_t ap = open(best);
      for (const int32_t card : most_room_waiting(best, carried, carried)) {
        join(ap, card);
        for (const RoomTable::Entry& entry : rooms_.sites_of(card)) marked_[static_cast<size_t>(entry.site)] = true;
      }
      for (const int32_t cell : cells) {
        if (!marked_[static_cast<size_t>(cell)]) continue;
        carried_[static_cast<size_t>(cell)] = most_carried(cell);
      }
      for (const int32_t cell : cells) marked_[static_cast<size_t>(cell)] = false;
      for (size_t s = 0; s < problem_.existing_sites; ++s) marked_[s] = false;
    }
    for (const int32_t cell : cells) carried_[static_cast<size_t>(cell)] = 0;
  }

  // Until a pass changes nothing: each new access point, the least loaded first, emptied into the
  // others; then each pair of neighbouring new ones planned again, kept when fewer come of it.
  void improve() {
    for (bool improved = true; improved;) {
      improved = false;
      for (const int32_t ap : by_load()) improved = try_to_empty(ap) || improved;
      for (size_t a = 0; a < aps_.size(); ++a) {
        if (!is_live_new(static_cast<int32_t>(a))) continue;
        for (const int32_t b : neighbours(static_cast<int32_t>(a))) {
          if (b < static_cast<int32_t>(a) || !is_live_new(b)) continue;
          if (try_to_replan({static_cast<int32_t>(a), b})) {
            improved = true;
            break;
          }
        }
      }
    }
  }

  CapacityPlan plan() && {
    CapacityPlan plan;
    plan.access_points = std::move(aps_);
    put_in_order(problem_, plan);
    return plan;
  }

 private:
  struct Move {
    int32_t card;
    int32_t from;
    int32_t to;
    int32_t site_before;  // of `to`
  };

  struct Snapshot {
    std::vector<PlannedAccessPoint> aps;
    std::vector<int32_t> ap_of;
    std::vector<std::vector<int32_t>> aps_at_site;
    size_t waiting;
  };

  bool is_new(int32_t ap) const { return problem_.is_cell(static_cast<size_t>(aps_[static_cast<size_t>(ap)].site)); }
  bool is_live_new(int32_t ap) const { return !aps_[static_cast<size_t>(ap)].cards.empty() && is_new(ap); }

  // The live new access points, the least loaded first; among equals the later, as greedy's late
  // picks serve stragglers.
  std::vector<int32_t> by_load() const {
    std::vector<int32_t> order;
    for (size_t ap = 0; ap < aps_.size(); ++ap)
      if (is_live_new(static_cast<int32_t>(ap))) order.push_back(static_cast<int32_t>(ap));
    std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
      const size_t load_a = aps_[static_cast<size_t>(a)].cards.size();
      const size_t load_b = aps_[static_cast<size_t>(b)].cards.size();
      return load_a != load_b ? load_a < load_b : a > b;
    });
    return order;
  }

  int32_t open(int32_t site) {
    aps_.push_back({site, {}});
    const auto ap = static_cast<int32_t>(aps_.size() - 1);
    aps_at_site_[static_cast<size_t>(site)].push_back(ap);
    return ap;
  }

  // An access point left without cards stands nowhere any more.
  void close(int32_t ap) {
    std::vector<int32_t>& there = aps_at_site_[static_cast<size_t>(aps_[static_cast<size_t>(ap)].site)];
    there.erase(std::find(there.begin(), there.end(), ap));
  }

  int32_t ap_at_existing(int32_t site) {
    const std::vector<int32_t>& there = aps_at_site_[static_cast<size_t>(site)];
    return there.empty() ? open(site) : there.front();
  }

  void join(int32_t ap, int32_t card) {
    if (ap_of_[static_cast<size_t>(card)] == -1) --waiting_;
    aps_[static_cast<size_t>(ap)].cards.push_back(card);
    ap_of_[static_cast<size_t>(card)] = ap;
  }

  void leave(int32_t card) {
    std::vector<int32_t>& cards = aps_[static_cast<size_t>(ap_of_[static_cast<size_t>(card)])].cards;
    cards.erase(std::find(cards.begin(), cards.end(), card));
    ap_of_[static_cast<size_t>(card)] = -1;
    ++waiting_;
  }

  void move_site(int32_t ap, int32_t site) {
    PlannedAccessPoint& planned = aps_[static_cast<size_t>(ap)];
    if (planned.site == site) return;
    std::vector<int32_t>& from = aps_at_site_[static_cast<size_t>(planned.site)];
    from.erase(std::find(from.begin(), from.end(), ap));
    aps_at_site_[static_cast<size_t>(site)].push_back(ap);
    planned.site = site;
  }

  // The least room at `site` of the access point's cards and `extra` (-1 for none), stopping early
  // once it falls below `load`.
  int32_t least_room(int32_t ap, int32_t site, int32_t extra, int32_t load) const {
    int32_t least = extra >= 0 ? rooms_.room(site, extra) : INT32_MAX;
    for (const int32_t card : aps_[static_cast<size_t>(ap)].cards) {
      if (least < load) break;
      least = std::min(least, rooms_.room(site, card));
    }
    return least;
  }

  // The largest n such that n waiting cards have room n or more at the site.
  int32_t most_carried(int32_t site) {
    scratch_.clear();
    for (const SiteReach& reach : problem_.sites[static_cast<size_t>(site)].reach)
      if (ap_of_[static_cast<size_t>(reach.card)] == -1) scratch_.push_back(reach.room);
    std::sort(scratch_.begin(), scratch_.end(), std::greater<>());
    int32_t n = 0;
    while (static_cast<size_t>(n) < scratch_.size() && scratch_[static_cast<size_t>(n)] >= n + 1) ++n;
    return n;
  }

  // Up to `count` waiting cards of room `at_least` or more at the site, the most room first.
  std::vector<int32_t> most_room_waiting(int32_t site, int32_t at_least, int32_t count) const {
    std::vector<std::pair<int32_t, int32_t>> eligible;  // (-room, card)
    for (const SiteReach& reach : problem_.sites[static_cast<size_t>(site)].reach)
      if (ap_of_[static_cast<size_t>(reach.card)] == -1 && reach.room >= at_least)
        eligible.push_back({-reach.room, reach.card});
    std::sort(eligible.begin(), eligible.end());
    std::vector<int32_t> cards;
    for (size_t i = 0; i < eligible.size() && cards.size() < static_cast<size_t>(count); ++i)
      cards.push_back(eligible[i].second);
    return cards;
  }

  void fill_existing(int32_t site) {
    const int32_t ap = ap_at_existing(site);
    auto load = static_cast<int32_t>(aps_[static_cast<size_t>(ap)].cards.size());
    int32_t least = least_room(ap, site, -1, 0);
    for (const int32_t card : most_room_waiting(site, load + 1, static_cast<int32_t>(problem_.cards.size()))) {
      const int32_t room = rooms_.room(site, card);
      if (std::min(least, room) < load + 1) break;
      join(ap, card);
      least = std::min(least, room);
      ++load;
    }
    if (aps_[static_cast<size_t>(ap)].cards.empty()) close(ap);
  }

  // Where card `card` can join access point `ap`: the site to put it at and the room left to
  // spare, or site -1. An existing one stays where it is; a new one may move to any cell that
  // reaches the card, the most room to spare first, its own cell among equals, then the earlier.
  std::pair<int32_t, int32_t> place_to_join(int32_t ap, int32_t card) const {
    const PlannedAccessPoint& planned = aps_[static_cast<size_t>(ap)];
    const auto load = static_cast<int32_t>(planned.cards.size()) + 1;
    if (!is_new(ap)) {
      const int32_t least = least_room(ap, planned.site, card, load);
      return least >= load ? std::pair{planned.site, least - load} : std::pair{-1, -1};
    }
    // No cell can do when one of the cards has nowhere room for the load.
    if (most_room_[static_cast<size_t>(card)] < load) return {-1, -1};
    for (const int32_t member : planned.cards)
      if (most_room_[static_cast<size_t>(member)] < load) return {-1, -1};
    std::pair<int32_t, int32_t> best{-1, -1};
    for (const RoomTable::Entry& entry : rooms_.sites_of(card)) {
      if (!problem_.is_cell(static_cast<size_t>(entry.site)) || entry.room < load) continue;
      const int32_t least = least_room(ap, entry.site, card, load);
      if (least < load) continue;
      const int32_t spare = least - load;
      if (spare > best.second || (spare == best.second && entry.site == planned.site)) best = {entry.site, spare};
    }
    return best;
  }

  // The live access points standing where the card is reached, each once, but `excluded`.
  std::vector<int32_t> standing_near(int32_t card, int32_t excluded) const {
    std::vector<int32_t> near;
    for (const RoomTable::Entry& entry : rooms_.sites_of(card))
      for (const int32_t ap : aps_at_site_[static_cast<size_t>(entry.site)])
        if (ap != excluded) near.push_back(ap);
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
  }

  // The new access points near any card of `ap`, ascending.
  std::vector<int32_t> neighbours(int32_t ap) const {
    std::vector<int32_t> near;
    for (const int32_t card : aps_[static_cast<size_t>(ap)].cards)
      for (const int32_t other : standing_near(card, ap))
        if (is_new(other)) near.push_back(other);
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
  }

  // Moves the card (on an access point or waiting) to the access point near it that keeps the
  // most room to spare, but `excluded`; false when none can take it.
  bool join_elsewhere(int32_t card, int32_t excluded, std::vector<Move>& moves) {
    int32_t to = -1;
    std::pair<int32_t, int32_t> where{-1, -1};
    for (const int32_t ap : standing_near(card, excluded)) {
      const std::pair<int32_t, int32_t> place = place_to_join(ap, card);
      if (place.first >= 0 && place.second > where.second) {
        to = ap;
        where = place;
      }
    }
    if (to < 0) return false;
    moves.push_back({card, ap_of_[static_cast<size_t>(card)], to, aps_[static_cast<size_t>(to)].site});
    if (ap_of_[static_cast<size_t>(card)] != -1) leave(card);
    join(to, card);
    move_site(to, where.first);
    return true;
  }

  // As join_elsewhere, but the card may take the place of one card of an access point near it when
  // that card can join another one (neither the first nor `excluded`).
  bool join_by_ejecting(int32_t card, int32_t excluded, std::vector<Move>& moves) {
    for (const int32_t host : standing_near(card, excluded)) {
      const std::vector<int32_t> hosted = aps_[static_cast<size_t>(host)].cards;
      for (const int32_t ejected : hosted) {
        leave(ejected);
        const std::pair<int32_t, int32_t> place = place_to_join(host, card);
        if (place.first >= 0) {
          const size_t undo_to = moves.size();
          moves.push_back({card, ap_of_[static_cast<size_t>(card)], host, aps_[static_cast<size_t>(host)].site});
          if (ap_of_[static_cast<size_t>(card)] != -1) leave(card);
          join(host, card);
          move_site(host, place.first);
          // Back on the first it would be the set just refused, so only another one takes it.
          if (join_elsewhere(ejected, excluded, moves)) {
            moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(undo_to), Move{ejected, host, -1, -1});
            return true;
          }
          undo(moves, undo_to);
        }
        join(host, ejected);
      }
    }
    return false;
  }

  // Undoes the moves from `first` on, the last first.
  void undo(std::vector<Move>& moves, size_t first) {
    while (moves.size() > first) {
      const Move move = moves.back();
      moves.pop_back();
      if (ap_of_[static_cast<size_t>(move.card)] != -1) leave(move.card);
      if (move.from != -1) join(move.from, move.card);
      if (move.to != -1) move_site(move.to, move.site_before);
    }
  }

  bool try_to_empty(int32_t emptied) {
    if (aps_[static_cast<size_t>(emptied)].cards.empty()) return false;
    std::vector<Move> moves;
    const std::vector<int32_t> cards = aps_[static_cast<size_t>(emptied)].cards;
    for (const int32_t card : cards) {
      if (join_elsewhere(card, emptied, moves) || join_by_ejecting(card, emptied, moves)) continue;
      undo(moves, 0);
      return false;
    }
    close(emptied);
    return true;
  }

  // The cards of `replanned` freed, put on the other access points where they fit (the cards with
  // the fewest sites first), the rest on new access points by the greedy rule; kept when that
  // takes fewer new access points than it freed.
  bool try_to_replan(const std::vector<int32_t>& replanned) {
    const Snapshot before{aps_, ap_of_, aps_at_site_, waiting_};
    const size_t first_opened = aps_.size();
    std::vector<int32_t> freed;
    for (const int32_t ap : replanned) {
      const std::vector<int32_t> cards = aps_[static_cast<size_t>(ap)].cards;
      for (const int32_t card : cards) {
        leave(card);
        freed.push_back(card);
      }
      close(ap);
    }
    std::stable_sort(freed.begin(), freed.end(), [&](int32_t a, int32_t b) {
      return rooms_.sites_of(a).size() < rooms_.sites_of(b).size();
    });
    std::vector<Move> moves;
    for (const int32_t card : freed) join_elsewhere(card, -1, moves);
    place_waiting();
    size_t opened = 0;
    for (size_t ap = first_opened; ap < aps_.size(); ++ap) {
      if (try_to_empty(static_cast<int32_t>(ap))) continue;
      opened += aps_[ap].cards.empty() ? 0 : 1;
    }
    if (waiting_ == 0 && opened < replanned.size()) return true;
    aps_ = before.aps;
    ap_of_ = before.ap_of;
    aps_at_site_ = before.aps_at_site;
    waiting_ = before.waiting;
    return false;
  }

  const CapacityProblem& problem_;
  RoomTable rooms_;
  std::vector<PlannedAccessPoint> aps_;  // an access point emptied keeps its index, without cards
  std::vector<int32_t> ap_of_;           // index in aps_, -1 while waiting
  std::vector<std::vector<int32_t>> aps_at_site_;
  size_t waiting_;
  std::vector<int32_t> carried_;  // place_waiting's counts, 0 outside it
  std::vector<bool> marked_;      // all false outside place_waiting
  std::vector<int32_t> most_room_;  // per card, its most room at any cell
  std::vector<int32_t> scratch_;
};

}  // namespace

CapacityPlan greedy_capacity_plan(const CapacityProblem& problem, ProgressPart progress) {
  Planner planner(problem);
  planner.place_existing();
  progress.at(0.1);
  if (!progress.cancelled()) planner.place_waiting();
  progress.at(0.6);
  if (!progress.cancelled()) planner.improve();
  progress.at(0.9);
  CapacityPlan plan = std::move(planner).plan();

  move_to_most_room(problem, plan);
  return plan;
}
