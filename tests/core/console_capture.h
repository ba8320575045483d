// Runs a piece of code with standard output captured and returns what it printed, line by line.
// Header-only; GoogleTest flushes stdio before it reads the capture, so buffered lines are all seen.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

template <typename F>
std::vector<std::string> console_lines_of(F&& action) {
  testing::internal::CaptureStdout();
  action();
  std::istringstream text(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}
