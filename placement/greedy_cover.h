// Greedy set cover over a CoverProblem, then a pass that drops the picks the others make
// redundant. Deterministic; depends only on the problem.
#pragma once

#include <cstdint>
#include <vector>

#include "placement/cover_problem.h"

// Cell indices in the order chosen: each step takes the cell serving the most cards not yet
// served; ties go to the earlier cell of the problem's order (lower floor, then y, then x).
std::vector<int32_t> greedy_picks(const CoverProblem& problem);

// Visits the picks from the last chosen back to the first and drops each one whose cards all
// stay served by the picks still kept. Late picks serve the stragglers, so the early, broad
// picks are the ones the pass can remove. The kept picks stay in their order.
std::vector<int32_t> drop_redundant(const CoverProblem& problem, const std::vector<int32_t>& picks);

// greedy_picks, then drop_redundant.
std::vector<int32_t> greedy_cover(const CoverProblem& problem);
