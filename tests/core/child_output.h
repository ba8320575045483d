// Runs a piece of code in a child process and returns what it wrote on standard output, read
// through a pipe. Header-only; POSIX fork and pipe, the console and GoogleTest.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/console.h"

// The child ends after `action` with the console flushed; one that does not end with status 0
// fails the running test.
template <typename F>
std::string standard_output_of_child(F&& action) {
  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    action();
    const bool console_written = flush_console();
    _exit(console_written && std::fflush(stdout) == 0 ? 0 : 1);
  }
  close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) text.append(chunk, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    ADD_FAILURE() << "the child did not finish";
  return text;
}
