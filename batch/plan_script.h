// Planning scripts: one planner command a line, checked as a whole before anything runs.
// Pure text handling; running the commands is plan_runner's job.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol.h"

enum class PlanCommandKind {
  kAccessPoint,
  kCard,
  kRecalculate,
  kDemo,
  kClear,
  kExport,
  kImport,
  kReport,
  kCoverageMap,
  kReportTables,
  kPlace,
};

struct PlanCommand {
  PlanCommandKind kind = PlanCommandKind::kRecalculate;
  int line = 0;                          // 1-based line of the script
  std::array<int32_t, 4> numbers{};      // ap: X Y FLOOR POWER; card: X Y FLOOR; place: -, POWER
  Protocol protocol = kDefaultProtocol;  // ap, card, map and place
  std::string name;                      // import: the rest of the line, trimmed
  float rate = 0.0f;                     // place: RATE in Mbit/s
  bool exact = false;                    // place: the exact solver instead of greedy
};

struct PlanScript {
  std::vector<PlanCommand> commands;
  std::vector<std::string> errors;  // "SOURCE:LINE: what is wrong", one per faulty line
};

// Blank lines, everything from '#' on and a UTF-8 byte-order mark at the start are skipped; SOURCE
// names the script in the errors, which show control bytes of the line escaped (\t, \x01).
PlanScript parse_plan_script(std::string_view text, std::string_view source);

// Control bytes as the error messages show them: a tab as \t, any other as \xHH (\x01).
std::string escape_control_bytes(std::string_view s);

// One line per command with its words, for --help.
std::string plan_command_summary();
