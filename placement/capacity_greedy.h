// Greedy capacity plan over a CapacityProblem: existing access points filled first (they are
// free), then new access points one at a time where one can carry the most cards, then passes that
// empty an access point into the others. Deterministic; depends only on the problem.
#pragma once

#include "core/work_progress.h"
#include "placement/capacity_plan.h"
#include "placement/capacity_problem.h"

// 1. The cards only existing access points serve go where the problem fitted them; then each
//    existing access point, in SSID order, takes the waiting cards it leaves the most room, as
//    many as their rooms allow.
// 2. While cards wait: the cell whose new access point can carry the most of them (the largest n
//    with n waiting cards of room n or more there; ties to the lower floor, then y, then x) gets
//    one, with the n of them that have the most room there (ties to the lower card number).
// 3. Each new access point, the least loaded first, is emptied when every one of its cards can
//    join another access point whose cards all keep the rate, the joined one moving to another
//    cell of its cards' reach if that makes room; until a pass empties none.
// `progress` moves on with its phases; asked to stop, it returns what it has.
CapacityPlan greedy_capacity_plan(const CapacityProblem& problem, ProgressPart progress = {});
