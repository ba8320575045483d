// Undo and redo on 200 access points and 20,000 cards: each kind of step run through its command,
// with the memory the step holds, the network's own for comparison, and the time to undo and to
// redo it, beside the same change made with no history. One-device steps (a card moved, an access
// point moved, a card added) and whole-network steps (Recalculate, Result TXT's refresh).
// Depends on the commands and Google Benchmark.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/random_building.h"
#include "commands/commands.h"
#include "core/association.h"
#include "core/console.h"
#include "core/network_editing.h"
#include "files/result_report.h"
#include "files/topology_file.h"
#include "files/topology_format.h"

namespace {

constexpr int kAccessPoints = 200;
constexpr int kCards = 20000;

// The network bench_network measures its operations on: the same draws, imported the same way, so
// its figures for the bare operations compare with these.
Network imported_network() {
  const std::vector<uint8_t> bytes = encode_topology(random_records(kAccessPoints, kCards));
  const std::string name = "bench_history_top.txt";
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  Network network;
  const ScopedConsoleSink quiet(null_console_sink());
  if (!import_topology(network, name).result) std::abort();
  std::remove(name.c_str());
  return network;
}

// The heap the records hold, counted as the journal counts its own.
double network_bytes(const Network& network) {
  double bytes = static_cast<double>(network.access_points().capacity() * sizeof(AccessPoint) +
                                     network.cards().capacity() * sizeof(WifiCard));
  for (const AccessPoint& ap : network.access_points()) bytes += static_cast<double>(ap.connected_cards.capacity() * 4);
  for (const WifiCard& card : network.cards()) {
    bytes += static_cast<double>(card.candidates.capacity() * sizeof(ApCandidate));
  }
  return bytes;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

enum StepKind { kMoveCard, kMoveAccessPoint, kAddCard, kRecalculate, kResultTxt };

CommandOutcome run_step(Session& session, StepKind kind, const WifiCard& card, const AccessPoint& ap) {
  switch (kind) {
    case kMoveCard:
      return command_move_card(session, 0, {card.cell.x % 16 + 1, card.cell.y, card.cell.floor});
    case kMoveAccessPoint:
      return command_move_access_point(session, 0, {ap.cell.x % 16 + 1, ap.cell.y, ap.cell.floor});
    case kAddCard:
      return command_add_card(session, {card.cell, Protocol::kG});
    case kRecalculate:
      return command_recalculate(session);
    case kResultTxt: {
      // Removed again, so the folder does not fill up and each report takes the same number.
      session.files = FileCounters{};
      CommandOutcome outcome = command_result_txt(session);
      std::remove(outcome.file_written.c_str());
      return outcome;
    }
  }
  return {};
}

// The same change with no history: the core's operation alone, as bench_network runs it, left
// as it was after each (a move back, a card added taken away) outside the time measured.
double bare_change(Network& network, RandomDraws& random, StepKind kind, const WifiCard& card, const AccessPoint& ap,
                   bool there) {
  FileCounters files;
  const auto start = std::chrono::steady_clock::now();
  switch (kind) {
    case kMoveCard:
      if (!set_card(network, 0, {there ? card.cell.x % 16 + 1 : card.cell.x, card.cell.y, card.cell.floor}, card.protocol)) std::abort();
      break;
    case kMoveAccessPoint:
      if (!set_access_point(network, 0, {there ? ap.cell.x % 16 + 1 : ap.cell.x, ap.cell.y, ap.cell.floor}, ap.power, ap.protocol)) {
        std::abort();
      }
      break;
    case kAddCard: {
      WifiCard added = card;
      added.candidates.clear();
      added.connected_ap = -1;
      add_card(network, added);
      const double seconds = seconds_since(start);
      if (!remove_card(network, static_cast<int32_t>(network.cards().size() - 1))) std::abort();
      return seconds;
    }
    case kRecalculate:
      recalculate(network, random);
      break;
    case kResultTxt: {
      const FileOutcome written = write_result_report(network, files);
      const double seconds = seconds_since(start);
      std::remove(written.file_name.c_str());  // so the folder does not fill up
      return seconds;
    }
  }
  return seconds_since(start);
}

// Arguments: the kind of step, and whether it runs as a step of the session's history. As a step,
// each iteration is the command (the time measured), then its undo and its redo, each timed on its
// own, and an undo again, so every step starts from the network as imported.
void BM_Step(benchmark::State& state) {
  const auto kind = static_cast<StepKind>(state.range(0));
  const bool recorded = state.range(1) != 0;
  Session session(imported_network());
  Network& network = session.network;
  const WifiCard card = network.cards()[0];
  const AccessPoint ap = network.access_points()[0];
  session.random.seed(1);
  double step_bytes = 0;
  double undo_seconds = 0;
  double redo_seconds = 0;
  {
    const ScopedConsoleSink quiet(null_console_sink());
    bool there = true;
    for (auto _ : state) {
      if (!recorded) {
        state.SetIterationTime(bare_change(network, session.random, kind, card, ap, there));
        there = !there;
        continue;
      }
      auto start = std::chrono::steady_clock::now();
      const CommandOutcome outcome = run_step(session, kind, card, ap);
      state.SetIterationTime(seconds_since(start));
      benchmark::DoNotOptimize(outcome);
      step_bytes += static_cast<double>(session.history.newest_step_bytes());
      start = std::chrono::steady_clock::now();
      if (!command_undo(session).status.starts_with("Undid")) state.SkipWithError("no step to undo");
      undo_seconds += seconds_since(start);
      start = std::chrono::steady_clock::now();
      command_redo(session);
      redo_seconds += seconds_since(start);
      command_undo(session);
    }
  }
  if (!recorded) return;
  const double steps = static_cast<double>(state.iterations());
  state.counters["step_bytes"] = step_bytes / steps;
  state.counters["network_bytes"] = network_bytes(network);
  state.counters["steps_in_bound"] = static_cast<double>(History::kByteLimit) / (step_bytes / steps);
  state.counters["undo_us"] = undo_seconds / steps * 1e6;
  state.counters["redo_us"] = redo_seconds / steps * 1e6;
}
BENCHMARK(BM_Step)
    ->ArgsProduct({{kMoveCard, kMoveAccessPoint, kAddCard, kRecalculate, kResultTxt}, {0, 1}})
    ->ArgNames({"kind", "recorded"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
