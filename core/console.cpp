// Console trace lines: formatted on the stack and handed to the sink the program set, standard
// output's stdio buffer by default. Depends on the standard library and POSIX's stream locks.
#include "core/console.h"

#include <atomic>
#include <charconv>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kLineSize = 256;

class NullConsoleSink final : public ConsoleSink {
 public:
  void line(std::string_view) override {}
};

// nullptr until a program sets a sink, so no start-up order can find it unset.
std::atomic<ConsoleSink*> g_console_sink{nullptr};

// printf is most of an import's cost when cards have few access points in reach, so the
// conversions the trace is made of (%d, %c, %s, %%) are written here. Anything else (a flag, a
// width, %g) or a line too long for the buffer returns false and goes to vsnprintf.
bool format_plainly(const char* format, va_list args, char* line, std::size_t& length) {
  char* out = line;
  char* const end = line + kLineSize;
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
  length = static_cast<std::size_t>(out - line);
  return true;
}

// What format_plainly leaves, as printf writes it; only a line longer than the buffer allocates.
void hand_on_printf_line(ConsoleSink& sink, const char* format, va_list args, char* line) {
  va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(line, kLineSize, format, args);
  if (size < 0) {
    sink.line({line, 0});  // a conversion the C library refused: the line end alone
  } else if (static_cast<std::size_t>(size) < kLineSize) {
    sink.line({line, static_cast<std::size_t>(size)});
  } else {
    std::string text(static_cast<std::size_t>(size), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, again);
    sink.line(text);
  }
  va_end(again);
}

ConsoleSink& standard_output_sink() {
  static StdioConsoleSink sink(stdout);
  return sink;
}

ConsoleSink& console_sink() {
  ConsoleSink* sink = g_console_sink.load(std::memory_order_acquire);
  return sink != nullptr ? *sink : standard_output_sink();
}

}  // namespace

// One lock for the text and its line end, so lines from two threads never mix.
void StdioConsoleSink::line(std::string_view text) {
  flockfile(stream_);
  fwrite_unlocked(text.data(), 1, text.size(), stream_);
  putc_unlocked('\n', stream_);
  funlockfile(stream_);
}

bool StdioConsoleSink::flush() { return std::fflush(stream_) == 0 && std::ferror(stream_) == 0; }

ConsoleSink& null_console_sink() {
  static NullConsoleSink sink;
  return sink;
}

ConsoleSink* set_console_sink(ConsoleSink* sink) {
  ConsoleSink* previous = g_console_sink.exchange(sink, std::memory_order_acq_rel);
  return previous != nullptr ? previous : &standard_output_sink();
}

void console_line(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list attempt;
  va_copy(attempt, args);
  char line[kLineSize];
  std::size_t length = 0;
  ConsoleSink& sink = console_sink();
  if (format_plainly(format, attempt, line, length)) {
    sink.line({line, length});
  } else {
    hand_on_printf_line(sink, format, args, line);
  }
  va_end(attempt);
  va_end(args);
}

bool flush_console() { return console_sink().flush(); }
