// Measures first, then formats in place, so no length is too long; and the excerpt an error line
// quotes. Depends on the C library only.
#include "core/text_format.h"

#include <cstdarg>
#include <cstdio>

namespace {

void append_formatted(std::string& text, const char* format, va_list args) {
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return;  // nothing, or a conversion the C library refused
  const std::size_t start = text.size();
  text.resize(start + static_cast<std::size_t>(length) + 1);  // room for vsnprintf's terminator
  std::vsnprintf(text.data() + start, static_cast<std::size_t>(length) + 1, format, args);
  text.resize(start + static_cast<std::size_t>(length));
}

}  // namespace

std::string format_text(const char* format, ...) {
  std::string text;
  va_list args;
  va_start(args, format);
  append_formatted(text, format, args);
  va_end(args);
  return text;
}

void append_format(std::string& text, const char* format, ...) {
  va_list args;
  va_start(args, format);
  append_formatted(text, format, args);
  va_end(args);
}

std::string quoted_excerpt(std::string_view text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A byte 10xxxxxx continues the character before it.
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0x80) continue;
    if (characters++ == kQuotedCharacters) return std::string(text.substr(0, i)) + "...";
  }
  return std::string(text);
}

