// The command line of ardenet-plan: [--seed N] [FILE], or --help, or --version.
#pragma once

#include <optional>
#include <string>

#include "core/result.h"

struct PlanOptions {
  bool help = false;
  bool version = false;
  std::optional<unsigned> seed;  // absent: seeded from the clock, as the window is
  std::string file = "-";        // "-" is standard input
};

// The options, or what is wrong with the command line ("unknown option '--sed'").
Result<PlanOptions> parse_plan_options(int argc, const char* const* argv);

// Usage and the commands, as --help prints them.
std::string plan_usage();
