// Reading a planning script through the capped descriptor read, so a folder or /dev/zero gives a
// message and not an exception or an allocation failure. Depends on POSIX open and core/file_bytes.
#include "batch/script_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "batch/plan_script.h"  // escape_control_bytes for the name
#include "core/file_bytes.h"

namespace {

Error failure(const char* what, const std::string& file, const std::string& reason) {
  return {std::string(what) + " " + escape_control_bytes(script_source_name(file)) + ": " + reason};
}

}  // namespace

std::string script_source_name(const std::string& file) { return file == "-" ? "<stdin>" : file; }

Result<std::string> read_script(const std::string& file, std::size_t max_bytes) {
  const bool from_stdin = file == "-";
  const int fd = from_stdin ? STDIN_FILENO : open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure("cannot open", file, std::strerror(errno));
  Result<std::string, FileError> bytes = read_open_file(fd, max_bytes);
  if (!from_stdin) close(fd);
  if (!bytes) return failure("cannot read", file, bytes.error().message);
  return std::move(bytes).value();
}
