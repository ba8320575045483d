// File failures: the console line and the status text of each step, from one table.
#include "files/file_outcome.h"

#include "core/console.h"

namespace {

// Builds the FileOutcome that a file operation hands back. file_done only fills one in, while
// file_failure also prints a console line, taking its wording and that of the status from the same
// StepWords so that both name the same step.
struct StepWords {
  const char* doing;  // in the console line
  const char* verb;   // in the status text
};

StepWords words_of(FileStep step) {
  switch (step) {
    case FileStep::kCreate:
      return {"creating", "create"};
    case FileStep::kWrite:
      return {"writing", "write"};
    case FileStep::kOpen:
      return {"opening", "open"};
    case FileStep::kRead:
      return {"reading", "read"};
  }
  // Reached only by a value outside the four cases; it keeps both words valid pointers for the
  // strings built from them.
  return {"reading", "read"};
}

}  // namespace

FileOutcome file_done(const std::string& file_name, const std::string& status) {
  FileOutcome outcome;
  outcome.file_name = file_name;
  outcome.status = status;
  return outcome;
}

FileOutcome file_failure(const std::string& file_name, FileStep step, const std::string& reason,
                         ReasonOnConsole console) {
  const StepWords words = words_of(step);
  const std::string line = std::string("Error ") + words.doing + " file " + file_name;
  // An empty reason adds no colon: "Could not open file a.csv", but "Could not open file a.csv:
  // denied" with one.
  const std::string why = reason.empty() ? "" : ": " + reason;
  const bool reason_on_console = console == ReasonOnConsole::kGiven;
  console_line("%s%s", line.c_str(), reason_on_console ? why.c_str() : "");
  const std::string status = std::string("Could not ") + words.verb + " file " + file_name + why;
  FileOutcome outcome;
  outcome.file_name = file_name;
  outcome.result = Error{status};
  outcome.status = status;
  outcome.failure_line = line;
  outcome.reason = reason;
  // False only when there is a reason and the console line left it out, so the status then says
  // more.
  outcome.status_repeats_console = reason_on_console || reason.empty();
  return outcome;
}
