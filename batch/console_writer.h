// The batch tool's console sink: lines gathered in a buffer of its own and written to a file
// descriptor a block at a time (line by line on a terminal, as stdio does), remembering whether
// every byte got there. Depends on core/console.h and POSIX write.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/console.h"

// Lines from one thread only: the batch tool runs its commands on one.
class ConsoleWriter final : public ConsoleSink {
 public:
  explicit ConsoleWriter(int descriptor);
  ~ConsoleWriter() override;  // writes what is left
  ConsoleWriter(const ConsoleWriter&) = delete;
  ConsoleWriter& operator=(const ConsoleWriter&) = delete;

  void line(std::string_view text) override;
  // Writes what is held; false once any byte could not be written (a full disk, a closed pipe).
  bool flush() override;

 private:
  void write_out(std::string_view bytes);

  int descriptor_;
  bool line_by_line_;
  bool lost_ = false;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};
