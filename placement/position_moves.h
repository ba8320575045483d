// The placement's last step: once the count is found, each placed access point moves a cell at a
// time to where an engineer would rather mount it, while that raises the plan's margins and keeps
// every served card served. Depends on core/ and the placement result.
#pragma once

#include <vector>

#include "core/cell.h"
#include "core/network.h"
#include "core/work_progress.h"
#include "placement/access_point_placement.h"

// Where a placed access point may go in one move: the 8 cells around it on its floor and the cells
// straight above and below, those of the building's placement grid, in its order (floor, y, x).
std::vector<Cell> neighbouring_cells(const Cell& cell);

// Of two moves that raise the margins equally, whether the one to `a` wins over the one to `b`:
// nearer the centre of the floor plan, (8.5, 8.5), the floor not counted; then the lower floor,
// the lower y, the lower x.
bool nearer_centre(const Cell& a, const Cell& b);

// In passes until a pass moves none, each placed access point in SSID order moves to the
// neighbouring cell whose margins rank highest, when they rank above those it has, and no card
// served (at the rate, or the signal) loses it. The margins of a plan are the figures
// (card_margin.h) of its servable cards sorted ascending, and rank lexicographically: the smallest
// first, then the next. Coverage and signal: every card of the protocol that can be served, with
// the figure it has of all access points of the protocol. Capacity: the planned cards, each from
// its planned access point at its final load (the cards on existing access points never change).
// Each move raises the margins strictly, so the passes end; the count and what was proven of it
// stay. Asked to stop, the access points stay where they are.
void move_to_better_cells(const Network& network, PlacementResult& result, ProgressPart progress = {});
