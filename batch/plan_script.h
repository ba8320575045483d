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
};

struct PlanCommand {
  PlanCommandKind kind = PlanCommandKind::kRecalculate;
  int line = 0;                          // 1-based line of the script
  std::array<int32_t, 4> numbers{};      // ap: X Y FLOOR POWER; card: X Y FLOOR
  Protocol protocol = kDefaultProtocol;  // ap, card and map
  std::string name;                      // import: the rest of the line, trimmed
};

struct PlanScript {
  std::vector<PlanCommand> commands;
  std::vector<std::string> errors;  // "SOURCE:LINE: what is wrong", one per faulty line
};

// Blank lines and everything from '#' on are skipped; SOURCE names the script in the errors.
PlanScript parse_plan_script(std::string_view text, std::string_view source);

// One line per command with its words, for --help.
std::string plan_command_summary();
