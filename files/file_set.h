// Files one command writes together (a coverage map's image and CSV, the report's two tables):
// each is written whole on its own, and one status text tells the user about all of them.
// Depends on whole_file and file_outcome.
#pragma once

#include <string>
#include <vector>

#include "files/file_outcome.h"
#include "files/whole_file.h"

// A write's outcome under its name: nothing to show when it was written; otherwise file_failure's
// console line and status with the system's reason ("Error writing file Top_2.txt: No space left
// on device").
FileOutcome write_outcome(const std::string& name, const FileWriteResult& written);
// The same for one file of a set, whose failure is always that it was not created, whichever step
// failed: the name was not made into the file asked for.
FileOutcome set_file_outcome(const std::string& name, const FileWriteResult& written);

// "Created files A and B" when all were written; otherwise the failures come first, with their
// reasons: "Could not create file A: Is a directory; created file B", "Could not create files A
// and B: No space left on device".
std::string file_set_status(const std::vector<FileOutcome>& outcomes);
