// Whole-file writes: temporary file, fsync, then a rename over the name or a move to a free name;
// the folder is synced too so the new name survives a crash. Depends on POSIX (open, fsync,
// rename, renameat2, link, realpath).
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

FileWriteError failure(int error, FileStep step = FileStep::kCreate) { return {step, std::strerror(error)}; }

// Where the bytes must end up: through a link to the file it names, so the link stays a link.
// Empty when the name is something that cannot be replaced (a device, a pipe, a dangling link).
// `mode` is the file's own, or empty for a new file, which takes the one the umask gives.
std::string replaceable_target(const std::string& name, std::optional<mode_t>& mode) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) return name;
  if (S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(name.c_str(), resolved) == nullptr || stat(resolved, &info) != 0 || !S_ISREG(info.st_mode)) return {};
    mode = info.st_mode & 07777;
    return resolved;
  }
  if (!S_ISREG(info.st_mode)) return {};
  mode = info.st_mode & 07777;
  return name;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void sync_folder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);  // best effort: the file itself is already safe
  close(fd);
}

// Created with 0666 for the kernel to apply the umask, as fopen would: reading the umask means
// setting it, which another thread writing a file at the same moment could see (or keep at 0).
int create_temporary(const std::string& target, std::string& temporary) {
  thread_local std::mt19937_64 draws{std::random_device{}()};
  const std::string stem = folder_of(target) + "/." + target.substr(target.rfind('/') + 1) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + std::to_string(draws() % 1000000000);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is EEXIST
}

// The content in a synced temporary file beside `target`; its name, or why it could not be made.
Result<std::string, FileWriteError> write_temporary(const std::string& target, std::optional<mode_t> mode,
                                                    const std::function<bool(std::FILE*)>& write_content) {
  std::string temporary;
  const int fd = create_temporary(target, temporary);
  if (fd < 0) return failure(errno);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return failure(error);
  }
  errno = 0;
  bool ok = (!mode || fchmod(fd, *mode) == 0) && write_content(file) && std::fflush(file) == 0 &&
            std::ferror(file) == 0 && fsync(fd) == 0;
  int error = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return failure(error, FileStep::kWrite);
  }
  return temporary;
}

// Moves the temporary file to `name` unless something holds that name already.
int move_to_free_name(const std::string& temporary, const std::string& name) {
  if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without that rename: a hard link fails the same way on a name that is taken.
  if (link(temporary.c_str(), name.c_str()) != 0) return errno;
  unlink(temporary.c_str());
  return 0;
}

FileWriteResult write_in_place(const std::string& name, const std::function<bool(std::FILE*)>& write_content) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return failure(errno);
  errno = 0;
  bool ok = write_content(file) && std::fflush(file) == 0 && std::ferror(file) == 0;
  int error = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) return failure(error, FileStep::kWrite);
  return {};
}

}  // namespace

FileWriteResult write_whole_file(const std::string& name, const std::function<bool(std::FILE*)>& write_content) {
  std::optional<mode_t> mode;
  const std::string target = replaceable_target(name, mode);
  if (target.empty()) return write_in_place(name, write_content);

  const Result<std::string, FileWriteError> temporary = write_temporary(target, mode, write_content);
  if (!temporary) return temporary.error();
  if (std::rename(temporary->c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temporary->c_str());
    return failure(error, FileStep::kWrite);
  }
  sync_folder(folder_of(target));
  return {};
}

FileWriteResult write_whole_file(const std::string& name, std::span<const uint8_t> bytes) {
  return write_whole_file(name, [bytes](std::FILE* file) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  });
}

FileWriteResult write_whole_file(const std::string& name, const std::string& text) {
  return write_whole_file(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

FileWriteResult write_new_file(const std::string& name, const std::function<bool(std::FILE*)>& write_content) {
  const Result<std::string, FileWriteError> temporary = write_temporary(name, std::nullopt, write_content);
  if (!temporary) return temporary.error();
  if (const int error = move_to_free_name(*temporary, name); error != 0) {
    unlink(temporary->c_str());
    FileWriteError failed = failure(error, error == EEXIST ? FileStep::kCreate : FileStep::kWrite);
    failed.name_taken = error == EEXIST;
    return failed;
  }
  sync_folder(folder_of(name));
  return {};
}
