// Placement: builds the cover problem, solves it greedily (and exactly when asked, from the
// greedy answer), and adds the result. Depends on core/association, core/console and placement/.
#include "placement/access_point_placement.h"

#include "core/association.h"
#include "core/console.h"
#include "placement/cover_problem.h"
#include "placement/exact_cover.h"
#include "placement/greedy_cover.h"
#include "placement/placement_text.h"

namespace {

std::vector<GridCell> cells_of(const CoverProblem& problem, const std::vector<int32_t>& indices) {
  std::vector<GridCell> cells;
  for (const int32_t c : indices) cells.push_back(problem.cells[static_cast<size_t>(c)]);
  return cells;
}

}  // namespace

PlacementResult plan_placement(const Network& network, const PlacementRequest& request) {
  const CoverProblem problem = build_cover_problem(network, request);
  PlacementResult result;
  result.request = request;
  result.cards_of_protocol = problem.cards_of_protocol;
  result.already_served = problem.already_served;
  result.unservable = problem.unservable;

  const std::vector<int32_t> greedy = greedy_cover(problem);
  if (request.method == PlacementMethod::kGreedy) {
    result.placed = cells_of(problem, greedy);
    return result;
  }
  const ExactCover exact = solve_exact_cover(problem, greedy, request.time_limit_seconds);
  result.placed = cells_of(problem, exact.cells);
  result.optimum_proven = exact.proven;
  result.lower_bound = exact.lower_bound;
  return result;
}

void apply_placement(Network& network, const PlacementResult& result) {
  for (const GridCell& cell : result.placed) {
    const AccessPoint ap = access_point_at(cell, result.request);
    const auto ssid = static_cast<int32_t>(network.access_points().size());
    console_line("%s", placed_access_point_line(ssid, ap).c_str());
    add_access_point(network, ap);
  }
}
