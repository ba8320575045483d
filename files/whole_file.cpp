// Whole-file writes: temporary file, fsync, rename; the folder is synced too so the new name
// survives a crash. Depends on POSIX (mkstemp, fsync, rename, realpath).
#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

FileWriteError failure(int error, FileStep step = FileStep::kCreate) { return {step, std::strerror(error)}; }

// Where the bytes must end up: through a link to the file it names, so the link stays a link.
// Empty when the name is something that cannot be replaced (a device, a pipe, a dangling link).
std::string replaceable_target(const std::string& name, mode_t& mode) {
  struct stat info {};
  if (lstat(name.c_str(), &info) != 0) {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;  // what fopen would have given a new file
    return name;
  }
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
  mode_t mode = 0;
  const std::string target = replaceable_target(name, mode);
  if (target.empty()) return write_in_place(name, write_content);

  const std::string folder = folder_of(target);
  std::string temporary = folder + "/." + target.substr(target.rfind('/') + 1) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) return failure(errno);
  std::FILE* file = fdopen(fd, "wb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    unlink(temporary.c_str());
    return failure(error);
  }

  errno = 0;
  bool ok = fchmod(fd, mode) == 0 && write_content(file) && std::fflush(file) == 0 && std::ferror(file) == 0 &&
            fsync(fd) == 0;
  int error = errno != 0 ? errno : EIO;
  if (std::fclose(file) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    return failure(error, FileStep::kWrite);
  }
  sync_folder(folder);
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
