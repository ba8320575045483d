// Files written whole or not at all. The content goes to a temporary file in the same folder,
// which is flushed, synced and renamed over the name; after a failure the temporary file is gone
// and an earlier file of that name is as it was. Standard C and POSIX I/O only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "core/result.h"
#include "files/file_outcome.h"  // FileStep

// Why a file was not written: kCreate when neither it nor its temporary could be opened, kWrite
// when one was and a later step failed; the detail is the system's words for it (strerror).
struct FileWriteError {
  FileStep step = FileStep::kCreate;
  std::string detail;
};

using FileWriteResult = Result<void, FileWriteError>;

// `write_content` fills the open file; it returns false when it could not.
// A name that is a device or another special file is written in place: it cannot be replaced.
FileWriteResult write_whole_file(const std::string& name, const std::function<bool(std::FILE*)>& write_content);
FileWriteResult write_whole_file(const std::string& name, std::span<const uint8_t> bytes);
FileWriteResult write_whole_file(const std::string& name, const std::string& text);
