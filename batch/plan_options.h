// The command line of ardenet-plan: [--seed N] [FILE], or --help.
#pragma once

#include <optional>
#include <string>

struct PlanOptions {
  bool help = false;
  std::optional<unsigned> seed;  // absent: seeded from the clock, as the window is
  std::string file = "-";        // "-" is standard input
};

struct ParsedPlanOptions {
  PlanOptions options;
  std::string error;  // empty when the command line is good
};

ParsedPlanOptions parse_plan_options(int argc, const char* const* argv);

// Usage and the commands, as --help prints them.
std::string plan_usage();
