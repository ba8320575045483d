// The capacity problem as a compact integer program solved by GLPK under a time limit, started
// from a known plan (the greedy one). Depends on placement/capacity_plan and GLPK.
#pragma once

#include <cstddef>
#include <cstdint>

#include "placement/capacity_plan.h"
#include "placement/capacity_problem.h"

// The program is built only when, after its reduction, it has at most this many (card, site)
// pairs: past that its relaxation alone takes longer than a planner waits (about a minute at
// 20,000, on buildings of 200 cards at 0.002 Mbit/s).
inline constexpr size_t kMostExactCapacityPairs = 12000;

struct ExactCapacity {
  CapacityPlan plan;        // the best plan found; the start when the solver found nothing better
  bool ran = false;         // the program was small enough and its relaxation solved in time
  bool proven = false;      // no plan has fewer new access points
  int32_t lower_bound = 0;  // when it ran: no plan has fewer new access points
};

// The program: an integer count per (cell, load level) of new access points there that carry at
// most that many cards, each card with room of that level or more; at most one level per existing
// access point; and each card's share of every site that reaches it, a flow that can be continuous
// because, for whole counts, a fractional flow has a whole one beside it. Cells that another cell
// outdoes for every card are left out first. `start` must hold; it is the answer when the solver
// finds nothing better in time.
// `progress` as for the exact cover.
ExactCapacity solve_exact_capacity(const CapacityProblem& problem, const CapacityPlan& start,
                                   double time_limit_seconds, ProgressPart progress = {});
