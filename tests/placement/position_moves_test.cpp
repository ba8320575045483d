// The position moves, judged from outside: after a placement no single move of a placed access
// point raises the margins with every served card kept (each list built here from link_capacity
// and link_signal over the network the placement left, and compared as sorted lists), and the
// summary's lowest figure is the lowest of those margins. A corner access point, and a pair a cell
// apart, move while the smallest margin is held elsewhere.
#include "placement/position_moves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/commands.h"
#include "core/link_model.h"
#include "placement/card_margin.h"
#include "tests/core/console_capture.h"
#include "tests/placement/placement_fixtures.h"

namespace {

// Every margin of the plan in the network as it stands, with the placed access point of SSID
// `moved` on `to` instead (when given): each servable card's figure, and whether it meets the
// target. Capacity: link_capacity from its access point at its connected cards; coverage: the
// highest offer of an access point of the protocol carrying nothing; signal: the strongest signal.
struct Margins {
  std::vector<double> figures;
  bool all_served = true;
};

struct Move {
  int32_t ssid;
  Cell to;
};

Margins margins_of(const Network& network, const PlacementResult& result, std::optional<Move> moved = {}) {
  const PlacementRequest& request = result.request;
  const auto standing = [&](int32_t ssid) {
    AccessPoint ap = network.access_points()[static_cast<size_t>(ssid)];
    if (moved && moved->ssid == ssid) ap.cell = moved->to;
    return ap;
  };
  const auto served = [&](double figure) {
    if (request.target == PlacementTarget::kSignal) return figure >= request.signal_dbm;
    return figure > 0.0 && figure >= request.rate;
  };
  Margins margins;
  const auto take = [&](double figure) {
    margins.figures.push_back(figure);
    margins.all_served = margins.all_served && served(figure);
  };
  if (request.target == PlacementTarget::kCapacity) {
    for (const PlannedConnection& planned : result.connections) {
      const WifiCard& card = network.cards()[static_cast<size_t>(planned.card)];
      take(link_capacity(standing(card.connected_ap), card, network.environment()));
    }
  } else {
    for (size_t n = 0; n < network.cards().size(); ++n) {
      const WifiCard& card = network.cards()[n];
      if (card.protocol != request.protocol ||
          std::count(result.unservable.begin(), result.unservable.end(), static_cast<int32_t>(n)) > 0) {
        continue;
      }
      double best = -1e9;
      for (const AccessPoint& existing : network.access_points()) {
        if (existing.protocol != request.protocol) continue;
        AccessPoint ap = standing(existing.ssid);
        if (request.target == PlacementTarget::kSignal) {
          best = std::max(best, link_signal(ap, card, network.environment()).rssi_dbm.value_or(-1e9));
        } else {
          ap.connected_cards.clear();
          ap.airtime_units = 0;  // nothing on it: its offer alone
          best = std::max(best, static_cast<double>(link_capacity(ap, card, network.environment())));
        }
      }
      take(best);
    }
  }
  std::sort(margins.figures.begin(), margins.figures.end());
  return margins;
}

// Every cell one move away, found here by its own loop.
std::vector<Cell> one_move_from(const Cell& cell) {
  std::vector<Cell> cells;
  for (int32_t floor = cell.floor - 1; floor <= cell.floor + 1; ++floor)
    for (int32_t y = cell.y - 1; y <= cell.y + 1; ++y)
      for (int32_t x = cell.x - 1; x <= cell.x + 1; ++x) {
        const bool on_floor = floor == cell.floor && (x != cell.x || y != cell.y);
        const bool straight_up_or_down = floor != cell.floor && x == cell.x && y == cell.y;
        const bool inside = x >= 1 && x <= 16 && y >= 1 && y <= 16 && floor >= 0 && floor <= 4;
        if ((on_floor || straight_up_or_down) && inside) cells.push_back({x, y, floor});
      }
  return cells;
}

// No placed access point has a move that keeps every card served and raises the margins.
void expect_no_move_raises(const Network& network, const PlacementResult& result) {
  const Margins now = margins_of(network, result);
  ASSERT_TRUE(now.all_served) << "every servable card is served after the placement";
  for (size_t k = 0; k < result.placed.size(); ++k) {
    const int32_t ssid = result.first_ssid + static_cast<int32_t>(k);
    ASSERT_EQ(network.access_points()[static_cast<size_t>(ssid)].cell, result.placed[k]);
    for (const Cell& to : one_move_from(result.placed[k])) {
      const Margins after = margins_of(network, result, Move{ssid, to});
      const bool raises = after.all_served && std::lexicographical_compare(now.figures.begin(), now.figures.end(),
                                                                            after.figures.begin(), after.figures.end());
      EXPECT_FALSE(raises) << "AP " << ssid << " from " << cells_text({result.placed[k]}) << " to " << cells_text({to});
    }
  }
}

// The figure after the summary's words, as it reads.
double figure_after(const std::string& summary, const std::string& words) {
  const size_t at = summary.find(words);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no \"" << words << "\" in: " << summary;
    return 0.0;
  }
  return std::strtod(summary.c_str() + at + words.size(), nullptr);
}

struct PlacedCase {
  const char* name;
  Network network;
  PlacementRequest request;
};

std::vector<PlacedCase> placed_cases() {
  const Network office = building_of(random_cards(41, 60, 1, 16, 2));
  const Network with_one = building_of(random_cards(42, 50, 1, 16, 2), {make_ap(8, 8, 1, 40)});
  const Network indoor_office = in_model(office, RadioModel::kIndoor);
  return {
      {"capacity, three floors of desks", office, capacity_request_of(50, 0.2f)},
      {"capacity, exact", building_of(random_cards(43, 30, 1, 16, 1)),
       capacity_request_of(60, 0.1f, PlacementMethod::kExact)},
      {"capacity, an existing access point and walls", with_random_walls(with_one, 7, 20),
       capacity_request_of(80, 0.05f)},
      {"capacity, indoor: the office at 5 Mbit/s", indoor_office, capacity_request_of(50, 5.0f)},
      {"coverage", office, request_of(50, 0.2f)},
      {"coverage, exact, an existing access point", with_one, request_of(60, 0.1f, PlacementMethod::kExact)},
      {"coverage, indoor behind walls", with_random_walls(indoor_office, 9, 25), request_of(30, 6.0f)},
      {"signal, indoor", indoor_office, signal_request_of(20, -67.0f)},
      {"signal, indoor, exact, behind walls", with_random_walls(indoor_office, 10, 25),
       signal_request_of(40, -60.0f, PlacementMethod::kExact)},
      {"capacity of protocol a among cards and access points of every protocol", random_building(44, 120, 4),
       capacity_request_of(80, 0.1f, PlacementMethod::kGreedy, Protocol::kA)},
      {"coverage of protocol b among cards and access points of every protocol", random_building(46, 120, 4),
       request_of(80, 0.1f, PlacementMethod::kGreedy, Protocol::kB)},
  };
}

TEST(PositionMovesTest, NoSingleMoveRaisesTheMarginsAndTheSummarySaysTheLowest) {
  for (PlacedCase& c : placed_cases()) {
    SCOPED_TRACE(c.name);
    c.request.time_limit_seconds = 5.0;
    const PlacementResult result = plan_placement(c.network, c.request);
    ASSERT_FALSE(result.placed.empty());
    Session session(c.network);
    const ConsoleCapture swallowed;
    const CommandOutcome outcome = command_apply_placement(session, result);
    ASSERT_TRUE(outcome.result.ok()) << outcome.status;
    const Network& network = session.network;
    expect_no_move_raises(network, result);

    // The lowest margin, read from what the network now gives, and the summary's figure.
    const double lowest = margins_of(network, result).figures.front();
    const std::optional<double> measured = lowest_figure(network, result);
    ASSERT_TRUE(measured.has_value());
    EXPECT_EQ(*measured, lowest);
    if (c.request.target == PlacementTarget::kSignal) {
      const double shown = figure_after(outcome.status, "; the weakest hears ");
      EXPECT_LE(shown, lowest + 1e-5);
      EXPECT_GT(shown, lowest - 0.1) << outcome.status;
    } else {
      const char* words = c.request.target == PlacementTarget::kCapacity ? "; the lowest gets " : "; the lowest is offered ";
      const double shown = figure_after(outcome.status, words);
      // No more than the card has, as the float it has it in.
      EXPECT_LE(static_cast<float>(shown), static_cast<float>(lowest));
      EXPECT_GT(shown, lowest * 0.99) << outcome.status;
    }
    if (c.request.method == PlacementMethod::kExact && result.optimum_proven) {
      EXPECT_NE(outcome.status.find("; optimum proven: " + std::to_string(result.placed.size())), std::string::npos)
          << "the moves keep the proven count: " << outcome.status;
    }
  }
}

// The plan's capacity cards judged at their final loads: the report's table after the placement
// shows each planned card's capacity, and the lowest of them is the summary's.
TEST(PositionMovesTest, TheLowestCapacityIsTheLowestTheReportShows) {
  Session session(building_of(random_cards(45, 40, 1, 16, 1)));
  const ConsoleCapture swallowed;
  const CommandOutcome outcome = command_place_access_points(session, capacity_request_of(50, 0.3f));
  ASSERT_TRUE(outcome.result.ok()) << outcome.status;
  double lowest = 1e9;
  for (const WifiCard& card : session.network.cards()) {
    ASSERT_GE(card.connected_ap, 0);
    const AccessPoint& ap = session.network.access_points()[static_cast<size_t>(card.connected_ap)];
    lowest = std::min(lowest, static_cast<double>(link_capacity(ap, card, session.network.environment())));
  }
  const double shown = figure_after(outcome.status, "; the lowest gets ");
  EXPECT_LE(static_cast<float>(shown), static_cast<float>(lowest));
  EXPECT_GT(shown, lowest * 0.99) << outcome.status;
}

// A plan written by hand, as the greedy method could leave one: each access point starts where
// the test puts it, its cards connected as the plan connects them.
PlacementResult capacity_plan(const std::vector<Cell>& placed, const std::vector<PlannedConnection>& connections,
                              float power, float rate) {
  PlacementResult result;
  result.request = capacity_request_of(power, rate);
  result.placed = placed;
  result.connections = connections;
  result.cards_of_protocol = static_cast<int32_t>(connections.size());
  return result;
}

double distance(const Cell& a, const Cell& b) {
  return std::hypot(a.x - b.x, a.y - b.y, 0.5 * (a.floor - b.floor));
}

// A corner access point, as a tie can leave one: at (1,1,0) for desks 32 to 35 m away. It walks
// towards them and every desk gets more.
TEST(PositionMovesTest, ACornerAccessPointMovesTowardsItsDesks) {
  const Network network = building_of({make_card(6, 5, 0), make_card(6, 6, 0), make_card(5, 6, 0)});
  PlacementResult result = capacity_plan({{1, 1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, 100, 0.0001f);
  Network before = network;
  console_lines_of([&] { ASSERT_TRUE(apply_placement(before, result)); });
  const Margins was = margins_of(before, result);
  ASSERT_TRUE(was.all_served);

  move_to_better_cells(network, result);
  ASSERT_EQ(result.placed.size(), 1u);
  EXPECT_LT(distance(result.placed[0], {6, 6, 0}), 2.0) << cells_text(result.placed);
  Network after = network;
  console_lines_of([&] { ASSERT_TRUE(apply_placement(after, result)); });
  const Margins now = margins_of(after, result);
  EXPECT_GT(now.figures.front(), 10 * was.figures.front());
  expect_no_move_raises(after, result);
}

// A pair a cell apart, each with desks of its own on either side, while the smallest margin is a
// card an existing access point keeps, which no move changes: both move, apart.
TEST(PositionMovesTest, APairACellApartMovesApartWhileTheLowestIsHeldElsewhere) {
  const Network network =
      building_of({connected_to(make_card(14, 14, 4), 0), make_card(5, 1, 0), make_card(6, 2, 0),
                   make_card(1, 6, 0), make_card(2, 7, 0)},
                  {make_ap(10, 10, 4, 5)});
  PlacementResult result =
      capacity_plan({{1, 1, 0}, {1, 2, 0}}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}, 100, 0.0001f);
  result.first_ssid = 1;
  Network before = network;
  console_lines_of([&] { ASSERT_TRUE(apply_placement(before, result)); });
  const WifiCard& far = before.cards()[0];
  const double held = link_capacity(before.access_points()[0], far, before.environment());
  std::vector<double> pair;
  for (int32_t n = 1; n <= 4; ++n) {
    const WifiCard& card = before.cards()[static_cast<size_t>(n)];
    pair.push_back(link_capacity(before.access_points()[static_cast<size_t>(card.connected_ap)], card, before.environment()));
  }
  ASSERT_TRUE(margins_of(before, result).all_served);
  ASSERT_LT(held, *std::min_element(pair.begin(), pair.end())) << "the smallest margin is the far card's";

  move_to_better_cells(network, result);
  EXPECT_NE(result.placed[0], (Cell{1, 1, 0}));
  EXPECT_NE(result.placed[1], (Cell{1, 2, 0}));
  EXPECT_GT(distance(result.placed[0], result.placed[1]), 3.0) << cells_text(result.placed);
  Network after = network;
  console_lines_of([&] { ASSERT_TRUE(apply_placement(after, result)); });
  EXPECT_EQ(margins_of(after, result).figures.front(), held);
  expect_no_move_raises(after, result);
}

// Coverage: an access point in the corner serves its cards as the only one; it moves off the
// corner to raise their offers, and never so far that one falls below the rate.
TEST(PositionMovesTest, ACoverageMoveKeepsEveryCardServed) {
  const Network network = building_of({make_card(1, 1, 0), make_card(6, 6, 0), make_card(3, 3, 1)});
  PlacementResult result;
  result.request = request_of(100, 0.0005f);
  result.placed = {{1, 1, 0}};
  result.cards_of_protocol = 3;
  Network before = network;
  console_lines_of([&] { ASSERT_TRUE(apply_placement(before, result)); });
  ASSERT_TRUE(margins_of(before, result).all_served);

  move_to_better_cells(network, result);
  EXPECT_NE(result.placed[0], (Cell{1, 1, 0}));
  Network after = network;
  console_lines_of([&] { ASSERT_TRUE(apply_placement(after, result)); });
  expect_no_move_raises(after, result);
}

TEST(PositionMovesTest, AStopAskedForLeavesTheAccessPointsWhereTheyStand) {
  const Network network = building_of({make_card(6, 5, 0)});
  PlacementResult result = capacity_plan({{1, 1, 0}}, {{0, 0}}, 100, 0.002f);
  WorkProgress stopped;
  stopped.cancel = true;
  move_to_better_cells(network, result, {&stopped, 0.0, 1.0});
  EXPECT_EQ(result.placed, (std::vector<Cell>{{1, 1, 0}}));
}

TEST(PositionMovesTest, AMoveIsToTheTenCellsAroundThatTheBuildingHas) {
  struct NeighbourCase {
    Cell from;
    size_t count;
  };
  const NeighbourCase cases[] = {{{8, 8, 2}, 10}, {{1, 1, 0}, 4}, {{16, 16, 4}, 4}, {{1, 8, 4}, 6}, {{8, 16, 2}, 7}};
  for (const NeighbourCase& c : cases) {
    const std::vector<Cell> cells = neighbouring_cells(c.from);
    EXPECT_EQ(cells.size(), c.count) << cells_text({c.from});
    EXPECT_EQ(cells, one_move_from(c.from)) << "in the placement's order, floor, y, x";
  }
}

// Among equal margins: nearer (8.5, 8.5) on the plan, whatever the floor; then floor, y, x.
TEST(PositionMovesTest, AmongEqualMarginsTheCellNearerTheCentreWins) {
  struct CentreCase {
    Cell a;
    Cell b;
    bool a_wins;
  };
  const CentreCase cases[] = {
      {{8, 8, 4}, {2, 2, 0}, true},   {{9, 9, 0}, {8, 8, 0}, false}, {{8, 9, 1}, {9, 8, 0}, false},
      {{9, 8, 0}, {8, 9, 1}, true},   {{1, 1, 0}, {16, 16, 0}, true}, {{8, 7, 0}, {8, 8, 0}, false},
      {{8, 8, 2}, {8, 8, 2}, false},
  };
  for (const CentreCase& c : cases)
    EXPECT_EQ(nearer_centre(c.a, c.b), c.a_wins) << cells_text({c.a}) << " against " << cells_text({c.b});
}

}  // namespace
