// Files written whole or not at all. The content goes to a temporary file in the same folder,
// which is flushed, synced and then renamed over the name, or moved to a name no file has yet;
// after a failure the temporary file is gone and an earlier file of that name is as it was.
// Standard C and POSIX I/O only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/result.h"
#include "files/file_outcome.h"  // FileStep

// Why a file was not written: kCreate when neither it nor its temporary could be opened, kWrite
// when one was and a later step failed; the detail is the system's words for it (strerror).
struct FileWriteError {
  FileStep step = FileStep::kCreate;
  std::string detail;
  bool name_taken = false;  // write_new_file only: the name was taken meanwhile, by another program or run
};

using FileWriteResult = Result<void, FileWriteError>;

// `write_content` fills the open file; it returns false when it could not.
// A name that is a device or another special file is written in place: it cannot be replaced.
FileWriteResult write_whole_file(const std::string& name, const std::function<bool(std::FILE*)>& write_content);
FileWriteResult write_whole_file(const std::string& name, std::span<const uint8_t> bytes);
FileWriteResult write_whole_file(const std::string& name, const std::string& text);

// The same under a name no file has yet, never replacing one: the synced temporary file is moved to
// the name only while it is free (a rename that does not replace, or a hard link where the file
// system has no such rename). A name taken in the meantime fails with name_taken, kCreate and
// "File exists", and whatever holds it is left as it was.
FileWriteResult write_new_file(const std::string& name, const std::function<bool(std::FILE*)>& write_content);
