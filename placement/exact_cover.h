// The set cover as a 0-1 integer program solved by GLPK under a time limit, started from a known
// cover (the greedy one). Depends on placement/cover_problem and GLPK.
#pragma once

#include <cstdint>
#include <vector>

#include "placement/cover_problem.h"

struct ExactCover {
  std::vector<int32_t> cells;  // cell indices of the problem, ascending: the best cover found
  bool proven = false;         // no smaller cover exists
  int32_t lower_bound = 0;     // proven: no cover has fewer cells (equals cells.size() when proven)
  bool start_used = false;     // the solver took the starting cover as its first incumbent
};

// `start` must cover the problem; it is the answer when the solver finds nothing better in time.
// `progress` is told the best count, the bound and the time used; asked to stop, the search ends
// with the best found.
ExactCover solve_exact_cover(const CoverProblem& problem, const std::vector<int32_t>& start,
                             double time_limit_seconds, ProgressPart progress = {});
