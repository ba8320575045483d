// Shrinks a set-cover instance before the integer program: drops cells whose cards another cell
// also serves, and cards whose constraint another card's implies, until nothing changes.
// Depends on placement/cover_problem.
#pragma once

#include <cstdint>
#include <vector>

#include "placement/cover_problem.h"

struct ReducedCover {
  std::vector<int32_t> cells;  // kept cell indices of the original problem, ascending
  std::vector<int32_t> cards;  // kept card positions of the original problem, ascending
  // For each kept cell (same order), the positions in `cards` it serves, ascending.
  std::vector<std::vector<int32_t>> served_by_cell;
  // For every original cell, the kept cell that serves all its remaining cards (itself if kept).
  std::vector<int32_t> stand_in;
};

// Any cover of the reduced instance, read back through `cells`, covers the original one, and the
// smallest covers have the same size.
ReducedCover reduce_cover(const CoverProblem& problem);
