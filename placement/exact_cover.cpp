// Exact set cover with GLPK: minimise the number of cells subject to every card being served at
// least once. The instance is reduced first; the starting cover enters the branch and bound
// through the heuristic callback. Depends on placement/cover_reduction and GLPK (glpk_search).
#include "placement/exact_cover.h"

#include <algorithm>
#include <set>

#include "placement/cover_reduction.h"
#include "placement/glpk_search.h"

namespace {

glp_prob* build_program(const ReducedCover& reduced) {
  glp_prob* program = glp_create_prob();
  glp_set_obj_dir(program, GLP_MIN);
  glp_add_rows(program, static_cast<int>(reduced.cards.size()));
  for (size_t i = 1; i <= reduced.cards.size(); ++i) glp_set_row_bnds(program, static_cast<int>(i), GLP_LO, 1.0, 0.0);
  glp_add_cols(program, static_cast<int>(reduced.cells.size()));
  std::vector<int> rows{0};  // GLPK's arrays are 1-based
  std::vector<int> columns{0};
  std::vector<double> values{0.0};
  for (size_t c = 0; c < reduced.cells.size(); ++c) {
    const int column = static_cast<int>(c) + 1;
    glp_set_col_kind(program, column, GLP_BV);
    glp_set_obj_coef(program, column, 1.0);
    for (const int32_t card : reduced.served_by_cell[c]) {
      rows.push_back(card + 1);
      columns.push_back(column);
      values.push_back(1.0);
    }
  }
  glp_load_matrix(program, static_cast<int>(rows.size()) - 1, rows.data(), columns.data(), values.data());
  return program;
}

}  // namespace

ExactCover solve_exact_cover(const CoverProblem& problem, const std::vector<int32_t>& start,
                             double time_limit_seconds, ProgressPart progress) {
  ExactCover result;
  if (problem.cards.empty()) {
    result.proven = true;
    return result;
  }
  const auto deadline = deadline_after(time_limit_seconds);

  const ReducedCover reduced = reduce_cover(problem);
  // The start read in the reduced instance: each cell replaced by the kept cell standing in for it.
  // It may shrink (two picks with one stand-in) and is the answer if the solver finds nothing.
  std::set<int32_t> start_cells;
  for (const int32_t c : start) start_cells.insert(reduced.stand_in[static_cast<size_t>(c)]);
  result.cells.assign(start_cells.begin(), start_cells.end());
  SearchState state;
  state.progress = progress;
  state.deadline = deadline;
  state.start.assign(reduced.cells.size() + 1, 0.0);
  for (size_t c = 0; c < reduced.cells.size(); ++c)
    if (start_cells.count(reduced.cells[c]) != 0) state.start[c + 1] = 1.0;

  QuietGlpk quiet;
  glp_prob* program = build_program(reduced);
  glp_smcp lp_parameters = relaxation_parameters(deadline);
  int32_t lower_bound = 0;
  if (glp_simplex(program, &lp_parameters) == 0 && glp_get_status(program) == GLP_OPT) {
    lower_bound = ceil_bound(glp_get_obj_val(program));

    glp_iocp parameters = search_parameters(state, deadline, start_cells.size());
    const int status = glp_intopt(program, &parameters);
    const int found = glp_mip_status(program);
    if ((status == 0 || status == GLP_EMIPGAP || status == GLP_ETMLIM) && (found == GLP_OPT || found == GLP_FEAS)) {
      std::vector<int32_t> cells;
      for (size_t c = 0; c < reduced.cells.size(); ++c)
        if (glp_mip_col_val(program, static_cast<int>(c) + 1) > 0.5) cells.push_back(reduced.cells[c]);
      // The gap argument holds only for an incumbent no worse than the start it was sized for.
      const bool finished = (status == 0 && found == GLP_OPT) ||
                            (status == GLP_EMIPGAP && cells.size() <= start_cells.size());
      if (cells.size() <= result.cells.size()) result.cells = std::move(cells);
      lower_bound = std::max(lower_bound, finished ? static_cast<int32_t>(result.cells.size()) : ceil_bound(state.best_bound));
    }
  }
  glp_delete_prob(program);

  result.start_used = state.start_used;
  result.lower_bound = std::min(lower_bound, static_cast<int32_t>(result.cells.size()));
  result.proven = result.lower_bound == static_cast<int32_t>(result.cells.size());
  return result;
}
