// Greedy set cover over a CoverProblem, then passes that drop the picks the others make
// redundant and merge pairs of picks into one cell. Deterministic; depends only on the problem.
#pragma once

#include <cstdint>
#include <vector>

#include "core/work_progress.h"
#include "placement/cover_problem.h"

// Cell indices in the order chosen: each step takes the cell serving the most cards not yet
// served; ties go to the earlier cell of the problem's order (lower floor, then y, then x).
std::vector<int32_t> greedy_picks(const CoverProblem& problem, ProgressPart progress = {});

// Visits the picks from the last chosen back to the first and drops each one whose cards all
// stay served by the picks still kept. Late picks serve the stragglers, so the early, broad
// picks are the ones the pass can remove. The kept picks stay in their order.
std::vector<int32_t> drop_redundant(const CoverProblem& problem, const std::vector<int32_t>& picks);

// While two picks exist whose cards, those no other pick serves, one cell serves all together,
// puts that cell in the place of the earlier of the two and drops the later one. Pairs are tried
// in pick order and the cell is the first of the problem's order, so the result repeats. Each
// step saves one access point where greedy's broad early pick split what one cell would hold.
std::vector<int32_t> merge_pairs(const CoverProblem& problem, std::vector<int32_t> picks);

// greedy_picks, drop_redundant, merge_pairs, then drop_redundant again: a merged cell may serve
// the cards of another pick as well.
std::vector<int32_t> greedy_cover(const CoverProblem& problem, ProgressPart progress = {});
