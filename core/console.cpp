// Console trace lines on standard output, through stdio's buffer.
#include "core/console.h"

#include <cstdarg>
#include <cstdio>

void console_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
}

void flush_console() { std::fflush(stdout); }
