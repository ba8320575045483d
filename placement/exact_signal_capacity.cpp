// Exact capacity plan by signal and air time with GLPK. A card's place in the order it hears its
// sites is one column, so "on its strongest opened site" costs three rows a pair, not one row per
// pair of sites; only y is whole, the rest follows from it. The start enters through the
// heuristic callback. Depends on placement/signal_capacity, core/airtime and GLPK (glpk_search).
#include "placement/exact_signal_capacity.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/airtime.h"
#include "placement/exact_capacity.h"  // kMostExactCapacityPairs: the same cap on the same measure
#include "placement/glpk_search.h"
#include "placement/signal_capacity.h"

namespace {

// One of a card's sites, in the order it hears them.
struct Place {
  int32_t site = 0;  // existing access points first, then the candidates
  uint64_t units = 0;
};

// The most air time an access point's cards may sum to with each still getting `rate`, as
// SignalPlan::gets_rate compares: airtime_share only falls as the sum grows. 0 when not even the
// smallest sum does.
uint64_t most_units_at(float rate) {
  constexpr uint64_t kLargest = uint64_t{1} << 62;
  if (!(rate > 0.0f)) return kLargest;
  const auto gets_rate = [rate](uint64_t units) { return airtime_share(units) >= rate; };
  if (!gets_rate(1)) return 0;
  const double above = 2.0 * kAirtimeUnitsPerSecond / static_cast<double>(rate) + 2.0;
  uint64_t high = above < static_cast<double>(kLargest) ? static_cast<uint64_t>(above) : kLargest;  // does not
  if (gets_rate(high)) return high;
  uint64_t low = 1;  // does
  while (high - low > 1) {
    const uint64_t middle = low + (high - low) / 2;
    (gets_rate(middle) ? low : high) = middle;
  }
  return low;
}

// The candidates' indices of `cells`, ascending (a cell that is not one has none).
std::vector<int32_t> indices_of(const std::vector<Cell>& candidates, const std::vector<Cell>& cells) {
  std::vector<int32_t> indices;
  for (const Cell& cell : cells) {
    const auto at = std::find(candidates.begin(), candidates.end(), cell);
    if (at != candidates.end()) indices.push_back(static_cast<int32_t>(at - candidates.begin()));
  }
  std::sort(indices.begin(), indices.end());
  return indices;
}

// The question without GLPK: the cards' orders, which are required, and the air time allowed.
struct Instance {
  size_t existing = 0;
  std::vector<std::vector<Place>> order;  // per card of the protocol
  std::vector<bool> required;             // per card
  uint64_t most_units = 0;
  size_t sites = 0;
};

Instance instance_of(const SignalPlan& plan, const std::vector<std::vector<HeardLink>>& candidate_links,
                     const std::vector<int32_t>& required_cards, float rate) {
  Instance instance;
  instance.existing = plan.existing_count();
  instance.sites = instance.existing + candidate_links.size();
  instance.most_units = most_units_at(rate);
  const auto link = [&](size_t site, size_t card) -> const HeardLink& {
    return site < instance.existing ? plan.links_of(site)[card] : candidate_links[site - instance.existing][card];
  };
  instance.required.assign(plan.card_count(), false);
  for (size_t c = 0; c < plan.card_count(); ++c)
    instance.required[c] = std::binary_search(required_cards.begin(), required_cards.end(), plan.card_number(c));

  std::vector<bool> bounded(instance.sites, false);  // a required card can be on it
  instance.order.resize(plan.card_count());
  for (size_t c = 0; c < plan.card_count(); ++c) {
    std::vector<Place>& order = instance.order[c];
    for (size_t s = 0; s < instance.sites; ++s)
      if (link(s, c).units > 0) order.push_back({static_cast<int32_t>(s), link(s, c).units});
    std::stable_sort(order.begin(), order.end(),
                     [&](const Place& a, const Place& b) { return link(a.site, c).rssi_dbm > link(b.site, c).rssi_dbm; });
    // An existing access point is always there: the card never gets past it.
    const auto existing = std::find_if(order.begin(), order.end(),
                                       [&](const Place& p) { return static_cast<size_t>(p.site) < instance.existing; });
    if (existing != order.end()) order.erase(existing + 1, order.end());
    if (!instance.required[c]) continue;
    // A required card is on a site that gives it the rate alone; the sites after the last such
    // one never hold it.
    while (!order.empty() && order.back().units > instance.most_units) order.pop_back();
    for (const Place& p : order)
      if (p.units <= instance.most_units) bounded[static_cast<size_t>(p.site)] = true;
  }
  // Another card's load matters only on a site with a bound: past its last one the card is dropped.
  for (size_t c = 0; c < plan.card_count(); ++c) {
    if (instance.required[c]) continue;
    std::vector<Place>& order = instance.order[c];
    while (!order.empty() && !bounded[static_cast<size_t>(order.back().site)]) order.pop_back();
  }
  return instance;
}

struct Program {
  glp_prob* glpk = nullptr;
  std::vector<int> opened;                  // per site, its column; 0 for a site in no order
  std::vector<std::vector<int>> none_upto;  // per card, per place 0..m: none of its first places opened
  std::vector<int> carries;                 // per site, the column saying a required card is on it; 0: none
  int columns = 0;
};

Program build_program(const Instance& instance) {
  Program program;
  program.glpk = glp_create_prob();
  glp_prob* glpk = program.glpk;
  glp_set_obj_dir(glpk, GLP_MIN);
  const double most = static_cast<double>(instance.most_units);
  const auto share_of = [&](const Place& p) { return static_cast<double>(p.units) / most; };

  program.opened.assign(instance.sites, 0);
  for (const std::vector<Place>& order : instance.order) {
    for (const Place& p : order) {
      int& column = program.opened[static_cast<size_t>(p.site)];
      if (column != 0) continue;
      column = glp_add_cols(glpk, 1);
      glp_set_col_kind(glpk, column, GLP_BV);
      const bool existing = static_cast<size_t>(p.site) < instance.existing;
      if (existing) glp_set_col_bnds(glpk, column, GLP_FX, 1.0, 1.0);
      glp_set_obj_coef(glpk, column, existing ? 0.0 : 1.0);
    }
  }
  // The air time other cards may bring to a site: where it can pass the budget on its own, the
  // budget holds only while a required card is on the site.
  std::vector<double> others(instance.sites, 0.0);
  std::vector<bool> bounded(instance.sites, false);
  for (size_t c = 0; c < instance.order.size(); ++c) {
    for (const Place& p : instance.order[c]) {
      if (!instance.required[c]) others[static_cast<size_t>(p.site)] += share_of(p);
      if (instance.required[c] && p.units <= instance.most_units) bounded[static_cast<size_t>(p.site)] = true;
    }
  }
  program.carries.assign(instance.sites, 0);
  for (size_t s = 0; s < instance.sites; ++s) {
    if (!bounded[s] || others[s] <= 1.0) continue;
    program.carries[s] = glp_add_cols(glpk, 1);
    glp_set_col_kind(glpk, program.carries[s], GLP_BV);
  }

  MatrixEntries entries;
  std::vector<std::vector<std::pair<int, double>>> load(instance.sites);  // (column, share) per site
  program.none_upto.resize(instance.order.size());
  for (size_t c = 0; c < instance.order.size(); ++c) {
    const std::vector<Place>& order = instance.order[c];
    if (order.empty()) continue;
    std::vector<int>& none = program.none_upto[c];
    const int first = glp_add_cols(glpk, static_cast<int>(order.size()) + 1);
    for (size_t k = 0; k <= order.size(); ++k) {
      none.push_back(first + static_cast<int>(k));
      glp_set_col_bnds(glpk, none.back(), GLP_DB, 0.0, 1.0);
    }
    glp_set_col_bnds(glpk, none.front(), GLP_FX, 1.0, 1.0);
    if (instance.required[c]) glp_set_col_bnds(glpk, none.back(), GLP_FX, 0.0, 0.0);
    const int rows = glp_add_rows(glpk, static_cast<int>(3 * order.size()));
    for (size_t k = 1; k <= order.size(); ++k) {
      const Place& p = order[k - 1];
      const int before = none[k - 1];
      const int upto = none[k];
      const int y = program.opened[static_cast<size_t>(p.site)];
      const bool never_here = instance.required[c] && p.units > instance.most_units;
      const int row = rows + 3 * static_cast<int>(k - 1);
      // Falls from one place to the next exactly where the site is opened (and never where a
      // required card could not stay).
      glp_set_row_bnds(glpk, row, never_here ? GLP_FX : GLP_UP, 0.0, 0.0);
      entries.add(row, upto, 1.0);
      entries.add(row, before, -1.0);
      glp_set_row_bnds(glpk, row + 1, GLP_UP, 0.0, 1.0);
      entries.add(row + 1, upto, 1.0);
      entries.add(row + 1, y, 1.0);
      glp_set_row_bnds(glpk, row + 2, GLP_LO, 0.0, 0.0);
      entries.add(row + 2, upto, 1.0);
      entries.add(row + 2, before, -1.0);
      entries.add(row + 2, y, 1.0);
      if (never_here) continue;
      // x[c,s] = before - upto.
      load[static_cast<size_t>(p.site)].push_back({before, share_of(p)});
      load[static_cast<size_t>(p.site)].push_back({upto, -share_of(p)});
      const int carries = program.carries[static_cast<size_t>(p.site)];
      if (instance.required[c] && carries != 0) {
        const int tie = glp_add_rows(glpk, 1);
        glp_set_row_bnds(glpk, tie, GLP_UP, 0.0, 0.0);
        entries.add(tie, before, 1.0);
        entries.add(tie, upto, -1.0);
        entries.add(tie, carries, -1.0);
      }
    }
  }
  // The budget: sum of x R / T <= y, or <= y + L (1 - carries) where the others alone may bring
  // 1 + L.
  for (size_t s = 0; s < instance.sites; ++s) {
    if (!bounded[s]) continue;
    const int row = glp_add_rows(glpk, 1);
    const double spare = program.carries[s] != 0 ? others[s] - 1.0 : 0.0;
    glp_set_row_bnds(glpk, row, GLP_UP, 0.0, spare);
    for (const auto& [column, share] : load[s]) entries.add(row, column, share);
    entries.add(row, program.opened[s], -1.0);
    if (program.carries[s] != 0) entries.add(row, program.carries[s], spare);
  }
  entries.load(glpk);
  program.columns = glp_get_num_cols(glpk);
  return program;
}

// The plan as the program's column values (1-based): the cells in `open`, every card on the
// first opened site of its order.
std::vector<double> values_of(const Instance& instance, const Program& program, const std::vector<bool>& open) {
  std::vector<double> values(static_cast<size_t>(program.columns) + 1, 0.0);
  for (size_t s = 0; s < instance.sites; ++s)
    if (program.opened[s] != 0 && open[s]) values[static_cast<size_t>(program.opened[s])] = 1.0;
  for (size_t c = 0; c < instance.order.size(); ++c) {
    const std::vector<Place>& order = instance.order[c];
    if (order.empty()) continue;
    bool none = true;
    values[static_cast<size_t>(program.none_upto[c][0])] = 1.0;
    for (size_t k = 1; k <= order.size(); ++k) {
      const auto site = static_cast<size_t>(order[k - 1].site);
      if (none && open[site] && instance.required[c] && program.carries[site] != 0)
        values[static_cast<size_t>(program.carries[site])] = 1.0;
      none = none && !open[site];
      values[static_cast<size_t>(program.none_upto[c][k])] = none ? 1.0 : 0.0;
    }
  }
  return values;
}

// Whether the cells (candidate indices, ascending) give every required card the rate, as a
// Recalculate would connect the cards.
bool plan_gives_rate(const Network& network, const PlacementRequest& request, const std::vector<Cell>& candidates,
                     const std::vector<bool>& required, const std::vector<int32_t>& cells) {
  SignalPlan plan(network, request);
  for (const int32_t k : cells) plan.place(candidates[static_cast<size_t>(k)]);
  for (size_t c = 0; c < plan.card_count(); ++c)
    if (required[c] && !plan.gets_rate(c)) return false;
  return true;
}

std::vector<Cell> cells_at(const std::vector<Cell>& candidates, const std::vector<int32_t>& indices) {
  std::vector<Cell> cells;
  for (const int32_t k : indices) cells.push_back(candidates[static_cast<size_t>(k)]);
  return cells;
}

}  // namespace

ExactSignalCapacity solve_exact_signal_capacity(const Network& network, const PlacementRequest& request,
                                                const std::vector<Cell>& candidates,
                                                const std::vector<int32_t>& required, const std::vector<Cell>& start,
                                                double time_limit_seconds, ProgressPart progress) {
  ExactSignalCapacity result;
  const std::vector<int32_t> start_cells = indices_of(candidates, start);
  result.placed = cells_at(candidates, start_cells);
  if (start_cells.empty()) {
    result.ran = true;
    result.proven = true;
    return result;
  }
  const auto deadline = deadline_after(time_limit_seconds);
  const SignalPlan plan(network, request);
  std::vector<std::vector<HeardLink>> candidate_links;
  const ProgressPart weighing = progress.part(0.0, 0.3);
  for (size_t k = 0; k < candidates.size() && !progress.cancelled(); ++k) {
    weighing.at(static_cast<double>(k) / static_cast<double>(candidates.size()));
    candidate_links.push_back(plan.links_from(candidates[k]));
  }
  if (progress.cancelled()) return result;
  const Instance instance = instance_of(plan, candidate_links, required, request.rate);
  for (const std::vector<Place>& order : instance.order) result.pairs += order.size();
  if (result.pairs > kMostExactCapacityPairs) return result;
  // A required card with no site that can give it the rate has no plan; a start that holds rules
  // that out, so this is a start that does not.
  for (size_t c = 0; c < instance.order.size(); ++c)
    if (instance.required[c] && instance.order[c].empty()) return result;

  std::vector<bool> start_open(instance.sites, false);
  for (size_t s = 0; s < instance.existing; ++s) start_open[s] = true;
  for (const int32_t k : start_cells) start_open[instance.existing + static_cast<size_t>(k)] = true;

  QuietGlpk quiet;
  Program program = build_program(instance);
  SearchState search;
  search.progress = progress.part(0.3, 1.0);
  search.deadline = deadline;
  search.start = values_of(instance, program, start_open);

  glp_smcp lp_parameters = relaxation_parameters(deadline);
  int32_t lower_bound = 0;
  result.ran = glp_simplex(program.glpk, &lp_parameters) == 0 && glp_get_status(program.glpk) == GLP_OPT;
  if (result.ran) {
    lower_bound = ceil_bound(glp_get_obj_val(program.glpk));
    glp_iocp parameters = search_parameters(search, deadline, start_cells.size());
    const int status = glp_intopt(program.glpk, &parameters);
    const int found = glp_mip_status(program.glpk);
    if ((status == 0 || status == GLP_EMIPGAP || status == GLP_ETMLIM) && (found == GLP_OPT || found == GLP_FEAS)) {
      std::vector<int32_t> cells;
      for (size_t k = 0; k < candidates.size(); ++k) {
        const int column = program.opened[instance.existing + k];
        if (column != 0 && glp_mip_col_val(program.glpk, column) > 0.5) cells.push_back(static_cast<int32_t>(k));
      }
      // The gap argument holds only for an incumbent no worse than the start it was sized for. A
      // bound of the program is one of the plans too: its rows admit every plan that holds.
      const bool finished =
          (status == 0 && found == GLP_OPT) || (status == GLP_EMIPGAP && cells.size() <= start_cells.size());
      lower_bound = std::max(lower_bound, finished ? static_cast<int32_t>(cells.size()) : ceil_bound(search.best_bound));
      // Checked as the network will connect the cards, not as the program's tolerances read it.
      if (cells.size() < start_cells.size() &&
          plan_gives_rate(network, request, candidates, instance.required, cells)) {
        result.placed = cells_at(candidates, cells);
      }
    }
  }
  glp_delete_prob(program.glpk);

  const auto best = static_cast<int32_t>(result.placed.size());
  result.lower_bound = std::min(lower_bound, best);
  result.proven = result.ran && result.lower_bound == best;
  return result;
}
