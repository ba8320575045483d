// Reads a whole file into memory, so the readers (topology file, OBJ, MTL, BMP) parse bytes and
// never a stream, and nothing is decided before every byte has been read. Standard library only.
#pragma once

#include <optional>
#include <string>

struct FileBytes {
  std::string bytes;
  bool read_error = false;  // the stream reported an error part-way; bytes holds what was read
};

// The file's bytes, or nothing when it cannot be opened for reading.
std::optional<FileBytes> read_file_bytes(const std::string& file_name);
