// The exact channel plan as a 0-1 program: x(ap, c) = 1 puts ap on its c-th choice, one per
// access point; y(pair, c, d) >= x(a, c) + x(b, d) - 1 marks a pair on overlapping channels, and
// the objective sums weight times overlap over the marks. Only access points in some pair enter.
// Depends on GLPK through glpk_search.h.
#include "placement/exact_channels.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/channels.h"
#include "placement/glpk_search.h"

namespace {

// Whole sums: a bound this close under a whole number is that number.
constexpr double kWholeTolerance = 1e-6;

bool five_gigahertz(std::span<const int32_t> choices) { return !choices.empty() && choices.front() >= 36; }

// Whether the channels of one band can be renamed among themselves without changing any sum:
// every access point of the band has the same choices, and two different ones never overlap.
bool renamable(const ChannelProblem& problem, const std::vector<int32_t>& members) {
  if (members.empty()) return false;
  const std::span<const int32_t> choices = problem.choices[static_cast<size_t>(members.front())];
  for (const int32_t ap : members) {
    const std::span<const int32_t> own = problem.choices[static_cast<size_t>(ap)];
    if (!std::equal(own.begin(), own.end(), choices.begin(), choices.end())) return false;
  }
  for (const int32_t c : choices) {
    for (const int32_t d : choices) {
      if (c != d && channel_overlap(c, d) > 0.0) return false;
    }
  }
  return true;
}

struct Program {
  glp_prob* glp = glp_create_prob();
  std::map<std::pair<int32_t, int32_t>, int> x;  // (ap, choice index) -> column
  std::vector<int32_t> members;                  // the access points that enter, ascending
  std::vector<int> rows{0}, columns{0};          // GLPK's 1-based triplets
  std::vector<double> values{0.0};
  ~Program() { glp_delete_prob(glp); }
  Program() = default;
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  void add(int row, int column, double value) {
    rows.push_back(row);
    columns.push_back(column);
    values.push_back(value);
  }
};

// Breaks the renaming symmetry of one band: its heaviest access point takes the first channel,
// and the heaviest neighbour of that one the first or second. `start` is renamed to match, which
// changes none of its sums. Returns the columns to fix at 0 and the one to fix at 1.
void break_symmetry(const ChannelProblem& problem, const std::vector<int32_t>& band, std::vector<int32_t>& start,
                    std::vector<std::pair<int32_t, int32_t>>& fixed_off, std::vector<std::pair<int32_t, int32_t>>& fixed_on) {
  const auto strength = [&](int32_t ap) {
    double sum = 0.0;
    for (const auto& n : problem.neighbours[static_cast<size_t>(ap)]) sum += n.weight;
    return sum;
  };
  int32_t first = band.front();
  for (const int32_t ap : band) {
    if (strength(ap) > strength(first)) first = ap;
  }
  const auto& near = problem.neighbours[static_cast<size_t>(first)];
  int32_t second = near.front().other;
  double heaviest = near.front().weight;
  for (const auto& n : near) {
    if (n.weight > heaviest) {
      heaviest = n.weight;
      second = n.other;
    }
  }
  const std::span<const int32_t> choices = problem.choices[static_cast<size_t>(first)];
  // The renaming: first's channel becomes choices[0], second's (when another) choices[1], the
  // rest keep their order.
  std::vector<int32_t> taken{start[static_cast<size_t>(first)]};
  if (start[static_cast<size_t>(second)] != taken.front()) taken.push_back(start[static_cast<size_t>(second)]);
  for (const int32_t c : choices) {
    if (std::find(taken.begin(), taken.end(), c) == taken.end()) taken.push_back(c);
  }
  std::map<int32_t, int32_t> renamed;
  for (size_t i = 0; i < choices.size(); ++i) renamed[taken[i]] = choices[i];
  for (const int32_t ap : band) start[static_cast<size_t>(ap)] = renamed.at(start[static_cast<size_t>(ap)]);

  fixed_on.push_back({first, 0});
  for (size_t i = 2; i < choices.size(); ++i) fixed_off.push_back({second, static_cast<int32_t>(i)});
}

size_t choice_index(std::span<const int32_t> choices, int32_t channel) {
  return static_cast<size_t>(std::find(choices.begin(), choices.end(), channel) - choices.begin());
}

}  // namespace

ExactChannels solve_exact_channels(const ChannelProblem& problem, const std::vector<int32_t>& start,
                                   double time_limit_seconds, ProgressPart progress) {
  ExactChannels result;
  result.channels = start;
  result.sum = shared_air(problem, start);
  if (result.sum <= kWholeTolerance) {
    result.proven = true;
    return result;
  }
  const auto deadline = deadline_after(time_limit_seconds);

  Program program;
  std::vector<int32_t> bands[2];
  for (int32_t ap = 0; ap < problem.size(); ++ap) {
    if (problem.neighbours[static_cast<size_t>(ap)].empty()) continue;
    program.members.push_back(ap);
    bands[five_gigahertz(problem.choices[static_cast<size_t>(ap)]) ? 1 : 0].push_back(ap);
  }
  std::vector<int32_t> renamed_start = start;
  std::vector<std::pair<int32_t, int32_t>> fixed_off, fixed_on;
  for (const std::vector<int32_t>& band : bands) {
    if (renamable(problem, band)) break_symmetry(problem, band, renamed_start, fixed_off, fixed_on);
  }

  glp_prob* glp = program.glp;
  glp_set_obj_dir(glp, GLP_MIN);
  // One row per member: exactly one channel.
  glp_add_rows(glp, static_cast<int>(program.members.size()));
  for (size_t m = 0; m < program.members.size(); ++m) {
    const int row = static_cast<int>(m) + 1;
    glp_set_row_bnds(glp, row, GLP_FX, 1.0, 1.0);
    const int32_t ap = program.members[m];
    const std::span<const int32_t> choices = problem.choices[static_cast<size_t>(ap)];
    const int first_column = glp_add_cols(glp, static_cast<int>(choices.size()));
    for (size_t c = 0; c < choices.size(); ++c) {
      const int column = first_column + static_cast<int>(c);
      glp_set_col_kind(glp, column, GLP_BV);
      program.x[{ap, static_cast<int32_t>(c)}] = column;
      program.add(row, column, 1.0);
    }
  }
  for (const auto& [ap, c] : fixed_on) glp_set_col_bnds(glp, program.x.at({ap, c}), GLP_FX, 1.0, 1.0);
  for (const auto& [ap, c] : fixed_off) glp_set_col_bnds(glp, program.x.at({ap, c}), GLP_FX, 0.0, 0.0);

  std::vector<double> start_values(1, 0.0);
  start_values.resize(static_cast<size_t>(glp_get_num_cols(glp)) + 1, 0.0);
  for (const int32_t ap : program.members) {
    const std::span<const int32_t> choices = problem.choices[static_cast<size_t>(ap)];
    const size_t c = choice_index(choices, renamed_start[static_cast<size_t>(ap)]);
    start_values[static_cast<size_t>(program.x.at({ap, static_cast<int32_t>(c)}))] = 1.0;
  }

  // The marks: y - x(a, c) - x(b, d) >= -1, for each pair and each two channels that overlap.
  for (const ChannelPair& pair : problem.pairs) {
    const std::span<const int32_t> of_a = problem.choices[static_cast<size_t>(pair.a)];
    const std::span<const int32_t> of_b = problem.choices[static_cast<size_t>(pair.b)];
    for (size_t c = 0; c < of_a.size(); ++c) {
      for (size_t d = 0; d < of_b.size(); ++d) {
        const double overlap = channel_overlap(of_a[c], of_b[d]);
        if (overlap <= 0.0) continue;
        const int y = glp_add_cols(glp, 1);
        glp_set_col_bnds(glp, y, GLP_LO, 0.0, 0.0);
        glp_set_obj_coef(glp, y, pair.weight * overlap);
        const int row = glp_add_rows(glp, 1);
        glp_set_row_bnds(glp, row, GLP_LO, -1.0, 0.0);
        const int xa = program.x.at({pair.a, static_cast<int32_t>(c)});
        const int xb = program.x.at({pair.b, static_cast<int32_t>(d)});
        program.add(row, y, 1.0);
        program.add(row, xa, -1.0);
        program.add(row, xb, -1.0);
        const bool marked = start_values[static_cast<size_t>(xa)] > 0.5 && start_values[static_cast<size_t>(xb)] > 0.5;
        start_values.push_back(marked ? 1.0 : 0.0);
      }
    }
  }
  glp_load_matrix(glp, static_cast<int>(program.rows.size()) - 1, program.rows.data(), program.columns.data(),
                  program.values.data());

  SearchState state;
  state.progress = progress;
  state.deadline = deadline;
  state.start = std::move(start_values);

  QuietGlpk quiet;
  double lower_bound = 0.0;
  glp_smcp lp_parameters = relaxation_parameters(deadline);
  if (glp_simplex(glp, &lp_parameters) == 0 && glp_get_status(glp) == GLP_OPT) {
    lower_bound = std::max(0.0, std::ceil(glp_get_obj_val(glp) - kWholeTolerance));
    glp_iocp parameters = search_parameters(state, deadline, static_cast<size_t>(std::llround(result.sum)));
    const int status = glp_intopt(glp, &parameters);
    const int found = glp_mip_status(glp);
    if ((status == 0 || status == GLP_EMIPGAP || status == GLP_ETMLIM) && (found == GLP_OPT || found == GLP_FEAS)) {
      std::vector<int32_t> channels = start;
      for (const int32_t ap : program.members) {
        const std::span<const int32_t> choices = problem.choices[static_cast<size_t>(ap)];
        for (size_t c = 0; c < choices.size(); ++c) {
          if (glp_mip_col_val(glp, program.x.at({ap, static_cast<int32_t>(c)})) > 0.5) {
            channels[static_cast<size_t>(ap)] = choices[c];
          }
        }
      }
      const double sum = shared_air(problem, channels);
      // The gap argument holds only for an incumbent no worse than the start it was sized for.
      const bool finished = (status == 0 && found == GLP_OPT) || (status == GLP_EMIPGAP && sum <= result.sum);
      // The start is kept unless the search shares strictly less, so an exact plan never renames
      // the greedy one's channels for nothing.
      if (sum < result.sum - kWholeTolerance) {
        result.channels = std::move(channels);
        result.sum = sum;
      }
      const double searched = state.best_bound > -INFINITY ? std::ceil(state.best_bound - kWholeTolerance) : 0.0;
      lower_bound = finished ? result.sum : std::max(lower_bound, searched);
    }
  }
  result.lower_bound = std::min(lower_bound, result.sum);
  result.proven = result.lower_bound >= result.sum - kWholeTolerance;
  return result;
}
