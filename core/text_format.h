// printf-style text into a std::string, of whatever length it comes to: the one formatting helper
// for messages, console texts and CSV rows. Standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, appended in place: a writer building a large text (a CSV table) makes no string per row.
void append_format(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));

// What an error line quotes of its input: the first 80 characters, then "..." when there is more,
// so a 10 MiB word makes a line, not 10 MB of one. A character is a UTF-8 sequence, kept whole; the
// caller escapes what must not reach a terminal.
inline constexpr std::size_t kQuotedCharacters = 80;
std::string quoted_excerpt(std::string_view text);

