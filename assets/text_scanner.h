// Reads an OBJ or MTL file held in memory the way the formatted reads of a C stream would: words
// between white space, numbers that may cross line ends, and the rest of a line. Never reads past
// the end of the bytes. No dependencies beyond the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TextScanner {
 public:
  explicit TextScanner(std::string_view bytes) : bytes_(bytes) {}

  // The next run of non-blank characters; false (and an empty word) once none is left.
  bool read_word(std::string& word);
  // Skips up to and past the next line end, or to the end of the bytes.
  void skip_line();
  // Returns the rest of the current line (without its line end) and moves past the line end.
  std::string_view rest_of_line();

  // Skip leading blanks (line ends included), then read a number as "%f" or "%d" would. On
  // failure nothing but the blanks is consumed and the value is left as it was.
  bool read_float(float& value);
  bool read_int(int64_t& value);
  // Matches the literal characters exactly, without skipping blanks first (the '/' of "%d/%d").
  bool read_literal(std::string_view text);

  std::size_t position() const { return pos_; }
  void set_position(std::size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }
  void rewind() { pos_ = 0; }
  bool at_end() const { return pos_ >= bytes_.size(); }
  std::string_view bytes() const { return bytes_; }

  void skip_blanks();

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Parses a whole integer as "%d" does at the start of text: optional sign, then digits. Returns
// the characters used (0 on failure). Values beyond 32 bits saturate, so they stay out of range.
std::size_t parse_int_prefix(std::string_view text, int64_t& value);
// The same for "%f": decimal or hexadecimal, with exponent, "inf" and "nan" as strtof takes them.
std::size_t parse_float_prefix(std::string_view text, float& value);
