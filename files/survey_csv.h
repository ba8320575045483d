// Survey files: readings taken on site as CSV text, and the survey's residuals as CSV. Text only:
// no file access, so tests and the fuzzer feed bytes directly. Depends on the core's survey.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/survey.h"
#include "core/survey_comparison.h"

// A walk of a large building gives tens of thousands of readings; far more is no survey.
inline constexpr std::size_t kMaxSurveyBytes = std::size_t{64} << 20;
inline constexpr std::size_t kMaxSurveyReadings = 1'000'000;
// The refused lines kept word for word; the rest are counted.
inline constexpr std::size_t kRefusedLinesKept = 20;

// The columns a survey's header must name, in any order among any others.
inline constexpr std::string_view kSurveyColumns[] = {"floor", "x_m", "y_m", "ap", "rssi_dbm"};

struct SurveyText {
  std::vector<SurveyReading> readings;  // in the file's order
  // The first kRefusedLinesKept lines refused, each "SOURCE:LINE: why", and how many were.
  std::vector<std::string> refused_lines;
  std::size_t refused_count = 0;
  // Why the whole file is refused, as the end of "Error reading file NAME: ...": "its header has no
  // column rssi_dbm (...)", "no reading is left"; empty when it is taken.
  std::string fault;
};

// A header line naming the columns (any order; extra columns ignored; a UTF-8 byte-order mark and
// spaces around a name skipped), then one reading a line; blank lines are skipped, a field may be
// quoted as CSV quotes it. A line is refused, naming its line, for a floor outside 0 to 5, a
// position outside 0 to 80 m, an access point the plan does not have (SSIDs 0 to
// access_points - 1: "SOURCE:12: ap 31 is not an access point of the plan"), a value that is not
// a number, or fewer values than the columns need. The whole file is refused without a header,
// with more than kMaxSurveyReadings lines, or when no reading is left.
SurveyText parse_survey_csv(std::string_view text, std::string_view source, std::size_t access_points);

// "floor,x,y,ap,readings,measured_dbm,predicted_dbm,error_db", one row per residual in its order:
// the cell, the SSID, the readings' count and mean, the model's signal and measured minus
// predicted, in dB to two decimals; the last two empty where the model gives no signal.
std::string survey_residuals_csv(const std::vector<SurveyResidual>& residuals);
