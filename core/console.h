// Console trace: one formatted line at a time, handed to the program's console sink (standard
// output unless the program sets another, as the batch tool does). Lines are buffered, not flushed
// one by one (a system call per line is most of a large batch run); whoever is about to wait for
// the user, or to write elsewhere, calls flush_console so the trace keeps its order on a terminal.
#pragma once

#include <cstdio>
#include <string_view>

// Where console lines go. Lines may come from more than one thread (the autosave writes from its
// own), so a sink that the window program uses takes each line whole.
class ConsoleSink {
 public:
  virtual ~ConsoleSink() = default;
  // One line, without its line end.
  virtual void line(std::string_view text) = 0;
  // Hands on what the sink holds back; false when some line handed to it was lost.
  virtual bool flush() { return true; }
};

// Lines on a stdio stream, through its buffer, each with its line end. The default sink is one of
// these on standard output.
class StdioConsoleSink final : public ConsoleSink {
 public:
  explicit StdioConsoleSink(std::FILE* stream) : stream_(stream) {}
  void line(std::string_view text) override;
  bool flush() override;

 private:
  std::FILE* stream_;
};

// Drops every line: benchmarks and fuzzers, whose figures and output the trace would swamp. It
// lives as long as the program, so a thread still writing never finds it gone.
ConsoleSink& null_console_sink();

// Sends console lines to `sink` from now on (nullptr: standard output) and returns the sink they
// went to before. The sink must live as long as it is the console's; change it while no other
// thread writes lines, as one may still be using the sink it found.
ConsoleSink* set_console_sink(ConsoleSink* sink);

// Sends console lines to a sink while it lives, then back to where they went before.
class ScopedConsoleSink {
 public:
  explicit ScopedConsoleSink(ConsoleSink& sink) : previous_(set_console_sink(&sink)) {}
  ~ScopedConsoleSink() { set_console_sink(previous_); }
  ScopedConsoleSink(const ScopedConsoleSink&) = delete;
  ScopedConsoleSink& operator=(const ScopedConsoleSink&) = delete;

 private:
  ConsoleSink* previous_;
};

void console_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Hands every buffered console line on; false when some line was lost (a full disk, a closed pipe).
bool flush_console();
