// Numbered files (res_N.txt, Top_N.txt, map_N.png with map_N.csv, ...): a run takes the first
// number whose names are all free, so nothing an earlier or a concurrent run wrote is replaced.
// Depends on whole_file for the writes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/whole_file.h"

// One file of a set that takes a number: its name around the number, and its content once the
// number is known (a report names its own number).
struct NumberedFile {
  std::string prefix;  // "map_"
  std::string suffix;  // ".png"
  std::function<bool(std::FILE*, int32_t number)> write_content;
  // When not empty the file is not written and this is why; its name must still be free.
  std::string cannot_write;
};

struct NumberedWrite {
  int32_t number = 0;                  // the number the set took
  std::vector<std::string> names;      // the files' names with it, in order
  std::vector<FileWriteResult> results;  // how each went, in order
};

std::string numbered_name(const NumberedFile& file, int32_t number);

// The set takes the first number from `next` up at which none of its names exists (a link or a
// folder counts) and writes each file whole as a new file (write_new_file). When another run
// takes one of the names meanwhile, what the set wrote under that number is removed and it moves
// on to the next. A file that fails otherwise keeps its failure and the others are still written.
// `next` is left one past the number taken, whatever became of the files.
NumberedWrite write_numbered_files(int32_t& next, std::span<const NumberedFile> files);

// The content of a file that does not depend on its number.
std::function<bool(std::FILE*, int32_t)> numbered_bytes(std::span<const uint8_t> bytes);
