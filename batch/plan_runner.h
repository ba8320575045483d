// Runs a checked planning script through the planner's own commands, as the panel's buttons run
// them, on a network of its own. Console lines go to standard output as in the window.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/plan_script.h"

// Every status text the window would show is written to `status_out`, one line each, except one
// that only repeats a console line (a failed export or import): that one is on standard output already.
// Returns the files the script asked for that could not be written, in the order asked.
std::vector<std::string> run_plan(const std::vector<PlanCommand>& commands, std::ostream& status_out);
