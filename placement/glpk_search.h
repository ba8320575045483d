// What the exact solvers share around GLPK: its terminal output kept off, the branch-and-bound
// callback that hands over the starting solution and keeps the best bound, the time left, a
// bound read as a whole count, and a matrix gathered entry by entry. Placement's own sources only
// (glpk.h is private to them).
#pragma once

#include <glpk.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/work_progress.h"

// What the branch-and-bound callback learns while the tree exists.
struct SearchState {
  std::vector<double> start;  // 1-based column values of the starting solution
  bool start_offered = false;
  bool start_used = false;
  double best_bound = -INFINITY;
  // Told the best count and the bound as they move, and the time used of the limit; asked to
  // stop, the search ends at its next event with the best it has.
  ProgressPart progress;
  std::chrono::steady_clock::time_point begun = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point deadline = begun;
};

// The callback: `info` is the SearchState.
void on_search_event(glp_tree* tree, void* info);

// The least whole count at or above a bound (0 for none).
int32_t ceil_bound(double bound);

// Milliseconds to the deadline, at least 1, as GLPK's time limits take them.
int remaining_ms(std::chrono::steady_clock::time_point deadline);

// Now plus a time limit in seconds (negative counts as 0).
std::chrono::steady_clock::time_point deadline_after(double seconds);

// The relaxation's parameters: no messages, the time left to the deadline.
glp_smcp relaxation_parameters(std::chrono::steady_clock::time_point deadline);

// The branch and bound's: no messages, no presolve (the callback's columns must stay the
// program's own), branching on the most fractional variable, on_search_event with `state`, the
// time left, and a gap tolerance that can stop the search only once an incumbent of
// `start_count` or fewer is proven optimal.
glp_iocp search_parameters(SearchState& state, std::chrono::steady_clock::time_point deadline, size_t start_count);

// A program's matrix gathered entry by entry, then loaded at once.
class MatrixEntries {
 public:
  void add(int row, int column, double value) {
    rows_.push_back(row);
    columns_.push_back(column);
    values_.push_back(value);
  }
  void load(glp_prob* program) {
    glp_load_matrix(program, static_cast<int>(rows_.size()) - 1, rows_.data(), columns_.data(), values_.data());
  }

 private:
  std::vector<int> rows_{0};  // GLPK's arrays are 1-based
  std::vector<int> columns_{0};
  std::vector<double> values_{0.0};
};

// GLPK prints to the terminal by default; the planner's console is its own.
class QuietGlpk {
 public:
  QuietGlpk() : previous_(glp_term_out(GLP_OFF)) {}
  ~QuietGlpk() { glp_term_out(previous_); }
  QuietGlpk(const QuietGlpk&) = delete;
  QuietGlpk& operator=(const QuietGlpk&) = delete;

 private:
  int previous_;
};
