// Reading a planning script: a named file or standard input, whole, up to a size no script needs.
// Depends on core/file_bytes.h for the capped read.
#pragma once

#include <cstddef>
#include <string>

#include "core/result.h"

// Far above any script a person or a generator writes (a million cards take some 15 MB).
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} * 1024 * 1024;

// The script's text, or "cannot open FILE: reason" / "cannot read FILE: reason". "-" is standard
// input, shown as <stdin>. A FIFO or a pipe is read like a file: a script may come from another
// program. A folder, a device without end, or more than max_bytes is refused.
Result<std::string> read_script(const std::string& file, std::size_t max_bytes = kMaxScriptBytes);

// The script's name as its messages show it.
std::string script_source_name(const std::string& file);
