// Runs a checked planning script through the panel's own dispatch, as if each line were typed
// into the panel and its button pressed. Console lines go to standard output as in the window.
#pragma once

#include <ostream>
#include <vector>

#include "batch/plan_script.h"

// Every text the window would show as its status message is written to `status_out`, one line each.
void run_plan(const std::vector<PlanCommand>& commands, std::ostream& status_out);
