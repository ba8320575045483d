// Exact capacity plan with GLPK. Per site its levels are the distinct rooms of the cards it
// reaches, capped at the most cards one access point there can carry at all; a card of room r can
// use a slot of any level up to r, which a chain of flows from each level to the one below it
// says in one row per level. The start enters through the heuristic callback. Depends on
// placement/capacity_plan and GLPK (glpk_search).
#include "placement/exact_capacity.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "placement/glpk_search.h"

namespace {

// Past this many pairs the reduction itself would take seconds; such a program would be far over
// kMostExactCapacityPairs anyway.
constexpr size_t kMostPairsToReduce = 200000;

// One site's part of the program. Columns: a count per level (of the access points of that level
// or below; at most 1 for an existing access point), then a flow from each level but the lowest
// down to the one below, then one share per card it reaches (in reach order). Rows: each level's
// capacity, the count not falling from one level to the next, and each share bounded by the
// access points that can carry it.
struct SiteColumns {
  std::vector<int32_t> levels;    // ascending
  std::vector<int32_t> level_of;  // per reach entry, the index of its (capped) room in `levels`
  int first_count = 0;            // 1-based GLPK columns and rows
  int first_flow = 0;
  int first_share = 0;
  int first_row = 0;
};

// The most cards one access point at the site can carry: the largest n with n cards of room n or more.
int32_t most_carried(const CapacitySite& site) {
  std::vector<int32_t> rooms;
  for (const SiteReach& reach : site.reach) rooms.push_back(reach.room);
  std::sort(rooms.begin(), rooms.end(), std::greater<>());
  int32_t n = 0;
  while (static_cast<size_t>(n) < rooms.size() && rooms[static_cast<size_t>(n)] >= n + 1) ++n;
  return n;
}

SiteColumns levels_of(const CapacitySite& site) {
  SiteColumns columns;
  const int32_t cap = most_carried(site);
  for (const SiteReach& reach : site.reach) columns.levels.push_back(std::min(reach.room, cap));
  std::sort(columns.levels.begin(), columns.levels.end());
  columns.levels.erase(std::unique(columns.levels.begin(), columns.levels.end()), columns.levels.end());
  for (const SiteReach& reach : site.reach) {
    const auto at = std::lower_bound(columns.levels.begin(), columns.levels.end(), std::min(reach.room, cap));
    columns.level_of.push_back(static_cast<int32_t>(at - columns.levels.begin()));
  }
  return columns;
}

// The program is built over the sites that matter: each site's rooms capped at the most cards one
// access point there can carry (a level above it is never used), and a cell dropped when another
// cell leaves every card at least as much room, so any access point there could stand there
// instead. Equal cells keep the earlier.
struct ReducedSites {
  CapacityProblem problem;         // the same cards, the kept sites with capped rooms
  std::vector<int32_t> original;   // per kept site, its index in the full problem
  std::vector<int32_t> stand_in;   // per site of the full problem, the kept site that replaces it
                                   // (-1 for a site left with no card), for a card not alone there
  std::vector<int32_t> alone_at;   // per card, the kept cell for a new access point with it alone
};

ReducedSites reduce_sites(const CapacityProblem& full) {
  std::vector<std::vector<SiteReach>> capped(full.sites.size());
  for (size_t s = 0; s < full.sites.size(); ++s) {
    const int32_t cap = most_carried(full.sites[s]);
    for (const SiteReach& reach : full.sites[s].reach)
      capped[s].push_back({reach.card, std::min(reach.room, cap), reach.offer});
  }
  // A card of room 1 at a cell can only be alone there, and alone it can stand at the cell where
  // it has the most room as well: so only that one cell keeps a pair of room 1 with it.
  std::vector<int32_t> best_cell(full.cards.size(), -1);
  std::vector<int32_t> best_room(full.cards.size(), 0);
  for (size_t s = full.existing_sites; s < full.sites.size(); ++s) {
    for (const SiteReach& reach : capped[s]) {
      if (reach.room <= best_room[static_cast<size_t>(reach.card)]) continue;
      best_room[static_cast<size_t>(reach.card)] = reach.room;
      best_cell[static_cast<size_t>(reach.card)] = static_cast<int32_t>(s);
    }
  }
  for (size_t s = full.existing_sites; s < full.sites.size(); ++s) {
    std::vector<SiteReach>& reach = capped[s];
    reach.erase(std::remove_if(reach.begin(), reach.end(),
                               [&](const SiteReach& r) {
                                 return r.room == 1 && best_cell[static_cast<size_t>(r.card)] != static_cast<int32_t>(s);
                               }),
                reach.end());
  }
  // The cells that reach each card: a cell's possible dominators are among those of its first card.
  std::vector<std::vector<int32_t>> cells_of_card(full.cards.size());
  for (size_t s = full.existing_sites; s < full.sites.size(); ++s)
    for (const SiteReach& reach : capped[s])
      cells_of_card[static_cast<size_t>(reach.card)].push_back(static_cast<int32_t>(s));
  const auto room_at = [&](size_t site, int32_t card) {
    const std::vector<SiteReach>& reach = capped[site];
    const auto at = std::lower_bound(reach.begin(), reach.end(), card,
                                     [](const SiteReach& r, int32_t c) { return r.card < c; });
    return at != reach.end() && at->card == card ? at->room : 0;
  };
  // `by` leaves every card of `site` at least its room there; when both leave the same, the
  // earlier of the two wins.
  const auto dominates = [&](size_t by, size_t site) {
    if (capped[by].size() < capped[site].size()) return false;
    bool equal = capped[by].size() == capped[site].size();
    for (const SiteReach& reach : capped[site]) {
      const int32_t room = room_at(by, reach.card);
      if (room < reach.room) return false;
      equal = equal && room == reach.room;
    }
    return !equal || by < site;
  };

  std::vector<int32_t> dominator(full.sites.size(), -1);
  for (size_t s = full.existing_sites; s < full.sites.size(); ++s) {
    if (capped[s].empty()) continue;
    for (const int32_t by : cells_of_card[static_cast<size_t>(capped[s].front().card)]) {
      if (static_cast<size_t>(by) != s && dominates(static_cast<size_t>(by), s)) {
        dominator[s] = by;
        break;
      }
    }
  }

  ReducedSites reduced;
  reduced.problem.cards = full.cards;
  reduced.problem.existing_fit = full.existing_fit;
  reduced.stand_in.assign(full.sites.size(), -1);
  for (size_t s = 0; s < full.sites.size(); ++s) {
    if (dominator[s] >= 0 || capped[s].empty()) continue;
    if (s < full.existing_sites) ++reduced.problem.existing_sites;
    reduced.stand_in[s] = static_cast<int32_t>(reduced.original.size());
    reduced.original.push_back(static_cast<int32_t>(s));
    reduced.problem.sites.push_back({full.sites[s].cell, full.sites[s].ssid, capped[s]});
  }
  // Dominance is transitive and equal cells give way in one direction only, so following the
  // dominators ends at a kept cell.
  for (size_t s = 0; s < full.sites.size(); ++s) {
    size_t at = s;
    while (dominator[at] >= 0) at = static_cast<size_t>(dominator[at]);
    reduced.stand_in[s] = reduced.stand_in[at];
  }
  for (size_t card = 0; card < full.cards.size(); ++card) {
    const int32_t cell = best_cell[card];
    reduced.alone_at.push_back(cell >= 0 ? reduced.stand_in[static_cast<size_t>(cell)] : -1);
  }
  return reduced;
}

struct Program {
  glp_prob* glpk = nullptr;
  std::vector<SiteColumns> sites;
  int columns = 0;
};

Program build_program(const CapacityProblem& problem) {
  Program program;
  program.glpk = glp_create_prob();
  glp_prob* glpk = program.glpk;
  glp_set_obj_dir(glpk, GLP_MIN);
  const auto card_rows = static_cast<int>(problem.cards.size());
  glp_add_rows(glpk, card_rows);
  for (int row = 1; row <= card_rows; ++row) glp_set_row_bnds(glpk, row, GLP_FX, 1.0, 1.0);

  MatrixEntries entries;
  for (size_t s = 0; s < problem.sites.size(); ++s) {
    const CapacitySite& site = problem.sites[s];
    const bool cell = problem.is_cell(s);
    SiteColumns columns = levels_of(site);
    const auto levels = static_cast<int>(columns.levels.size());
    const auto pairs = static_cast<int>(site.reach.size());
    // Counts here are cumulative: column j is the number of access points of level j or below,
    // so a card's share is bounded by one column, and the top one is the site's count.
    columns.first_count = glp_add_cols(glpk, levels);
    columns.first_flow = levels > 1 ? glp_add_cols(glpk, levels - 1) : 0;
    columns.first_share = glp_add_cols(glpk, pairs);
    // Rows: per level its capacity; per level above the lowest, the count not falling; per pair
    // the share bounded by the access points that can carry it (those of its level or below).
    // The last are not needed for a whole solution to hold (the level rows see to that), but they
    // close most of the relaxation's gap.
    columns.first_row = glp_add_rows(glpk, levels + (levels - 1) + pairs);
    const int first_monotone = columns.first_row + levels;
    const int first_bound = first_monotone + levels - 1;

    for (int j = levels; j-- > 0;) {
      const int count = columns.first_count + j;
      glp_set_col_kind(glpk, count, GLP_IV);
      glp_set_col_bnds(glpk, count, GLP_DB, 0.0, cell ? static_cast<double>(pairs) : 1.0);
    }
    glp_set_obj_coef(glpk, columns.first_count + levels - 1, cell ? 1.0 : 0.0);
    for (int j = 0; j < levels; ++j) {
      const int32_t level = columns.levels[static_cast<size_t>(j)];
      // Cards of this level, flow in from above, flow out below, at most `level` per access point
      // of this level (the count up to j less the count up to j-1).
      const int row = columns.first_row + j;
      glp_set_row_bnds(glpk, row, GLP_UP, 0.0, 0.0);
      entries.add(row, columns.first_count + j, -static_cast<double>(level));
      if (j > 0) entries.add(row, columns.first_count + j - 1, static_cast<double>(level));
      if (j + 1 < levels) entries.add(row, columns.first_flow + j, 1.0);  // flow (j+1) -> j
      if (j > 0) entries.add(row, columns.first_flow + j - 1, -1.0);       // flow j -> (j-1)
      if (j > 0) {
        const int monotone = first_monotone + j - 1;
        glp_set_row_bnds(glpk, monotone, GLP_LO, 0.0, 0.0);
        entries.add(monotone, columns.first_count + j, 1.0);
        entries.add(monotone, columns.first_count + j - 1, -1.0);
      }
    }
    for (int j = 0; j + 1 < levels; ++j) glp_set_col_bnds(glpk, columns.first_flow + j, GLP_LO, 0.0, 0.0);
    for (int k = 0; k < pairs; ++k) {
      const int share = columns.first_share + k;
      glp_set_col_bnds(glpk, share, GLP_DB, 0.0, 1.0);
      entries.add(site.reach[static_cast<size_t>(k)].card + 1, share, 1.0);
      entries.add(columns.first_row + columns.level_of[static_cast<size_t>(k)], share, 1.0);
      const int bound = first_bound + k;
      glp_set_row_bnds(glpk, bound, GLP_UP, 0.0, 0.0);
      entries.add(bound, share, 1.0);
      entries.add(bound, columns.first_count + columns.level_of[static_cast<size_t>(k)], -1.0);
    }
    program.sites.push_back(std::move(columns));
  }
  entries.load(glpk);
  program.columns = glp_get_num_cols(glpk);
  return program;
}

// The plan as the program's column values (1-based).
std::vector<double> values_of(const CapacityProblem& problem, const Program& program, const CapacityPlan& plan) {
  std::vector<double> values(static_cast<size_t>(program.columns) + 1, 0.0);
  for (const PlannedAccessPoint& ap : plan.access_points) {
    const CapacitySite& site = problem.sites[static_cast<size_t>(ap.site)];
    const SiteColumns& columns = program.sites[static_cast<size_t>(ap.site)];
    const auto load = static_cast<int32_t>(ap.cards.size());
    // The lowest level that carries the load: a level is some card's room, and every card on it
    // has room `load` or more.
    const auto slot = static_cast<int>(std::lower_bound(columns.levels.begin(), columns.levels.end(), load) -
                                       columns.levels.begin());
    for (size_t j = static_cast<size_t>(slot); j < columns.levels.size(); ++j)
      values[static_cast<size_t>(columns.first_count) + j] += 1.0;
    for (const int32_t card : ap.cards) {
      const auto at = std::lower_bound(site.reach.begin(), site.reach.end(), card,
                                       [](const SiteReach& reach, int32_t c) { return reach.card < c; });
      const auto k = static_cast<size_t>(at - site.reach.begin());
      values[static_cast<size_t>(columns.first_share) + k] = 1.0;
      for (int j = slot; j < columns.level_of[k]; ++j) values[static_cast<size_t>(columns.first_flow + j)] += 1.0;
    }
  }
  return values;
}

// The solution read back: each card on the site of its largest share, and each site's cards dealt
// to its access points, the lowest level first taking the cards of the least room. Holds when the
// program's solution is whole; the caller checks.
CapacityPlan plan_of(const CapacityProblem& problem, const Program& program) {
  std::vector<int32_t> site_of(problem.cards.size(), -1);
  std::vector<double> share_of(problem.cards.size(), 0.0);
  for (size_t s = 0; s < problem.sites.size(); ++s) {
    const SiteColumns& columns = program.sites[s];
    for (size_t k = 0; k < problem.sites[s].reach.size(); ++k) {
      const double share = glp_mip_col_val(program.glpk, columns.first_share + static_cast<int>(k));
      const auto card = static_cast<size_t>(problem.sites[s].reach[k].card);
      if (share > share_of[card]) {
        share_of[card] = share;
        site_of[card] = static_cast<int32_t>(s);
      }
    }
  }
  std::vector<std::vector<std::pair<int32_t, int32_t>>> on_site(problem.sites.size());  // (level index, card)
  for (size_t s = 0; s < problem.sites.size(); ++s) {
    const std::vector<SiteReach>& reach = problem.sites[s].reach;
    for (size_t k = 0; k < reach.size(); ++k)
      if (site_of[static_cast<size_t>(reach[k].card)] == static_cast<int32_t>(s))
        on_site[s].push_back({program.sites[s].level_of[k], reach[k].card});
  }

  CapacityPlan plan;
  for (size_t s = 0; s < problem.sites.size(); ++s) {
    std::vector<std::pair<int32_t, int32_t>>& cards = on_site[s];
    std::sort(cards.begin(), cards.end());
    const SiteColumns& columns = program.sites[s];
    size_t next = 0;
    for (size_t j = 0; j < columns.levels.size() && next < cards.size(); ++j) {
      const auto up_to = [&](size_t level) {
        return std::lround(glp_mip_col_val(program.glpk, columns.first_count + static_cast<int>(level)));
      };
      const auto count = static_cast<int32_t>(up_to(j) - (j > 0 ? up_to(j - 1) : 0));
      for (int32_t a = 0; a < count && next < cards.size(); ++a) {
        PlannedAccessPoint ap{static_cast<int32_t>(s), {}};
        while (next < cards.size() && ap.cards.size() < static_cast<size_t>(columns.levels[j]) &&
               cards[next].first >= static_cast<int32_t>(j))
          ap.cards.push_back(cards[next++].second);
        if (!ap.cards.empty()) plan.access_points.push_back(std::move(ap));
      }
    }
    // Cards left over (a solution that was not whole) are on no access point: the check refuses
    // the plan.
  }
  put_in_order(problem, plan);
  return plan;
}

}  // namespace

ExactCapacity solve_exact_capacity(const CapacityProblem& problem, const CapacityPlan& start,
                                   double time_limit_seconds, ProgressPart progress) {
  ExactCapacity result;
  result.plan = start;
  const size_t start_count = start.new_access_points(problem);
  if (start_count == 0) {
    result.ran = true;
    result.proven = true;
    return result;
  }
  size_t pairs = 0;
  for (const CapacitySite& site : problem.sites) pairs += site.reach.size();
  if (pairs > kMostPairsToReduce) return result;
  const auto deadline = deadline_after(time_limit_seconds);

  const ReducedSites reduced = reduce_sites(problem);
  size_t kept_pairs = 0;
  for (const CapacitySite& site : reduced.problem.sites) kept_pairs += site.reach.size();
  if (kept_pairs > kMostExactCapacityPairs) return result;
  // The start on the kept sites: each access point where the cell standing in for its own is, a new
  // one with a single card where that card has the most room.
  CapacityPlan reduced_start = start;
  for (PlannedAccessPoint& ap : reduced_start.access_points) {
    const bool alone_new = problem.is_cell(static_cast<size_t>(ap.site)) && ap.cards.size() == 1;
    ap.site = alone_new ? reduced.alone_at[static_cast<size_t>(ap.cards.front())]
                        : reduced.stand_in[static_cast<size_t>(ap.site)];
  }

  QuietGlpk quiet;
  Program program = build_program(reduced.problem);
  SearchState search;
  search.progress = progress;
  search.deadline = deadline;
  search.start = values_of(reduced.problem, program, reduced_start);

  glp_smcp lp_parameters = relaxation_parameters(deadline);
  int32_t lower_bound = 0;
  // Without the relaxation solved in time there is no bound from the program.
  result.ran = glp_simplex(program.glpk, &lp_parameters) == 0 && glp_get_status(program.glpk) == GLP_OPT;
  if (result.ran) {
    lower_bound = ceil_bound(glp_get_obj_val(program.glpk));

    glp_iocp parameters = search_parameters(search, deadline, start_count);
    // GLPK's own cuts proved buildings of 100 cards at low rates several times faster.
    parameters.gmi_cuts = GLP_ON;
    parameters.mir_cuts = GLP_ON;
    parameters.cov_cuts = GLP_ON;
    parameters.clq_cuts = GLP_ON;
    const int status = glp_intopt(program.glpk, &parameters);
    const int found = glp_mip_status(program.glpk);
    if ((status == 0 || status == GLP_EMIPGAP || status == GLP_ETMLIM) && (found == GLP_OPT || found == GLP_FEAS)) {
      CapacityPlan plan = plan_of(reduced.problem, program);
      for (PlannedAccessPoint& ap : plan.access_points) ap.site = reduced.original[static_cast<size_t>(ap.site)];
      put_in_order(problem, plan);
      move_to_most_room(problem, plan);
      // The new access points in the cells' own order, as the exact cover gives its cells.
      std::stable_sort(plan.access_points.begin(), plan.access_points.end(),
                       [&](const PlannedAccessPoint& a, const PlannedAccessPoint& b) {
                         const bool cell_a = problem.is_cell(static_cast<size_t>(a.site));
                         const bool cell_b = problem.is_cell(static_cast<size_t>(b.site));
                         return cell_a == cell_b ? cell_a && a.site < b.site : !cell_a;
                       });
      const size_t count = plan.new_access_points(problem);
      // The gap argument holds only for an incumbent no worse than the start it was sized for.
      const bool finished = (status == 0 && found == GLP_OPT) || (status == GLP_EMIPGAP && count <= start_count);
      if (count <= start_count && plan_holds(problem, plan)) result.plan = std::move(plan);
      lower_bound = std::max(lower_bound, finished ? static_cast<int32_t>(count) : ceil_bound(search.best_bound));
    }
  }
  glp_delete_prob(program.glpk);

  const auto best = static_cast<int32_t>(result.plan.new_access_points(problem));
  result.lower_bound = std::min(lower_bound, best);
  result.proven = result.ran && result.lower_bound == best;
  return result;
}
