// Whole-file reads: open without blocking, fstat the descriptor, read at most the limit.
// Depends on POSIX open, fstat and read.
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

std::string mebibytes(std::size_t bytes) {
  return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB" : std::to_string(bytes) + " bytes";
}

FileBytes failed(FileRead result, std::string problem, std::string bytes = {}) {
  return {result, std::move(bytes), std::move(problem)};
}

// Reads to the end but never past max_bytes + 1, so a file that grows while it is read is caught too.
FileBytes read_descriptor(int fd, std::size_t max_bytes, std::size_t size_hint) {
  std::string bytes;
  bytes.reserve(size_hint);
  char chunk[1 << 16];
  for (;;) {
    const std::size_t room = max_bytes + 1 - bytes.size();
    const ssize_t n = read(fd, chunk, room < sizeof chunk ? room : sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(FileRead::kReadFailed, std::strerror(errno), std::move(bytes));
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    if (bytes.size() > max_bytes) return failed(FileRead::kTooLarge, "it is larger than " + mebibytes(max_bytes));
  }
  return {FileRead::kRead, std::move(bytes), {}};
}

}  // namespace

FileBytes read_file_bytes(const std::string& file_name, std::size_t max_bytes) {
  const int fd = open(file_name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(FileRead::kNoFile, std::strerror(errno));
  struct stat info {};
  FileBytes out;
  if (fstat(fd, &info) != 0) {
    out = failed(FileRead::kReadFailed, std::strerror(errno));
  } else if (!S_ISREG(info.st_mode)) {
    out = failed(FileRead::kNotAFile, std::string("it is ") + kind_of(info.st_mode) + ", not a regular file");
  } else if (static_cast<unsigned long long>(info.st_size) > max_bytes) {
    out = failed(FileRead::kTooLarge, "it is larger than " + mebibytes(max_bytes));
  } else {
    out = read_descriptor(fd, max_bytes, static_cast<std::size_t>(info.st_size));
  }
  close(fd);
  return out;
}
