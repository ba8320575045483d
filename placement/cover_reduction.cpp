// Dominance reduction of a set cover with bit rows: a cell whose cards are a subset of another
// kept cell's goes, and a card served by a superset of another card's cells goes (serving that
// other card serves it too). Equal rows keep the earlier one. Depends on placement/cover_problem.
#include "placement/cover_reduction.h"

#include <algorithm>
#include <numeric>

namespace {

using Bits = std::vector<uint64_t>;

Bits bits_of(const std::vector<int32_t>& members, const std::vector<int32_t>& position, size_t width) {
  Bits bits((width + 63) / 64, 0);
  for (const int32_t m : members) {
    const int32_t p = position[static_cast<size_t>(m)];
    if (p >= 0) bits[static_cast<size_t>(p) / 64] |= uint64_t{1} << (p % 64);
  }
  return bits;
}

bool is_subset(const Bits& a, const Bits& b) {
  for (size_t w = 0; w < a.size(); ++w)
    if ((a[w] & ~b[w]) != 0) return false;
  return true;
}

// Of the rows `alive`, keeps those no kept row dominates. `dominates(kept, other)` is the subset
// test in the direction that makes `other` unnecessary. Rows are visited so that a dominating row
// comes first: `first` orders them (size, then index). Returns, for each row, the kept row
// standing in for it, or -1 for rows that were not alive.
template <typename First, typename Dominates>
std::vector<int32_t> keep_undominated(const std::vector<Bits>& rows, const std::vector<bool>& alive, First first,
                                      Dominates dominates) {
  std::vector<int32_t> order;
  for (size_t r = 0; r < rows.size(); ++r)
    if (alive[r]) order.push_back(static_cast<int32_t>(r));
  std::stable_sort(order.begin(), order.end(), first);
  std::vector<int32_t> kept;
  std::vector<int32_t> stand_in(rows.size(), -1);
  for (const int32_t r : order) {
    int32_t by = r;
    for (const int32_t k : kept) {
      if (dominates(rows[static_cast<size_t>(k)], rows[static_cast<size_t>(r)])) {
        by = k;
        break;
      }
    }
    if (by == r) kept.push_back(r);
    stand_in[static_cast<size_t>(r)] = by;
  }
  return stand_in;
}

size_t popcount(const Bits& bits) {
  size_t n = 0;
  for (const uint64_t w : bits) n += static_cast<size_t>(__builtin_popcountll(w));
  return n;
}

}  // namespace

ReducedCover reduce_cover(const CoverProblem& problem) {
  const size_t cell_count = problem.cells.size();
  const size_t card_count = problem.cards.size();
  std::vector<std::vector<int32_t>> cells_of_card(card_count);
  for (size_t c = 0; c < cell_count; ++c)
    for (const int32_t card : problem.served_by_cell[c]) cells_of_card[static_cast<size_t>(card)].push_back(static_cast<int32_t>(c));

  std::vector<bool> cell_alive(cell_count, true);
  std::vector<bool> card_alive(card_count, true);
  std::vector<int32_t> stand_in(cell_count);
  std::iota(stand_in.begin(), stand_in.end(), 0);

  for (bool changed = true; changed;) {
    changed = false;
    // Cells over the cards still alive: the larger first, so a superset is kept before its subsets.
    std::vector<int32_t> card_position(card_count, -1);
    for (size_t i = 0, p = 0; i < card_count; ++i)
      if (card_alive[i]) card_position[i] = static_cast<int32_t>(p++);
    std::vector<Bits> cell_rows(cell_count);
    for (size_t c = 0; c < cell_count; ++c)
      if (cell_alive[c]) cell_rows[c] = bits_of(problem.served_by_cell[c], card_position, card_count);
    const std::vector<int32_t> cell_by = keep_undominated(
        cell_rows, cell_alive,
        [&](int32_t a, int32_t b) { return popcount(cell_rows[static_cast<size_t>(a)]) > popcount(cell_rows[static_cast<size_t>(b)]); },
        [](const Bits& kept, const Bits& other) { return is_subset(other, kept); });
    for (size_t c = 0; c < cell_count; ++c) {
      if (!cell_alive[c] || cell_by[c] == static_cast<int32_t>(c)) continue;
      cell_alive[c] = false;
      changed = true;
    }
    for (int32_t& s : stand_in) s = cell_by[static_cast<size_t>(s)] >= 0 ? cell_by[static_cast<size_t>(s)] : s;

    // Cards over the cells still alive: the fewer cells first, so the strongest constraint is kept.
    std::vector<int32_t> cell_position(cell_count, -1);
    for (size_t c = 0, p = 0; c < cell_count; ++c)
      if (cell_alive[c]) cell_position[c] = static_cast<int32_t>(p++);
    std::vector<Bits> card_rows(card_count);
    for (size_t i = 0; i < card_count; ++i)
      if (card_alive[i]) card_rows[i] = bits_of(cells_of_card[i], cell_position, cell_count);
    const std::vector<int32_t> card_by = keep_undominated(
        card_rows, card_alive,
        [&](int32_t a, int32_t b) { return popcount(card_rows[static_cast<size_t>(a)]) < popcount(card_rows[static_cast<size_t>(b)]); },
        [](const Bits& kept, const Bits& other) { return is_subset(kept, other); });
    for (size_t i = 0; i < card_count; ++i) {
      if (!card_alive[i] || card_by[i] == static_cast<int32_t>(i)) continue;
      card_alive[i] = false;
      changed = true;
    }
  }

  ReducedCover reduced;
  std::vector<int32_t> card_position(card_count, -1);
  for (size_t i = 0; i < card_count; ++i) {
    if (!card_alive[i]) continue;
    card_position[i] = static_cast<int32_t>(reduced.cards.size());
    reduced.cards.push_back(static_cast<int32_t>(i));
  }
  for (size_t c = 0; c < cell_count; ++c) {
    if (!cell_alive[c]) continue;
    reduced.cells.push_back(static_cast<int32_t>(c));
    std::vector<int32_t> served;
    for (const int32_t card : problem.served_by_cell[c])
      if (card_position[static_cast<size_t>(card)] >= 0) served.push_back(card_position[static_cast<size_t>(card)]);
    reduced.served_by_cell.push_back(std::move(served));
  }
  reduced.stand_in = std::move(stand_in);
  return reduced;
}
