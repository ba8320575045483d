// Standard output sent to /dev/null for a fuzz target. Header-only.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

// The readers' console lines would swamp the fuzzer's own output, which goes to standard error.
inline void send_stdout_away() {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) std::abort();
  close(null);
}
