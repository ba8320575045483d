// Position moves: a move is judged by the figures of the cards it changes only, since the others
// are the same in both lists of margins; coverage and signal keep, per cell visited, the cards it
// serves, so a cell's links are weighed once. Depends on placement/card_margin.
#include "placement/position_moves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/link_reach.h"  // links_can_reach: the floors a fixed reach skips
#include "placement/card_margin.h"
#include "placement/cover_problem.h"  // access_point_at
#include "placement/placement_grid.h"
#include "placement/signal_capacity.h"

namespace {

// The centre of the floor plan, (8.5, 8.5), in half cells, so distances to it stay whole.
constexpr int32_t kCentreInHalfCells = kPlacementFirstColumn + kPlacementLastColumn;

// The cards whose figure a move changes, ascending card number, with the figure each has after it.
using Changes = std::vector<std::pair<int32_t, double>>;

// Walks two lists of cards ascending together: `visit(card, in_a, in_b)` for each card in either,
// with its entry in each list or null, until it returns false. False when it was stopped.
template <typename Visit>
bool walk_by_card(const Changes& a, const Changes& b, const Visit& visit) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() || j < b.size()) {
    const bool from_a = j == b.size() || (i < a.size() && a[i].first <= b[j].first);
    const bool from_b = i == a.size() || (j < b.size() && b[j].first <= a[i].first);
    const int32_t card = from_a ? a[i].first : b[j].first;
    const double* in_a = from_a ? &a[i++].second : nullptr;
    const double* in_b = from_b ? &b[j++].second : nullptr;
    if (!visit(card, in_a, in_b)) return false;
  }
  return true;
}

// How the margins after move `b` rank against those after move `a`: above (1), equal (0) or below
// (-1); `figures` holds every card's figure now. Two lists of one length sorted ascending differ
// first at the smallest figure they hold a different number of times, and the list holding it
// fewer times has a greater figure there: so only the changed cards are looked at.
int rank_against(const Changes& a, const Changes& b, const std::vector<double>& figures) {
  std::vector<std::pair<double, int>> counts;  // (figure, +1 in b's list, -1 in a's)
  walk_by_card(a, b, [&](int32_t card, const double* in_a, const double* in_b) {
    const double now = figures[static_cast<size_t>(card)];
    const double after_a = in_a != nullptr ? *in_a : now;
    const double after_b = in_b != nullptr ? *in_b : now;
    if (after_a == after_b) return true;
    counts.push_back({after_a, -1});
    counts.push_back({after_b, 1});
    return true;
  });
  std::sort(counts.begin(), counts.end());
  for (size_t k = 0; k < counts.size();) {
    const double figure = counts[k].first;
    int held = 0;
    for (; k < counts.size() && counts[k].first == figure; ++k) held += counts[k].second;
    if (held != 0) return held < 0 ? 1 : -1;
  }
  return 0;
}

// The figure kept for a card: what it has where that meets the target, else none, so a card that
// would lose the target reads as the lowest of all.
double kept_figure(double figure, const PlacementRequest& request) {
  return meets_target(figure, request) ? figure : kNoFigure;
}

// Capacity: a placed access point carries its planned cards wherever it stands, so a move changes
// their figures alone, at that load.
class CapacityMoves {
 public:
  CapacityMoves(const Network& network, const PlacementResult& result)
      : network_(network), request_(result.request), figures_(network.cards().size(), kNoFigure),
        cards_on_(result.placed.size()) {
    for (const PlannedConnection& planned : result.connections) {
      const int32_t placed = planned.ssid - result.first_ssid;
      if (placed >= 0 && static_cast<size_t>(placed) < cards_on_.size())
        cards_on_[static_cast<size_t>(placed)].push_back(planned.card);
    }
    for (size_t k = 0; k < cards_on_.size(); ++k)
      for (const auto& [card, figure] : figures_at(k, result.placed[k])) figures_[static_cast<size_t>(card)] = figure;
  }

  const std::vector<double>& figures() const { return figures_; }

  std::optional<Changes> changes_of(size_t placed, const Cell& to) const {
    Changes changes = figures_at(placed, to);
    for (const auto& [card, figure] : changes)
      if (figure == kNoFigure && figures_[static_cast<size_t>(card)] != kNoFigure) return std::nullopt;
    return changes;
  }

  void take(size_t /*placed*/, const Cell& /*to*/, const Changes& changes) {
    for (const auto& [card, figure] : changes) figures_[static_cast<size_t>(card)] = figure;
  }

 private:
  Changes figures_at(size_t placed, const Cell& cell) const {
    AccessPoint ap = access_point_at(cell, request_);
    ap.connected_cards = cards_on_[placed];  // the final load, as the report shares it
    Changes changes;
    for (const int32_t card : cards_on_[placed]) {
      const double figure = link_figure(ap, network_.cards()[static_cast<size_t>(card)], request_, network_.environment());
      changes.push_back({card, kept_figure(figure, request_)});
    }
    return changes;
  }

  const Network& network_;
  const PlacementRequest& request_;
  std::vector<double> figures_;                  // by card number; the planned cards of placed access points
  std::vector<std::vector<int32_t>> cards_on_;  // by placed access point, ascending
};

// Capacity where cards choose by signal: a move can change the access point any card of the
// protocol hears strongest, and so every load, so each move is judged on the association again.
class SignalCapacityMoves {
 public:
  SignalCapacityMoves(const Network& network, const PlacementResult& result)
      : plan_(network, result.request), request_(result.request), figures_(network.cards().size(), kNoFigure),
        index_of_(network.cards().size(), -1) {
    for (const Cell& cell : result.placed) plan_.place(cell);
    for (size_t c = 0; c < plan_.card_count(); ++c) index_of_[static_cast<size_t>(plan_.card_number(c))] = static_cast<int32_t>(c);
    for (const PlannedConnection& planned : result.connections) planned_.push_back(planned.card);
    for (const auto& [card, figure] : figures_now()) figures_[static_cast<size_t>(card)] = figure;
  }

  const std::vector<double>& figures() const { return figures_; }

  std::optional<Changes> changes_of(size_t placed, const Cell& to) {
    const Cell from = plan_.placed()[placed];
    std::vector<HeardLink> links = plan_.remove(placed);
    plan_.insert(placed, to, plan_.links_from(to));
    Changes changes;
    bool kept = true;
    for (const auto& [card, figure] : figures_now()) {
      kept = kept && figure != kNoFigure;
      if (figure != figures_[static_cast<size_t>(card)]) changes.push_back({card, figure});
    }
    plan_.remove(placed);
    plan_.insert(placed, from, std::move(links));
    if (!kept) return std::nullopt;
    return changes;
  }

  void take(size_t placed, const Cell& to, const Changes& changes) {
    plan_.remove(placed);
    plan_.insert(placed, to, plan_.links_from(to));
    for (const auto& [card, figure] : changes) figures_[static_cast<size_t>(card)] = figure;
  }

  // The connections where the access points stand now.
  void write_connections(PlacementResult& result) const {
    SignalCapacityPlan connections = connections_of(plan_, result.first_ssid);
    result.connections = std::move(connections.connections);
    result.joined_by_signal = std::move(connections.others);
    result.already_served = connections.on_existing;
    result.unservable.clear();
    for (const PlannedConnection& other : result.joined_by_signal) result.unservable.push_back(other.card);
  }

 private:
  Changes figures_now() const {
    Changes figures;
    for (const int32_t card : planned_) {
      const auto c = static_cast<size_t>(index_of_[static_cast<size_t>(card)]);
      figures.push_back({card, kept_figure(static_cast<double>(plan_.capacity_of(c)), request_)});
    }
    return figures;
  }

  SignalPlan plan_;
  const PlacementRequest& request_;
  std::vector<double> figures_;    // by card number; the planned cards
  std::vector<int32_t> planned_;   // card numbers, ascending
  std::vector<int32_t> index_of_;  // by card number, its place among the plan's cards
};

// Coverage and signal: a card has the figure it chooses among every access point of the protocol,
// so a move changes the cards the access point serves where it stands or where it goes.
class OfferMoves {
 public:
  OfferMoves(const Network& network, const PlacementResult& result)
      : network_(network), request_(result.request), figures_(network.cards().size(), kNoFigure),
        existing_(network.cards().size(), kNoFigure), offers_(network.cards().size()),
        served_by_cell_(building_cells().size()), weighed_(building_cells().size(), false) {
    for (size_t n = 0; n < network.cards().size(); ++n) {
      const WifiCard& card = network.cards()[n];
      const bool unservable =
          std::binary_search(result.unservable.begin(), result.unservable.end(), static_cast<int32_t>(n));
      if (card.protocol != request_.protocol || unservable) continue;
      servable_.push_back(static_cast<int32_t>(n));
      for (const AccessPoint& ap : network.access_points()) {
        if (ap.protocol != request_.protocol) continue;
        const double figure = kept_figure(link_figure(ap, card, request_, network.environment()), request_);
        existing_[n] = chosen_figure(network.environment(), request_, existing_[n], figure);
      }
    }
    for (size_t k = 0; k < result.placed.size(); ++k) {
      for (const auto& [card, figure] : served_at(result.placed[k]))
        offers_[static_cast<size_t>(card)].push_back({static_cast<int32_t>(k), figure});
    }
    for (const int32_t card : servable_) figures_[static_cast<size_t>(card)] = best_but(card, -1, kNoFigure);
    cells_ = result.placed;
  }

  const std::vector<double>& figures() const { return figures_; }

  std::optional<Changes> changes_of(size_t placed, const Cell& to) {
    const Changes& from_here = served_at(cells_[placed]);
    const Changes& from_there = served_at(to);
    Changes changes;
    const bool kept = walk_by_card(from_here, from_there, [&](int32_t card, const double*, const double* there) {
      const double figure = best_but(card, static_cast<int32_t>(placed), there != nullptr ? *there : kNoFigure);
      const double now = figures_[static_cast<size_t>(card)];
      if (figure == kNoFigure && now != kNoFigure) return false;
      if (figure != now) changes.push_back({card, figure});
      return true;
    });
    if (!kept) return std::nullopt;
    return changes;
  }

  void take(size_t placed, const Cell& to, const Changes& changes) {
    const auto k = static_cast<int32_t>(placed);
    for (const auto& [card, figure] : served_at(cells_[placed])) {
      std::vector<Offer>& offers = offers_[static_cast<size_t>(card)];
      offers.erase(std::find_if(offers.begin(), offers.end(), [k](const Offer& offer) { return offer.placed == k; }));
    }
    for (const auto& [card, figure] : served_at(to)) offers_[static_cast<size_t>(card)].push_back({k, figure});
    for (const auto& [card, figure] : changes) figures_[static_cast<size_t>(card)] = figure;
    cells_[placed] = to;
  }

 private:
  struct Offer {
    int32_t placed;
    double figure;
  };

  // The cards of the protocol the request's access point serves from the cell, with their figure.
  const Changes& served_at(const Cell& cell) {
    const auto index = static_cast<size_t>(((cell.floor - kPlacementFirstFloor) * kGridCells + cell.y - kFirstCell) *
                                               kGridCells +
                                           cell.x - kFirstCell);
    Changes& served = served_by_cell_[index];
    if (weighed_[index]) return served;
    weighed_[index] = true;
    const AccessPoint ap = access_point_at(cell, request_);
    const ModelReach reach = network_.environment().model_entry().reach;
    for (const int32_t card : servable_) {
      const WifiCard& served_card = network_.cards()[static_cast<size_t>(card)];
      if (!links_can_reach(ap, served_card.cell.floor, served_card.protocol, reach)) continue;
      const double figure = link_figure(ap, served_card, request_, network_.environment());
      if (meets_target(figure, request_)) served.push_back({card, figure});
    }
    return served;
  }

  // What the card chooses of the existing access points, the placed ones but `skipped`, and `extra`.
  double best_but(int32_t card, int32_t skipped, double extra) const {
    double best = chosen_figure(network_.environment(), request_, existing_[static_cast<size_t>(card)], extra);
    for (const Offer& offer : offers_[static_cast<size_t>(card)])
      if (offer.placed != skipped) best = chosen_figure(network_.environment(), request_, best, offer.figure);
    return best;
  }

  const Network& network_;
  const PlacementRequest& request_;
  std::vector<int32_t> servable_;            // card numbers, ascending
  std::vector<double> figures_;              // by card number
  std::vector<double> existing_;             // by card number: what the existing access points give
  std::vector<std::vector<Offer>> offers_;   // by card number: what the placed ones give, where it serves
  std::vector<Changes> served_by_cell_;      // by building cell, once weighed
  std::vector<bool> weighed_;
  std::vector<Cell> cells_;                  // where each placed access point stands now
};

template <typename Moves>
void move_in_passes(Moves& moves, std::vector<Cell>& placed, ProgressPart progress) {
  for (int pass = 1;; ++pass) {
    bool moved = false;
    for (size_t k = 0; k < placed.size(); ++k) {
      if (progress.cancelled()) return;
      std::optional<std::pair<Cell, Changes>> best;
      for (const Cell& to : neighbouring_cells(placed[k])) {
        std::optional<Changes> changes = moves.changes_of(k, to);
        if (!changes || rank_against({}, *changes, moves.figures()) <= 0) continue;
        const int rank = best ? rank_against(best->second, *changes, moves.figures()) : 1;
        if (rank > 0 || (rank == 0 && nearer_centre(to, best->first))) best.emplace(to, std::move(*changes));
      }
      if (!best) continue;
      moves.take(k, best->first, best->second);
      placed[k] = best->first;
      moved = true;
    }
    // The number of passes is not known ahead: each one closes half the distance left.
    progress.at(1.0 - std::ldexp(1.0, -pass));
    if (!moved) return;
  }
}

}  // namespace

std::vector<Cell> neighbouring_cells(const Cell& cell) {
  std::vector<Cell> cells;
  const auto inside = [](const Cell& c) {
    return c.x >= kPlacementFirstColumn && c.x <= kPlacementLastColumn && c.y >= kPlacementFirstRow &&
           c.y <= kPlacementLastRow && c.floor >= kPlacementFirstFloor && c.floor <= kPlacementLastFloor;
  };
  const auto add = [&](const Cell& c) {
    if (inside(c)) cells.push_back(c);
  };
  add({cell.x, cell.y, cell.floor - 1});
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx)
      if (dx != 0 || dy != 0) add({cell.x + dx, cell.y + dy, cell.floor});
  add({cell.x, cell.y, cell.floor + 1});
  return cells;
}

bool nearer_centre(const Cell& a, const Cell& b) {
  const auto distance = [](const Cell& c) {
    const int64_t dx = 2 * static_cast<int64_t>(c.x) - kCentreInHalfCells;
    const int64_t dy = 2 * static_cast<int64_t>(c.y) - kCentreInHalfCells;
    return dx * dx + dy * dy;
  };
  if (distance(a) != distance(b)) return distance(a) < distance(b);
  if (a.floor != b.floor) return a.floor < b.floor;
  if (a.y != b.y) return a.y < b.y;
  return a.x < b.x;
}

void move_to_better_cells(const Network& network, PlacementResult& result, ProgressPart progress) {
  if (result.placed.empty() || progress.cancelled()) return;
  if (result.request.target == PlacementTarget::kCapacity &&
      network.environment().model_entry().association == Association::kStrongestSignal) {
    SignalCapacityMoves moves(network, result);
    move_in_passes(moves, result.placed, progress);
    moves.write_connections(result);
  } else if (result.request.target == PlacementTarget::kCapacity) {
    CapacityMoves moves(network, result);
    move_in_passes(moves, result.placed, progress);
  } else {
    OfferMoves moves(network, result);
    move_in_passes(moves, result.placed, progress);
  }
  progress.at(1.0);
}
