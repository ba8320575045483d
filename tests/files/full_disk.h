// Runs a piece of code as if the disk were full: in a child process whose files cannot grow past a
// few bytes (the kernel refuses the rest, as a full disk would), and returns its console lines.
// Header-only; POSIX setrlimit and the child of tests/core/child_output.h.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "tests/core/child_output.h"

template <typename F>
std::vector<std::string> console_lines_on_a_full_disk(F&& action, rlim_t room = 10) {
  const std::string text = standard_output_of_child([&] {
    set_console_sink(nullptr);  // standard output is a pipe, not a file: the limit leaves the console alone
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{room, room};
    setrlimit(RLIMIT_FSIZE, &limit);
    action();
  });
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The same in this process, while it lives: only the soft limit is lowered, so it can be put back.
// Nothing but the code under test may write a file meanwhile.
class ScopedFullDisk {
 public:
  explicit ScopedFullDisk(rlim_t room = 10) : signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit limit{room, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ScopedFullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
  }
  ScopedFullDisk(const ScopedFullDisk&) = delete;
  ScopedFullDisk& operator=(const ScopedFullDisk&) = delete;

 private:
  rlimit before_{};
  void (*signal_)(int);
};
