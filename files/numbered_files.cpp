// The first free number of a set of names, and the set written under it without replacing
// anything. Depends on POSIX lstat and unlink, and whole_file's write_new_file.
#include "files/numbered_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace {

// Only a name that is surely not there is free: one the folder will not say (no search right) is
// tried, so its write fails with the system's reason rather than every number being passed over.
bool name_free(const std::string& name) {
  struct stat info {};
  return lstat(name.c_str(), &info) != 0;
}

bool all_free(std::span<const NumberedFile> files, int32_t number) {
  for (const NumberedFile& file : files) {
    if (!name_free(numbered_name(file, number))) return false;
  }
  return true;
}

FileWriteResult no_number_left() { return FileWriteError{FileStep::kCreate, "every number is taken", true}; }

}  // namespace

std::string numbered_name(const NumberedFile& file, int32_t number) {
  return file.prefix + std::to_string(number) + file.suffix;
}

NumberedWrite write_numbered_files(int32_t& next, std::span<const NumberedFile> files) {
  constexpr int32_t kLast = std::numeric_limits<int32_t>::max();
  NumberedWrite written;
  for (int32_t number = next < 1 ? 1 : next;; ++number) {
    if (!all_free(files, number)) {
      if (number == kLast) break;
      continue;
    }
    written = {number, {}, {}};
    bool taken = false;
    for (const NumberedFile& file : files) {
      written.names.push_back(numbered_name(file, number));
      if (!file.cannot_write.empty()) {
        written.results.push_back(FileWriteError{FileStep::kCreate, file.cannot_write});
        continue;
      }
      written.results.push_back(write_new_file(
          written.names.back(), [&](std::FILE* out) { return file.write_content(out, number); }));
      if (!written.results.back() && written.results.back().error().name_taken) {
        taken = true;
        break;
      }
    }
    if (!taken) {
      next = number == kLast ? kLast : number + 1;
      return written;
    }
    // Another run is writing this number: ours go, so the set stays one number.
    for (std::size_t i = 0; i + 1 < written.results.size(); ++i) {
      if (written.results[i]) unlink(written.names[i].c_str());
    }
    if (number == kLast) break;
  }
  next = kLast;
  written = {kLast, {}, {}};
  for (const NumberedFile& file : files) {
    written.names.push_back(numbered_name(file, kLast));
    written.results.push_back(no_number_left());
  }
  return written;
}

std::function<bool(std::FILE*, int32_t)> numbered_bytes(std::span<const uint8_t> bytes) {
  return [bytes](std::FILE* out, int32_t) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); };
}
