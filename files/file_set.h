// Files one command writes together (a coverage map's image and CSV, the report's two tables):
// each is written whole on its own, and one status text tells the user about all of them.
// Depends on whole_file and file_outcome.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/file_outcome.h"

struct FileToWrite {
  std::string name;
  std::span<const uint8_t> bytes;
};

// Writes every file, in order, whatever became of the ones before. A file that cannot be
// written gets file_failure's console line ("Error creating file NAME: why") and keeps any
// earlier file of its name as it was.
std::vector<FileOutcome> write_file_set(const std::vector<FileToWrite>& files);

// "Created files A and B" when all were written; otherwise the failures come first:
// "Could not create file A; created file B", "Could not create files A and B".
std::string file_set_status(const std::vector<FileOutcome>& outcomes);
