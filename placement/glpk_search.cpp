// The exact solvers' shared GLPK helpers. Depends on glpk.h.
#include "placement/glpk_search.h"

#include "placement/solver_memory.h"

#include <algorithm>
#include <cfloat>
#include <climits>

namespace {

constexpr double kIntegralTolerance = 1e-6;

}  // namespace

void on_search_event(glp_tree* tree, void* info) {
  SearchState& state = *static_cast<SearchState*>(info);
  if (glp_ios_reason(tree) == GLP_IHEUR && !state.start_offered) {
    state.start_offered = true;
    state.start_used = glp_ios_heur_sol(tree, state.start.data()) == 0;
  }
  // The tree is gone when a time limit ends the search, so its bound is kept as it rises.
  const int best_node = glp_ios_best_node(tree);
  if (best_node != 0) state.best_bound = std::max(state.best_bound, glp_ios_node_bound(tree, best_node));
  if (WorkProgress* progress = state.progress.progress) {
    if (state.best_bound > -INFINITY) progress->bound = ceil_bound(state.best_bound);
    if (glp_ios_mip_gap(tree) < DBL_MAX) progress->best = std::round(glp_mip_obj_val(glp_ios_get_prob(tree)));
    const double whole = std::chrono::duration<double>(state.deadline - state.begun).count();
    const double used = std::chrono::duration<double>(std::chrono::steady_clock::now() - state.begun).count();
    state.progress.at(whole > 0 ? std::clamp(used / whole, 0.0, 1.0) : 1.0);
  }
  if (state.progress.cancelled()) glp_ios_terminate(tree);
}

void release_solver_memory() { glp_free_env(); }

int32_t ceil_bound(double bound) {
  if (!std::isfinite(bound) || bound <= 0) return 0;
  return static_cast<int32_t>(std::ceil(bound - kIntegralTolerance));
}

int remaining_ms(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 1, INT_MAX));
}

std::chrono::steady_clock::time_point deadline_after(double seconds) {
  return std::chrono::steady_clock::now() +
         std::chrono::milliseconds(static_cast<long long>(std::clamp(seconds, 0.0, 1e6) * 1000));
}

glp_smcp relaxation_parameters(std::chrono::steady_clock::time_point deadline) {
  glp_smcp parameters;
  glp_init_smcp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.tm_lim = remaining_ms(deadline);
  return parameters;
}

glp_iocp search_parameters(SearchState& state, std::chrono::steady_clock::time_point deadline, size_t start_count) {
  glp_iocp parameters;
  glp_init_iocp(&parameters);
  parameters.msg_lev = GLP_MSG_OFF;
  parameters.presolve = GLP_OFF;
  // Branching on the most fractional cell proved optimality several times faster than GLPK's
  // default (Driebeck-Tomlin) on random buildings of 200 to 300 cards.
  parameters.br_tech = GLP_BR_MFV;
  parameters.cb_func = on_search_event;
  parameters.cb_info = &state;
  parameters.tm_lim = remaining_ms(deadline);
  // Counts are whole numbers: once the gap is under one the incumbent is optimal. The relative
  // tolerance is chosen so that it can only stop the search then.
  parameters.mip_gap = 0.999 / (static_cast<double>(start_count) + 1.0);
  return parameters;
}
