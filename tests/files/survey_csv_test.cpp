// Survey files as text: the columns found by name in any order, the lines a survey may hold, each
// line refused naming itself and why, the files refused whole (empty, no header, nothing left,
// too many lines), and the residuals' CSV.
#include "files/survey_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds survey text to parse_survey_csv and checks the parts of its answer: the readings taken,
// the lines refused with their count, and the fault that refuses the file whole. A bad line costs
// only itself, while a fault leaves no readings. parsed() fixes the name used in messages and the
// number of access points, so an SSID of 4 or more is refused throughout. The last test goes the
// other way and turns residuals into CSV text.
constexpr size_t kAccessPoints = 4;  // SSIDs 0 to 3

SurveyText parsed(const std::string& text) { return parse_survey_csv(text, "survey.csv", kAccessPoints); }

TEST(SurveyCsvTest, ReadsEveryReadingWhateverTheColumnsOrder) {
  // Each text below spells this one reading. Its five values all differ, so swapped columns would
  // show, and its fractions are exact in binary, so floats can be compared for equality.
  const std::vector<SurveyReading> one = {{2, 12.5f, 7.25f, 3, -71.0f}};
  const struct {
    const char* what;
    // In the quoted case the note is a single field, a, "b", with a comma inside and doubled
    // quotes read as one. Splitting at each comma would give that row seven fields for six
    // columns.
    std::string text;
  } cases[] = {
      {"the usual order", "floor,x_m,y_m,ap,rssi_dbm\n2,12.5,7.25,3,-71\n"},
      {"another order", "rssi_dbm,ap,y_m,floor,x_m\n-71,3,7.25,2,12.5\n"},
      {"extra columns", "time,floor,ssid_name,x_m,y_m,ap,rssi_dbm,band\n10:02,2,Office,12.5,7.25,3,-71,2.4\n"},
      {"quoted fields", "\"floor\",x_m,y_m,ap,rssi_dbm,note\n\"2\",\"12.5\",7.25,3,-71,\"a, \"\"b\"\"\"\n"},
      {"spaces, a byte-order mark, CRLF and blank lines",
       "\xef\xbb\xbf floor , x_m,y_m ,ap,rssi_dbm\r\n\r\n  2 , 12.5,7.25, 3 ,-71 \r\n\n"},
      {"no line end at the end", "floor,x_m,y_m,ap,rssi_dbm\n2,12.5,7.25,3,-71"},
      {"signs", "floor,x_m,y_m,ap,rssi_dbm\n+2,+12.5,7.25,+3,-71.0\n"},
  };
  for (const auto& c : cases) {
    const SurveyText survey = parsed(c.text);
    EXPECT_EQ(survey.fault, "") << c.what;
    EXPECT_EQ(survey.readings, one) << c.what;
    EXPECT_EQ(survey.refused_count, 0u) << c.what;
  }
}

TEST(SurveyCsvTest, AFaultyLineIsRefusedNamingItsLineAndTheRestTaken) {
  const struct {
    const char* line;
    // A value that cannot be read is shown in quotes, one that is read but out of range is shown
    // bare. 1e60 counts as unreadable because it is beyond a float's range, and the escape byte
    // comes back as a question mark.
    const char* why;
  } cases[] = {
      {"1,10,10,31,-60", "ap 31 is not an access point of the plan"},
      {"1,10,10,-1,-60", "ap -1 is not an access point of the plan"},
      {"1,10,10,AP3,-60", "ap 'AP3' is not an SSID (a whole number)"},
      {"7,10,10,0,-60", "floor 7 is outside the building (floors 0 to 5)"},
      {"1.5,10,10,0,-60", "floor '1.5' is not a whole number"},
      {"1,93.5,10,0,-60", "x_m 93.5 is outside the building (0 to 80 m)"},
      {"1,10,-0.5,0,-60", "y_m -0.5 is outside the building (0 to 80 m)"},
      {"1,ten,10,0,-60", "x_m 'ten' is not a number"},
      {"1,10,10,0,n/a", "rssi_dbm 'n/a' is not a number"},
      {"1,10,10,0,nan", "rssi_dbm 'nan' is not a number"},
      {"1,10,10,0,inf", "rssi_dbm 'inf' is not a number"},
      {"1,10,10,0,1e60", "rssi_dbm '1e60' is not a number"},
      {"1,10,10,0,", "rssi_dbm '' is not a number"},
      {"1,10,10", "3 values, but the columns need 5"},
      {"1,10,10,0,\"-60", "a quote is left open"},
      {"1,10,10,0,-60\x1b[31m", "rssi_dbm '-60?[31m' is not a number"},
  };
  for (const auto& c : cases) {
    const SurveyText survey = parsed(std::string("floor,x_m,y_m,ap,rssi_dbm\n1,1,1,0,-40\n") + c.line + "\n2,2,2,1,-50\n");
    EXPECT_EQ(survey.fault, "") << c.line;
    ASSERT_EQ(survey.refused_lines.size(), 1u) << c.line;
    EXPECT_EQ(survey.refused_lines[0], std::string("survey.csv:3: ") + c.why);
    EXPECT_EQ(survey.refused_count, 1u);
    EXPECT_EQ(survey.readings.size(), 2u) << "the lines around it are taken";
  }
}

TEST(SurveyCsvTest, AFileThatIsNoSurveyIsRefusedWhole) {
  const struct {
    const char* what;
    std::string text;
    // "Holds no reading" means nothing followed the header; "no reading is left" means there were
    // lines and all were refused, here for SSIDs 9 and 8.
    const char* fault;
  } cases[] = {
      {"empty", "", "it is empty: a survey starts with a header naming floor, x_m, y_m, ap and rssi_dbm"},
      {"blank lines only", "\n \r\n\n", "it is empty: a survey starts with a header naming floor, x_m, y_m, ap and rssi_dbm"},
      {"a header without a column", "floor,x_m,y_m,rssi_dbm\n1,1,1,-40\n",
       "its header has no column ap (it needs floor, x_m, y_m, ap and rssi_dbm)"},
      {"readings without a header", "1,1,1,0,-40\n", "its header has no column floor (it needs floor, x_m, y_m, ap and rssi_dbm)"},
      {"a column twice", "floor,x_m,y_m,ap,rssi_dbm,ap\n", "its header names the column ap twice"},
      {"a header alone", "floor,x_m,y_m,ap,rssi_dbm\n", "it holds no reading"},
      {"every reading refused", "floor,x_m,y_m,ap,rssi_dbm\n1,1,1,9,-40\n1,1,1,8,-40\n", "no reading is left"},
  };
  for (const auto& c : cases) {
    const SurveyText survey = parsed(c.text);
    EXPECT_EQ(survey.fault, c.fault) << c.what;
    EXPECT_TRUE(survey.readings.empty()) << c.what;
  }
}

// A file of a million lines and more is refused before any reading is kept; below that, a file
// of mostly faulty lines keeps the first lines refused word for word and counts the rest.
TEST(SurveyCsvTest, AHugeFileIsRefusedAndManyFaultsAreCounted) {
  const std::string header = "floor,x_m,y_m,ap,rssi_dbm\n";
  std::string huge = header;
  huge.reserve(header.size() + 2 * (kMaxSurveyReadings + 1));
  // Adds one blank line more than the limit, so it is lines that count towards it, not readings:
  // the single valid reading at the end is not kept.
  for (size_t i = 0; i <= kMaxSurveyReadings; ++i) huge += "\n";
  huge += "1,1,1,0,-40\n";
  const SurveyText refused = parsed(huge);
  EXPECT_EQ(refused.fault, "it has more lines than the 1000000 readings a survey may hold");
  EXPECT_TRUE(refused.readings.empty());

  std::string faulty = header + "1,1,1,0,-40\n";
  for (int i = 0; i < 500; ++i) faulty += "1,1,1,99,-40\n";
  const SurveyText counted = parsed(faulty);
  EXPECT_EQ(counted.fault, "");
  EXPECT_EQ(counted.readings.size(), 1u);
  EXPECT_EQ(counted.refused_count, 500u);
  ASSERT_EQ(counted.refused_lines.size(), kRefusedLinesKept);
  EXPECT_EQ(counted.refused_lines.back(), "survey.csv:22: ap 99 is not an access point of the plan");
}

TEST(SurveyCsvTest, ResidualsAreOneRowACellMeanWithTheModelBesideIt) {
  const std::vector<SurveyResidual> residuals = {
      {{{3, 5, 1}, 0, 4, -71.25}, -66.004},
      {{{3, 5, 1}, 2, 1, -90.0}, std::nullopt},
      {{{16, 1, 0}, 1, 2, -80.5}, -80.5},
  };
  // The cell is given as x, y, floor but written floor first. The error is measured minus
  // predicted: -71.25 + 66.004 = -5.246, shown as -5.25. Without a prediction the last two fields
  // stay empty, so the row keeps its eight columns.
  EXPECT_EQ(survey_residuals_csv(residuals),
            "floor,x,y,ap,readings,measured_dbm,predicted_dbm,error_db\n"
            "1,3,5,0,4,-71.25,-66.00,-5.25\n"
            "1,3,5,2,1,-90.00,,\n"
            "0,16,1,1,2,-80.50,-80.50,0.00\n");
}

}  // namespace
