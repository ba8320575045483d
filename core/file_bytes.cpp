// Whole-file reads: open without blocking, fstat the descriptor, read at most the limit.
// Depends on POSIX open, fstat and read.
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

std::string mebibytes(std::size_t bytes) {
  return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB" : std::to_string(bytes) + " bytes";
}

FileError failed(FileErrorKind kind, std::string message, std::string bytes_read = {}) {
  return {kind, std::move(message), std::move(bytes_read)};
}

// Only a regular file: a device or a FIFO would be read without end or wait for ever.
Result<std::string, FileError> read_regular_file(int fd, std::size_t max_bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return failed(FileErrorKind::kReadFailed, std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    return failed(FileErrorKind::kNotAFile, std::string("it is ") + kind_of(info.st_mode) + ", not a regular file");
  return read_open_file(fd, max_bytes);
}

}  // namespace

Result<std::string, FileError> read_open_file(int fd, std::size_t max_bytes) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > max_bytes)
    return failed(FileErrorKind::kTooLarge, "it is larger than " + mebibytes(max_bytes));
  // To the end rather than to st_size, which a growing file or /proc outdates; the limit holds either way.
  std::string bytes;
  bytes.reserve(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0);
  char chunk[1 << 16];
  for (;;) {
    const std::size_t room = max_bytes + 1 - bytes.size();
    const ssize_t n = read(fd, chunk, room < sizeof chunk ? room : sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(FileErrorKind::kReadFailed, std::strerror(errno), std::move(bytes));
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > max_bytes) return failed(FileErrorKind::kTooLarge, "it is larger than " + mebibytes(max_bytes));
  }
  return bytes;
}

Result<std::string, FileError> read_file_bytes(const std::string& file_name, std::size_t max_bytes) {
  const int fd = open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(FileErrorKind::kNoFile, std::strerror(errno));
  Result<std::string, FileError> out = read_regular_file(fd, max_bytes);
  close(fd);
  return out;
}
