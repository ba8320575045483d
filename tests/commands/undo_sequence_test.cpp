// Long random sequences of every kind of command, refusals among them, with undos and redos
// between. After every action the session's network must equal, field for field and to the bit,
// the one the same commands give without the undone steps: each surviving command run again, with
// the same seed of the session's generator, on the network its predecessors gave (and, every so often and at the end,
// the whole surviving list replayed on a fresh session). The working folder is a scratch folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "tests/files/scratch_dir.h"
#include "tests/files/topology_bytes.h"

namespace {

enum class Kind {
  kAddAp,
  kAddCard,
  kDemo,
  kClear,
  kImport,
  kRecalculate,
  kReport,
  kPlace,
  kMoveAp,
  kMoveCard,
  kSetAp,
  kSetCard,
  kRemoveAp,
  kRemoveCard,
  kExport,  // no step: it changes nothing
  kUndo,
  kRedo,
};

struct Command {
  Kind kind = Kind::kUndo;
  int32_t device = 0;  // SSID or card number
  Cell cell = {1, 1, 0};
  int32_t power = 0;
  Protocol protocol = Protocol::kG;
  const char* file = "";
  unsigned seed = 0;  // the session's generator is seeded with it before the command runs
  bool step = false;  // carried out, as the test judges it from the network before
};

const char* const kGoodFiles[] = {"office.top", "empty.top"};
const char* const kBadFiles[] = {"gone.top", "cut.top"};

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Command next(const Network& network) {
    Command c;
    c.seed = static_cast<unsigned>(random_());
    const auto aps = static_cast<int32_t>(network.access_points().size());
    const auto cards = static_cast<int32_t>(network.cards().size());
    const int roll = pick(0, 99);
    // Undo and redo often enough to reach far back; demo and clear seldom, so networks grow.
    if (roll < 18) {
      c.kind = Kind::kUndo;
    } else if (roll < 30) {
      c.kind = Kind::kRedo;
    } else if (roll < 38) {
      c.kind = Kind::kAddAp;
    } else if (roll < 50) {
      c.kind = Kind::kAddCard;
    } else if (roll < 54) {
      c.kind = Kind::kDemo;
    } else if (roll < 56) {
      c.kind = Kind::kClear;
    } else if (roll < 59) {
      c.kind = Kind::kImport;
    } else if (roll < 63) {
      c.kind = Kind::kRecalculate;
    } else if (roll < 66) {
      c.kind = Kind::kReport;
    } else if (roll < 68) {
      c.kind = Kind::kPlace;
    } else if (roll < 74) {
      c.kind = Kind::kMoveAp;
    } else if (roll < 80) {
      c.kind = Kind::kMoveCard;
    } else if (roll < 84) {
      c.kind = Kind::kSetAp;
    } else if (roll < 88) {
      c.kind = Kind::kSetCard;
    } else if (roll < 92) {
      c.kind = Kind::kRemoveAp;
    } else if (roll < 97) {
      c.kind = Kind::kRemoveCard;
    } else {
      c.kind = Kind::kExport;
    }
    // One entry in eight out of range; one device number in eight past the end.
    const bool entry_ok = pick(0, 7) != 0;
    c.cell = {entry_ok ? pick(1, 16) : 17, pick(1, 16), pick(0, 5)};
    c.power = entry_ok ? pick(0, 100) : -1;
    c.protocol = pick(0, 3) == 0 ? Protocol::kA : (pick(0, 5) == 0 ? Protocol::kB : Protocol::kG);
    const bool ap_kind = c.kind == Kind::kMoveAp || c.kind == Kind::kSetAp || c.kind == Kind::kRemoveAp;
    const int32_t count = ap_kind ? aps : cards;
    const bool device_ok = count > 0 && pick(0, 7) != 0;
    c.device = device_ok ? pick(0, count - 1) : count + pick(0, 2);
    switch (c.kind) {
      case Kind::kAddAp:
      case Kind::kAddCard:
        c.step = entry_ok;
        break;
      case Kind::kMoveAp:
      case Kind::kMoveCard:
      case Kind::kSetAp:
      case Kind::kSetCard:
        c.step = device_ok && entry_ok;
        break;
      case Kind::kRemoveAp:
      case Kind::kRemoveCard:
        c.step = device_ok;
        break;
      case Kind::kImport: {
        const bool good = pick(0, 3) != 0;
        c.file = good ? kGoodFiles[pick(0, 1)] : kBadFiles[pick(0, 1)];
        c.step = good;
        break;
      }
      case Kind::kRecalculate:
        c.step = aps > 0;
        break;
      case Kind::kPlace:
        c.power = pick(0, 3) == 0 ? 0 : pick(20, 100);
        c.step = c.power >= 1;
        break;
      case Kind::kDemo:
      case Kind::kClear:
      case Kind::kReport:
        c.step = true;
        break;
      case Kind::kExport:
      case Kind::kUndo:
      case Kind::kRedo:
        c.step = false;
        break;
    }
    return c;
  }

 private:
  int32_t pick(int32_t low, int32_t high) { return std::uniform_int_distribution<int32_t>(low, high)(random_); }
  std::mt19937 random_;
};

const char* name_of(Kind kind) {
  switch (kind) {
    case Kind::kAddAp: return "Add AP";
    case Kind::kAddCard: return "Add Wifi Card";
    case Kind::kDemo: return "Demo Nodes";
    case Kind::kClear: return "Clear";
    case Kind::kImport: return "Import";
    case Kind::kRecalculate: return "Recalculate";
    case Kind::kReport: return "Result TXT";
    case Kind::kPlace: return "Place APs";
    case Kind::kMoveAp:
    case Kind::kMoveCard: return "Move";
    case Kind::kSetAp:
    case Kind::kSetCard: return "Set";
    case Kind::kRemoveAp:
    case Kind::kRemoveCard: return "Remove";
    case Kind::kExport: return "Export";
    case Kind::kUndo: return "Undo";
    case Kind::kRedo: return "Redo";
  }
  return "";
}

CommandOutcome run(Session& session, const Command& c) {
  session.random.seed(c.seed);
  switch (c.kind) {
    case Kind::kAddAp: return command_add_access_point(session, {c.cell, c.power, c.protocol});
    case Kind::kAddCard: return command_add_card(session, {c.cell, c.protocol});
    case Kind::kDemo: return command_demo_nodes(session);
    case Kind::kClear: return command_clear(session);
    case Kind::kImport: return command_import(session, c.file);
    case Kind::kRecalculate: return command_recalculate(session);
    case Kind::kReport: return command_result_txt(session);
    case Kind::kPlace: {
      PlacementRequest request;
      request.protocol = c.protocol;
      request.power = static_cast<float>(c.power);
      request.rate = 0.05f * static_cast<float>(c.cell.x);
      return command_place_access_points(session, request);
    }
    case Kind::kMoveAp: return command_move_access_point(session, c.device, c.cell);
    case Kind::kMoveCard: return command_move_card(session, c.device, c.cell);
    case Kind::kSetAp: return command_set_access_point(session, c.device, {c.cell, c.power, c.protocol});
    case Kind::kSetCard: return command_set_card(session, c.device, {c.cell, c.protocol});
    case Kind::kRemoveAp: return command_remove_access_point(session, c.device);
    case Kind::kRemoveCard: return command_remove_card(session, c.device);
    case Kind::kExport: return command_export(session);
    case Kind::kUndo: return command_undo(session);
    case Kind::kRedo: return command_redo(session);
  }
  return {};
}

// The network the surviving commands give, each run on what the ones before it gave.
Network run_on(const Network& before, const Command& c) {
  Session session(before);
  Network& after = session.network;
  console_lines_of([&] { run(session, c); });
  return after;
}

Network replay(const std::vector<Command>& commands) {
  Session session;
  Network& network = session.network;
  console_lines_of([&] {
    for (const Command& c : commands) run(session, c);
  });
  return network;
}

class UndoSequenceTest : public ScratchDirTest {
 protected:
  static void write_import_files() {
    write_bytes("office.top", TopologyBytes()
                                  .i32(3)
                                  .ap(0, 4, 4, 1, 60.0f, 'g')
                                  .ap(1, 11, 6, 2, 90.0f, 'a')
                                  .ap(2, 8, 12, 3, 40.0f, 'b')
                                  .i32(5)
                                  .card(0, 5, 4, 1, 'g')
                                  .card(1, 10, 7, 2, 'a')
                                  .card(2, 8, 11, 3, 'b')
                                  .card(3, 6, 6, 2, 'g')
                                  .card(4, 15, 15, 5, 'g')
                                  .bytes());
    write_bytes("empty.top", TopologyBytes().i32(0).i32(0).bytes());
    write_bytes("cut.top", TopologyBytes().i32(2).ap(0, 1, 1, 1, 5.0f, 'g').bytes());
  }
};

TEST_F(UndoSequenceTest, EveryStateEqualsTheSurvivingCommandsReplayed) {
  write_import_files();
  for (const unsigned sequence : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("sequence " + std::to_string(sequence));
    Session session;
    Network& network = session.network;
    Generator generator(sequence);
    std::vector<Command> done;      // the steps in force, oldest first
    std::vector<Command> undone;    // what redo would bring back, the next last
    std::vector<Network> expected{Network{}};  // expected[k]: what done's first k commands give
    for (int action = 0; action < 400; ++action) {
      const Command c = generator.next(network);
      SCOPED_TRACE("action " + std::to_string(action) + ": " + name_of(c.kind));
      CommandOutcome outcome;
      console_lines_of([&] { outcome = run(session, c); });
      if (c.kind == Kind::kUndo) {
        if (done.empty()) {
          EXPECT_EQ(outcome.status, "Nothing to undo");
        } else {
          EXPECT_EQ(outcome.status, std::string("Undid: ") + name_of(done.back().kind));
          undone.push_back(done.back());
          done.pop_back();
          expected.pop_back();
        }
      } else if (c.kind == Kind::kRedo) {
        if (undone.empty()) {
          EXPECT_EQ(outcome.status, "Nothing to redo");
        } else {
          EXPECT_EQ(outcome.status, std::string("Redid: ") + name_of(undone.back().kind));
          done.push_back(undone.back());
          undone.pop_back();
          expected.push_back(run_on(expected.back(), done.back()));
        }
      } else if (c.step) {
        done.push_back(c);
        undone.clear();
        expected.push_back(run_on(expected.back(), c));
      }
      ASSERT_EQ(session.history.undo_steps(), done.size());
      ASSERT_EQ(session.history.redo_steps(), undone.size());
      ASSERT_EQ(describe_network(network), describe_network(expected.back()));
      expect_network_invariants(network);
      if (action % 50 == 49) {
        ASSERT_EQ(describe_network(network), describe_network(replay(done))) << "replayed from the start";
      }
    }
    EXPECT_EQ(describe_network(network), describe_network(replay(done)));
    // Everything undone gives the empty network it started from; everything redone, what the
    // steps in force and those still to redo give.
    std::vector<Command> all = done;
    all.insert(all.end(), undone.rbegin(), undone.rend());
    console_lines_of([&] {
      while (session.history.undo_steps() > 0) command_undo(session);
    });
    EXPECT_TRUE(network.access_points().empty() && network.cards().empty());
    console_lines_of([&] {
      while (session.history.redo_steps() > 0) command_redo(session);
    });
    EXPECT_EQ(describe_network(network), describe_network(replay(all)));
  }
}

}  // namespace
