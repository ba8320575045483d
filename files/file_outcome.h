// How one file operation went, for the command that asked for it: the file, whether it worked,
// and the text the window shows about it. A failure also writes its console line here, so every
// file failure reads the same way ("Error creating file X" on the console, "Could not create file
// X" in the window).
#pragma once

#include <string>
#include <vector>

#include "core/result.h"

struct FileOutcome {
  std::string file_name;
  Status result;       // a failure's message is its status text
  std::string status;  // for the status message; empty when there is nothing to show
  // Files it needed beside it that could not be read (an opened plan's floor images), in order.
  std::vector<std::string> files_not_read = {};
};

// The step of a file operation that failed; a write's failure is kCreate or kWrite.
enum class FileStep { kCreate, kWrite, kOpen, kRead };

// Writes "Error <creating|writing|opening|reading> file NAME", followed by ": DETAIL" when a
// detail is given, on the console, and returns the failed outcome with the status "Could not
// <create|write|open|read> file NAME".
FileOutcome file_failure(const std::string& file_name, FileStep step, const std::string& detail = "");
