// Greedy set cover with gains kept up to date card by card, so a step costs one scan of the
// cells plus the cells of the cards it serves. Depends on placement/cover_problem.
#include "placement/greedy_cover.h"

namespace {

std::vector<std::vector<int32_t>> cells_of_cards(const CoverProblem& problem) {
  std::vector<std::vector<int32_t>> cells(problem.cards.size());
  for (size_t c = 0; c < problem.served_by_cell.size(); ++c)
    for (const int32_t card : problem.served_by_cell[c]) cells[static_cast<size_t>(card)].push_back(static_cast<int32_t>(c));
  return cells;
}

}  // namespace

std::vector<int32_t> greedy_picks(const CoverProblem& problem) {
  const std::vector<std::vector<int32_t>> cells_of_card = cells_of_cards(problem);
  std::vector<int32_t> gain(problem.cells.size());
  for (size_t c = 0; c < gain.size(); ++c) gain[c] = static_cast<int32_t>(problem.served_by_cell[c].size());
  std::vector<bool> served(problem.cards.size(), false);
  size_t left = problem.cards.size();

  std::vector<int32_t> picks;
  while (left > 0) {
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

std::vector<int32_t> greedy_cover(const CoverProblem& problem) { return drop_redundant(problem, greedy_picks(problem)); }
