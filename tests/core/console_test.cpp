// Console lines: whatever the conversions, the extreme values or the length, a line is exactly
// what printf makes of the same format and values, followed by one line end.
#include "core/console.h"

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/console_capture.h"

namespace {

// At least one value, so the format is never a bare text that printf-checking warns about.
template <typename First, typename... Values>
void expect_printf_text(const char* format, First first, Values... values) {
  const int size = std::snprintf(nullptr, 0, format, first, values...);
  std::string expected(static_cast<size_t>(size) + 1, '\0');
  std::snprintf(expected.data(), expected.size(), format, first, values...);
  expected.back() = '\n';

  testing::internal::CaptureStdout();
  console_line(format, first, values...);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected) << "format \"" << format << "\"";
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

}  // namespace
