// Word, line and number reads over bytes in memory, with the semantics of the stream reads the
// model formats were written for. Standard library only.
#include "assets/text_scanner.h"

#include <cctype>
#include <cstdlib>

namespace {

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t parse_int_prefix(std::string_view text, int64_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t digits_start = i;
  // Saturate well beyond 32 bits: such an index can never name an entry.
  constexpr int64_t kLimit = int64_t{1} << 40;
  int64_t magnitude = 0;
  while (i < text.size() && is_digit(text[i])) {
    if (magnitude < kLimit) magnitude = magnitude * 10 + (text[i] - '0');
    ++i;
  }
  if (i == digits_start) return 0;
  value = negative ? -magnitude : magnitude;
  return i;
}

std::size_t parse_float_prefix(std::string_view text, float& value) {
  // strtof needs a terminated string; a number is short, so copy at most a bounded prefix of
  // number-like characters (digits, signs, '.', exponent and hex letters, inf/nan words).
  std::size_t n = 0;
  while (n < text.size() && n < 512) {
    const char c = text[n];
    if (is_blank(c) || c == '\0' || c == '/') break;
    ++n;
  }
  const std::string copy(text.substr(0, n));
  char* end = nullptr;
  const float parsed = std::strtof(copy.c_str(), &end);
  const auto used = static_cast<std::size_t>(end - copy.c_str());
  if (used == 0) return 0;
  value = parsed;
  return used;
}

void TextScanner::skip_blanks() {
  while (pos_ < bytes_.size() && is_blank(bytes_[pos_])) ++pos_;
}

bool TextScanner::read_word(std::string& word) {
  skip_blanks();
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && !is_blank(bytes_[pos_])) ++pos_;
  word.assign(bytes_.substr(start, pos_ - start));
  return pos_ > start;
}

void TextScanner::skip_line() { rest_of_line(); }

std::string_view TextScanner::rest_of_line() {
  const std::size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != '\n') ++pos_;
  const std::string_view line = bytes_.substr(start, pos_ - start);
  if (pos_ < bytes_.size()) ++pos_;
  return line;
}

bool TextScanner::read_float(float& value) {
  skip_blanks();
  const std::size_t used = parse_float_prefix(bytes_.substr(pos_), value);
  pos_ += used;
  return used > 0;
}

bool TextScanner::read_int(int64_t& value) {
  skip_blanks();
  const std::size_t used = parse_int_prefix(bytes_.substr(pos_), value);
  pos_ += used;
  return used > 0;
}

bool TextScanner::read_literal(std::string_view text) {
  if (bytes_.substr(pos_, text.size()) != text) return false;
  pos_ += text.size();
  return true;
}
