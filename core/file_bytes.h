// Reads a whole file into memory, so the readers (topology file, OBJ, MTL, BMP) parse bytes and
// never a stream, and nothing is decided before every byte has been read. Standard C and POSIX.
#pragma once

#include <cstddef>
#include <string>

#include "core/result.h"

// More than any file the readers take could need (a topology of millions of cards, a 64 MiB
// texture); anything bigger is refused before a byte of it is read.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} * 1024 * 1024;

// Callers tell these apart: a missing file is "Could not open", the others "Could not read".
enum class FileErrorKind {
  kNoFile,      // the name could not be opened
  kNotAFile,    // a directory, a device, a FIFO or a socket: only regular files are read
  kTooLarge,    // more than the limit
  kReadFailed,  // the read failed part-way
};

struct FileError {
  FileErrorKind kind = FileErrorKind::kNoFile;
  std::string message;     // what went wrong, for a message that names the file ("it is a FIFO, ...")
  std::string bytes_read;  // after kReadFailed, the bytes that came before the failure
};

// Opens without blocking (a FIFO with no writer would wait for ever) and checks the opened
// descriptor, so a name swapped for a device after a check cannot be read without end.
Result<std::string, FileError> read_file_bytes(const std::string& file_name, std::size_t max_bytes = kMaxFileBytes);

// Reads an open descriptor of any kind (a pipe, a terminal, a file) to its end, but never more
// than max_bytes + 1 bytes: past max_bytes it stops with kTooLarge. Leaves the descriptor open.
Result<std::string, FileError> read_open_file(int fd, std::size_t max_bytes);
