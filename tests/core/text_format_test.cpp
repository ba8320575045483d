// Formatted texts: exactly what printf makes of the same format and values, whatever their length
// (a fixed buffer once cut topology messages at 256 characters), and appends that keep what came
// before; and the excerpt an error line quotes of its input.
#include "core/text_format.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(TextFormatTest, TextsLongerThanAnyBufferComeBackWhole) {
  for (const std::size_t length : {std::size_t{255}, std::size_t{256}, std::size_t{257}, std::size_t{5000}}) {
    SCOPED_TRACE(length);
    const std::string name(length, 'n');
    EXPECT_EQ(format_text("Error reading file %s: %s", name.c_str(), "the file is empty"),
              "Error reading file " + name + ": the file is empty");
  }
}

TEST(TextFormatTest, ConversionsReadAsPrintfWritesThem) {
  EXPECT_EQ(format_text("%d,%c,%.9g,%zu", -7, 'g', 0.1f * 3, std::size_t{18446744073709551615u}),
            "-7,g,0.300000012,18446744073709551615");
  EXPECT_EQ(format_text("0x%02x ('%c')", 0x47, 'G'), "0x47 ('G')");
  EXPECT_EQ(format_text("%s", ""), "");
}

TEST(TextFormatTest, AppendKeepsTheTextBeforeIt) {
  std::string text = "floor,x\n";
  append_format(text, "%d,%d\n", 0, 16);
  append_format(text, "%s", "");
  append_format(text, "%s", std::string(300, 'r').c_str());
  EXPECT_EQ(text, "floor,x\n0,16\n" + std::string(300, 'r'));
}

// An error line quotes at most 80 characters of its input, a multi-byte character counted once
// and never cut, so a 10 MiB word gives a line of 83 characters.
TEST(QuotedExcerptTest, KeepsEightyCharactersThenMarksTheCut) {
  const std::string eighty(80, 'x');
  const std::string accented = "\xc3\xa9";  // one character, two bytes
  const struct {
    std::string text;
    std::string quoted;
  } cases[] = {
      {"", ""},
      {"unknown", "unknown"},
      {eighty, eighty},
      {eighty + "y", eighty + "..."},
      {std::string(10 * 1024 * 1024, 'z'), std::string(80, 'z') + "..."},
      {std::string(79, 'x') + accented, std::string(79, 'x') + accented},
      {std::string(79, 'x') + accented + "y", std::string(79, 'x') + accented + "..."},
      {std::string(79, 'x') + accented + accented, std::string(79, 'x') + accented + "..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 100));
    EXPECT_EQ(quoted_excerpt(c.text), c.quoted);
  }
}

}  // namespace
