// How one file operation went, for the command that asked for it: the file, whether it worked,
// and the text the window shows about it. A failure also writes its console line here, so every
// file failure reads the same way ("Error creating file X: why" on the console, "Could not create
// file X: why" in the window).
#pragma once

#include <string>
#include <vector>

#include "core/result.h"

struct FileOutcome {
  std::string file_name;
  Status result;       // a failure's message is its status text
  std::string status;  // for the status message; empty when there is nothing to show
  // A failure's console line without its reason ("Error writing file X"), and the reason, when
  // one is known: the autosave puts the two in its own status.
  std::string failure_line;
  std::string reason;
  // The status says no more than the console line did, so a front end whose console is in sight
  // need not repeat it.
  bool status_repeats_console = false;
  // Files it needed beside it that could not be read (an opened plan's floor images), in order.
  std::vector<std::string> files_not_read = {};
};

// A file operation that worked, with what the window shows about it.
FileOutcome file_done(const std::string& file_name, const std::string& status = "");

// The step of a file operation that failed; a write's failure is kCreate or kWrite.
enum class FileStep { kCreate, kWrite, kOpen, kRead };

// Whether the console line of a failure gives its reason: the topology import's "Error opening
// file X" is that line alone, and its status alone says why.
enum class ReasonOnConsole { kGiven, kLeftOut };

// Writes "Error <creating|writing|opening|reading> file NAME", followed by ": REASON" when a
// reason is given, on the console, and returns the failed outcome with the status "Could not
// <create|write|open|read> file NAME", followed by the same ": REASON".
FileOutcome file_failure(const std::string& file_name, FileStep step, const std::string& reason = "",
                         ReasonOnConsole console = ReasonOnConsole::kGiven);
