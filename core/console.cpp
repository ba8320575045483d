// Console trace lines on standard output, through stdio's buffer. Depends on the C library only.
#include "core/console.h"

#include <charconv>
#include <cstdarg>
#include <cstddef>
#include <cstdio>

namespace {

constexpr std::size_t kLineSize = 256;

// printf is most of an import's cost when cards have few access points in reach, so the
// conversions the trace is made of (%d, %c, %s, %%) are written here. Anything else (a flag, a
// width, %g) or a line too long for the buffer returns false and goes to vprintf.
bool format_plainly(const char* format, va_list args, char* line, std::size_t& length) {
  char* out = line;
  char* const end = line + kLineSize - 1;  // room for the line end
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') {
      if (out == end) return false;
      *out++ = *f;
      continue;
    }
    switch (*++f) {
      case 'd': {
        const auto [next, error] = std::to_chars(out, end, va_arg(args, int));
        if (error != std::errc()) return false;
        out = next;
        break;
      }
      case 'c':
        if (out == end) return false;
        *out++ = static_cast<char>(va_arg(args, int));
        break;
      case 's': {
        const char* text = va_arg(args, const char*);
        if (text == nullptr) return false;
        for (; *text != '\0'; ++text) {
          if (out == end) return false;
          *out++ = *text;
        }
        break;
      }
      case '%':
        if (out == end) return false;
        *out++ = '%';
        break;
      default:
        return false;
    }
  }
  *out++ = '\n';
  length = static_cast<std::size_t>(out - line);
  return true;
}

}  // namespace

void console_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list attempt;
  va_copy(attempt, args);
  char line[kLineSize];
  std::size_t length = 0;
  if (format_plainly(format, attempt, line, length)) {
    std::fwrite(line, 1, length, stdout);
  } else {
    std::vprintf(format, args);
    std::fputc('\n', stdout);
  }
  va_end(attempt);
  va_end(args);
}

void flush_console() { std::fflush(stdout); }
