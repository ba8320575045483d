// Runs a piece of code as if the disk were full: in a child process whose files cannot grow past a
// few bytes (the kernel refuses the rest, as a full disk would), and returns its console lines.
// Header-only; POSIX fork, pipe and setrlimit, the console sink and GoogleTest.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/console.h"

template <typename F>
std::vector<std::string> console_lines_on_a_full_disk(F&& action, rlim_t room = 10) {
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    std::FILE* const pipe_end = fdopen(out[1], "w");
    if (pipe_end == nullptr) _exit(1);
    StdioConsoleSink to_the_parent(pipe_end);  // a pipe is not a file: the limit leaves the console alone
    set_console_sink(&to_the_parent);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{room, room};
    setrlimit(RLIMIT_FSIZE, &limit);
    action();
    _exit(flush_console() ? 0 : 1);
  }
  close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not finish";
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}
