// Greedy set cover with gains kept up to date card by card, so a step costs one scan of the
// cells plus the cells of the cards it serves; then the passes over its picks. Depends on
// placement/cover_problem.
#include "placement/greedy_cover.h"

#include <cstddef>

namespace {

std::vector<std::vector<int32_t>> cells_of_cards(const CoverProblem& problem) {
  std::vector<std::vector<int32_t>> cells(problem.cards.size());
  for (size_t c = 0; c < problem.served_by_cell.size(); ++c)
    for (const int32_t card : problem.served_by_cell[c]) cells[static_cast<size_t>(card)].push_back(static_cast<int32_t>(c));
  return cells;
}

// The cards picks a and b serve and no other pick does, given how many picks serve each card.
// `seen` is all zeros and is left so.
std::vector<int32_t> served_only_by(const CoverProblem& problem, int32_t a, int32_t b,
                                    const std::vector<int32_t>& times_served, std::vector<int32_t>& seen) {
  const std::vector<int32_t>& cards_a = problem.served_by_cell[static_cast<size_t>(a)];
  const std::vector<int32_t>& cards_b = problem.served_by_cell[static_cast<size_t>(b)];
  for (const int32_t card : cards_a) ++seen[static_cast<size_t>(card)];
  for (const int32_t card : cards_b) ++seen[static_cast<size_t>(card)];
  std::vector<int32_t> only;
  for (const int32_t card : cards_a)
    if (seen[static_cast<size_t>(card)] == times_served[static_cast<size_t>(card)]) only.push_back(card);
  // A card both serve is already in from a's list.
  for (const int32_t card : cards_b)
    if (seen[static_cast<size_t>(card)] == 1 && times_served[static_cast<size_t>(card)] == 1) only.push_back(card);
  for (const int32_t card : cards_a) seen[static_cast<size_t>(card)] = 0;
  for (const int32_t card : cards_b) seen[static_cast<size_t>(card)] = 0;
  return only;
}

// The first cell in the problem's order that serves every one of `cards` (not empty), or -1.
// Only the cells of the first card can. `seen` is all zeros and is left so.
int32_t cell_serving_all(const CoverProblem& problem, const std::vector<std::vector<int32_t>>& cells_of_card,
                         const std::vector<int32_t>& cards, std::vector<int32_t>& seen) {
  for (const int32_t card : cards) seen[static_cast<size_t>(card)] = 1;
  int32_t found = -1;
  for (const int32_t c : cells_of_card[static_cast<size_t>(cards.front())]) {
    size_t hits = 0;
    for (const int32_t card : problem.served_by_cell[static_cast<size_t>(c)]) hits += static_cast<size_t>(seen[static_cast<size_t>(card)]);
    if (hits == cards.size()) {
      found = c;
      break;
    }
  }
  for (const int32_t card : cards) seen[static_cast<size_t>(card)] = 0;
  return found;
}

}  // namespace

std::vector<int32_t> greedy_picks(const CoverProblem& problem, ProgressPart progress) {
  const std::vector<std::vector<int32_t>> cells_of_card = cells_of_cards(problem);
  std::vector<int32_t> gain(problem.cells.size());
  for (size_t c = 0; c < gain.size(); ++c) gain[c] = static_cast<int32_t>(problem.served_by_cell[c].size());
  std::vector<bool> served(problem.cards.size(), false);
  size_t left = problem.cards.size();

  std::vector<int32_t> picks;
  while (left > 0 && !progress.cancelled()) {
    progress.at(1.0 - static_cast<double>(left) / static_cast<double>(problem.cards.size()));
    size_t best = 0;
    for (size_t c = 1; c < gain.size(); ++c)
      if (gain[c] > gain[best]) best = c;  // strict: the earlier cell keeps a tie
    if (gain.empty() || gain[best] == 0) break;  // only a malformed problem: never loop on it
    picks.push_back(static_cast<int32_t>(best));
    for (const int32_t card : problem.served_by_cell[best]) {
      if (served[static_cast<size_t>(card)]) continue;
      served[static_cast<size_t>(card)] = true;
      --left;
      for (const int32_t c : cells_of_card[static_cast<size_t>(card)]) --gain[static_cast<size_t>(c)];
    }
  }
  return picks;
}

std::vector<int32_t> drop_redundant(const CoverProblem& problem, const std::vector<int32_t>& picks) {
  std::vector<int32_t> times_served(problem.cards.size(), 0);
  for (const int32_t c : picks)
    for (const int32_t card : problem.served_by_cell[static_cast<size_t>(c)]) ++times_served[static_cast<size_t>(card)];

  std::vector<bool> kept(picks.size(), true);
  for (size_t k = picks.size(); k-- > 0;) {
    const std::vector<int32_t>& cards = problem.served_by_cell[static_cast<size_t>(picks[k])];
    bool redundant = true;
    for (const int32_t card : cards) redundant = redundant && times_served[static_cast<size_t>(card)] >= 2;
    if (!redundant) continue;
    kept[k] = false;
    for (const int32_t card : cards) --times_served[static_cast<size_t>(card)];
  }

  std::vector<int32_t> result;
  for (size_t k = 0; k < picks.size(); ++k)
    if (kept[k]) result.push_back(picks[k]);
  return result;
}

std::vector<int32_t> merge_pairs(const CoverProblem& problem, std::vector<int32_t> picks) {
  const std::vector<std::vector<int32_t>> cells_of_card = cells_of_cards(problem);
  std::vector<int32_t> times_served(problem.cards.size(), 0);
  for (const int32_t c : picks)
    for (const int32_t card : problem.served_by_cell[static_cast<size_t>(c)]) ++times_served[static_cast<size_t>(card)];
  std::vector<int32_t> seen(problem.cards.size(), 0);

  // Every merge removes a pick, so this ends; a pass without one leaves nothing to merge.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < picks.size(); ++a) {
      for (size_t b = a + 1; b < picks.size();) {
        const std::vector<int32_t> only = served_only_by(problem, picks[a], picks[b], times_served, seen);
        const int32_t cell = only.empty() ? picks[a] : cell_serving_all(problem, cells_of_card, only, seen);
        if (cell < 0) {
          ++b;
          continue;
        }
        for (const int32_t card : problem.served_by_cell[static_cast<size_t>(picks[a])]) --times_served[static_cast<size_t>(card)];
        for (const int32_t card : problem.served_by_cell[static_cast<size_t>(picks[b])]) --times_served[static_cast<size_t>(card)];
        for (const int32_t card : problem.served_by_cell[static_cast<size_t>(cell)]) ++times_served[static_cast<size_t>(card)];
        picks[a] = cell;
        picks.erase(picks.begin() + static_cast<std::ptrdiff_t>(b));
        merged = true;
      }
    }
  }
  return picks;
}

std::vector<int32_t> greedy_cover(const CoverProblem& problem, ProgressPart progress) {
  std::vector<int32_t> picks = greedy_picks(problem, progress);
  if (progress.cancelled()) return picks;
  return drop_redundant(problem, merge_pairs(problem, drop_redundant(problem, picks)));
}
