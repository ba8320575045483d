// Runs a checked planning script through the planner's own commands, as the panel's buttons run
// them, on a network of its own. Console lines go to the console sink, as in the window.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/plan_script.h"

// What a run came to, for the exit status.
struct PlanRun {
  std::vector<std::string> files_not_written;  // the files the script asked for, in the order asked
  std::vector<std::string> files_not_read;     // the files it asked to import, open or load and could not, in order
  bool values_refused = false;                 // some line's entry or device number, or a file's line, was refused
};

// Whether the run keeps undo steps: only when the script has a line that can use them (undo or
// redo), or always, as the window does (for measuring what the steps cost).
enum class UndoSteps { kWhereUndone, kAlways };

// True when a line of the script undoes or redoes.
bool script_undoes(const std::vector<PlanCommand>& commands);

// Every status text the window would show is written to `status_out`, one line each, except one
// that only repeats a console line (a failed export, or a plan that did not open): that one is on
// standard output already. A line refused for its values says where: "SOURCE:LINE: Card pos X is 17; it must be 1
// to 16"; the run goes on. A file's lines refused are named by the status itself ("survey.csv:12:
// ..."). The session's generator starts from `seed`, as rand() from srand(seed).
PlanRun run_plan(const std::vector<PlanCommand>& commands, std::ostream& status_out, std::string_view source,
                 unsigned seed, UndoSteps undo_steps = UndoSteps::kWhereUndone);
