// Console lines: whatever the conversions, the extreme values or the length, a line is exactly
// what printf makes of the same format and values, followed by one line end; the sink the lines go
// to, set and given back; the stdio sink's bytes and its lost lines.
#include "core/console.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/child_output.h"
#include "tests/core/console_capture.h"

namespace {

// At least one value, so the format is never a bare text that printf-checking warns about.
template <typename First, typename... Values>
void expect_printf_text(const char* format, First first, Values... values) {
  const int size = std::snprintf(nullptr, 0, format, first, values...);
  std::string expected(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(expected.data(), expected.size(), format, first, values...);
  expected.back() = '\n';

  const ConsoleCapture capture;
  console_line(format, first, values...);
  EXPECT_EQ(capture.text(), expected) << "format \"" << format << "\"";
}

TEST(ConsoleTest, LinesReadAsPrintfWritesThem) {
  expect_printf_text("No APs exist!%s", "");
  expect_printf_text("WC %d connected to AP %d", 0, 1999);
  expect_printf_text("WC %d found no suitable AP to connect", INT_MAX);
  expect_printf_text("Importing WC: #=%d (%d,%d,%d) Protocol=%c", INT_MIN, -1, -65536, 10, 'g');
  expect_printf_text("byte %c and %c", '\x80', 'z');
  expect_printf_text("%s", "Top_1.txt");
  expect_printf_text("Error reading file %s: %s", "a b.txt", "the file is empty");
  expect_printf_text("100%% of %d", 7);
  expect_printf_text("%s", "");
  // Conversions and lengths the plain path does not take must come out the same all the same.
  expect_printf_text("Importing AP: SSID=%d (%d,%d,%d) Power=%g Protocol=%c", 7, 3, 4, 1, 2.5, 'a');
  expect_printf_text("[%5d|%-3c|%.2s]", 42, 'x', "abc");
  expect_printf_text("%s", std::string(254, 'n').c_str());
  expect_printf_text("%s", std::string(255, 'o').c_str());
  expect_printf_text("%s and %d", std::string(400, 'l').c_str(), -12);
}

TEST(ConsoleTest, LinesKeepTheirOrderAcrossBothPaths) {
  EXPECT_EQ(console_lines_of([] {
              console_line("one %d", 1);
              console_line("two %g", 2.0);
              console_line("three %s", "3");
              flush_console();
            }),
            (std::vector<std::string>{"one 1", "two 2", "three 3"}));
}

// What a stdio stream holds after the lines `write` sends through a StdioConsoleSink on it.
template <typename F>
std::string stdio_sink_bytes(F&& write) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  if (file == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return {};
  }
  StdioConsoleSink sink(file.get());
  {
    const ScopedConsoleSink scope(sink);
    write();
    EXPECT_TRUE(flush_console());
  }
  std::string bytes;
  std::rewind(file.get());
  for (int c; (c = std::fgetc(file.get())) != EOF;) bytes.push_back(static_cast<char>(c));
  return bytes;
}

TEST(ConsoleTest, StdioSinkWritesEachLineWithItsLineEnd) {
  const std::string long_name(300, 'f');
  EXPECT_EQ(stdio_sink_bytes([&] {
              console_line("WC %d connected to AP %d", 3, 1);
              console_line("Power=%g", 2.5);
              console_line("%s", "");
              console_line("%s", long_name.c_str());
            }),
            "WC 3 connected to AP 1\nPower=2.5\n\n" + long_name + "\n");
}

TEST(ConsoleTest, StdioSinkTellsOfLinesLost) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> full(std::fopen("/dev/full", "w"), std::fclose);
  ASSERT_NE(full, nullptr);
  StdioConsoleSink sink(full.get());
  const ScopedConsoleSink scope(sink);
  console_line("Importing WC: #=%d", 1);
  EXPECT_FALSE(flush_console());
}

// A sink set while another is the console's gets the lines until it goes, then the one before
// gets them again; the first sink set answers with standard output's.
TEST(ConsoleTest, SinksAreGivenBackInTurn) {
  ConsoleCapture outer;
  console_line("before %d", 1);
  {
    ConsoleCapture inner;
    console_line("inside %d", 2);
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"inside 2"});
  }
  console_line("after %d", 3);
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before 1", "after 3"}));

  ConsoleSink* const previous = set_console_sink(&null_console_sink());
  EXPECT_EQ(previous, &outer);
  console_line("dropped %d", 4);
  EXPECT_EQ(set_console_sink(previous), &null_console_sink());
  EXPECT_EQ(outer.lines().size(), 2u);
}

// The default, and nullptr set for it: standard output.
TEST(ConsoleTest, NoSinkSetMeansStandardOutput) {
  EXPECT_EQ(standard_output_of_child([] {
              set_console_sink(nullptr);  // whatever the test program had set
              console_line("default %d", 1);
              set_console_sink(&null_console_sink());
              console_line("dropped %d", 2);
              set_console_sink(nullptr);
              console_line("standard output %s", "again");
            }),
            "default 1\nstandard output again\n");
}

}  // namespace
