// File failures: the console line and the status text of each step, from one table.
#include "files/file_outcome.h"

#include "core/console.h"

namespace {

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
  return {"reading", "read"};
}

}  // namespace

FileOutcome file_failure(const std::string& file_name, FileStep step, const std::string& detail) {
  const StepWords words = words_of(step);
  if (detail.empty()) {
    console_line("Error %s file %s", words.doing, file_name.c_str());
  } else {
    console_line("Error %s file %s: %s", words.doing, file_name.c_str(), detail.c_str());
  }
  std::string status = std::string("Could not ") + words.verb + " file " + file_name;
  return {file_name, Error{status}, status};
}
