// Runs a piece of code with standard output captured and returns what it printed, line by line.
// Header-only; the console lines are flushed, so GoogleTest's capture sees them all.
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
