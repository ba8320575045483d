// Console lines captured in memory while a capture lives, for tests to read or to swallow.
// Header-only; depends on core/console.h.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/console.h"

// Takes the console's lines from its construction to its end, then gives the console back to the
// sink it had. A locked list, as the autosave writes its lines from its own thread.
class ConsoleCapture final : public ConsoleSink {
 public:
  ConsoleCapture() : scope_(*this) {}

  void line(std::string_view text) override {
    const std::lock_guard<std::mutex> lock(mutex_);
    lines_.emplace_back(text);
  }

  std::vector<std::string> lines() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
  }

  // Each line with its line end, as standard output would have them.
  std::string text() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    for (const std::string& line : lines_) text.append(line).push_back('\n');
    return text;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  ScopedConsoleSink scope_;  // last, so the console is given back before the list goes
};

template <typename F>
std::vector<std::string> console_lines_of(F&& action) {
  const ConsoleCapture capture;
  std::forward<F>(action)();
  return capture.lines();
}
