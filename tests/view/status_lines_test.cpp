// Breaking the status message into lines that fit: a message that fits is left alone, a longer
// one breaks at spaces with every word kept in order, and an overlong word gets a line of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "view/status_lines.h"

namespace {

using Lines = std::vector<std::string>;

// Ten units a character, so the room reads as characters.
float ten_a_character(const std::string& text) { return 10.0f * static_cast<float>(text.size()); }

TEST(StatusLinesTest, BreaksAtSpacesOnlyWhenTheMessageDoesNotFit) {
  const struct {
    const char* text;
    float room;
    Lines lines;
  } cases[] = {
      {"Created file res_1.txt", 220.0f, {"Created file res_1.txt"}},
      {"Created file res_1.txt", 210.0f, {"Created file", "res_1.txt"}},
      // Two spaces in a message that fits are kept as they are.
      {"a  b", 40.0f, {"a  b"}},
      {"Placed 3 access points: 118 of 120 cards", 250.0f, {"Placed 3 access points:", "118 of 120 cards"}},
      {"one two three four", 90.0f, {"one two", "three", "four"}},
      {"a unbreakablewordthatislong b", 100.0f, {"a", "unbreakablewordthatislong", "b"}},
      // Lines of its own stay apart, each broken as a message alone.
      {"Created file survey_1.csv\nSurvey: 3 cell means", 260.0f, {"Created file survey_1.csv", "Survey: 3 cell means"}},
      {"one two three\nfour", 90.0f, {"one two", "three", "four"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.room));
    const Lines lines = status_lines(c.text, c.room, ten_a_character);
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
