// A plan's survey and calibration: written last and only when there are any, so every other plan
// reads as it did; read back to the bit, in any member order; a survey or calibration the plan
// cannot hold refused, naming it, with the network left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/radio_model_editing.h"
#include "files/plan_format.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

// Builds the one network the three tests share: the first expects it to encode to kSurveyedPlan
// and to come back unchanged, the second opens plainer plans over it, and the third uses it as the
// state a refused plan must leave alone. A step that is refused aborts the run, so no test goes on
// with a half-built network.
Network surveyed_network() {
  Network network;
  std::vector<AccessPoint> aps = {with_ssid(make_ap(3, 4, 1, 10), 0), with_ssid(make_ap(12, 12, 2, 50, 'a'), 1)};
  // The access points go in first because the readings and the offset below name them by number.
  if (!replace_network(network, aps, {}, {}, RadioModel::kIndoor)) std::abort();
  // Each reading is {floor, x_m, y_m, ap, rssi_dbm}, the order of a survey row in the plan. The
  // floors run 1, 2, 0, so a writer that sorted them would fail the text comparison. 80 m is the
  // far edge of the building and still held, and -0.0f tries the sign bit.
  if (!replace_survey(network, {{1, 12.5f, 17.25f, 0, -61.0f}, {2, 80.0f, 0.0f, 1, -0.0f}, {0, 0.1f, 3.0f, 0, -88.5f}})) {
    std::abort();
  }
  IndoorCalibration calibration;
  BandCalibration band;
  band.figures = {27.7f, 20.5f, 9.5f};
  band.common_offset_db = 1.25f;
  // Each offset is {ssid, dB}, written as [0,-3.5].
  band.offsets = {{0, -3.5f}};
  band.cells = 46;
  band.held_out_rms_db = 7.8f;
  band.defaults_rms_db = 8.4f;
  calibration.bands[0] = band;
  // The sparse band: its common offset and empty offsets list are still written, as 0 and [],
  // while the two unset rms figures are left out of the text altogether.
  BandCalibration five;
  five.figures = {31.0f, 16.0f, 4.0f};
  five.cells = 5;
  calibration.bands[1] = five;
  console_lines_of([&] {
    if (!set_indoor_calibration(network, calibration)) std::abort();
  });
  return network;
}

// Compared byte for byte, final newline included. Whole floats lose their fraction (31.0f is
// written 31), but negative zero is written -0.0. The refusal cases below cut pieces out of this
// text by exact match, so a change to its spacing or numbers has to be carried over there too.
constexpr const char* kSurveyedPlan = R"({
  "format": "ardenet-plan",
  "version": 1,
  "radio_model": "indoor",
  "access_points": [
    {"ssid": 0, "x": 3, "y": 4, "floor": 1, "power": 10, "protocol": "g", "max_rate": 54, "connected_cards": []},
    {"ssid": 1, "x": 12, "y": 12, "floor": 2, "power": 50, "protocol": "a", "max_rate": 54, "connected_cards": []}
  ],
  "cards": [],
  "survey": [
    [1,12.5,17.25,0,-61],
    [2,80,0,1,-0.0],
    [0,0.1,3,0,-88.5]
  ],
  "calibration": {
    "2.4": {"n": 27.7, "first_floor_db": 20.5, "further_floor_db": 9.5, "common_offset_db": 1.25, "offsets_db": [[0,-3.5]], "cells": 46, "held_out_rms_db": 7.8, "defaults_rms_db": 8.4},
    "5": {"n": 31, "first_floor_db": 16, "further_floor_db": 4, "common_offset_db": 0, "offsets_db": [], "cells": 5}
  }
}
)";

TEST(PlanSurveyTest, TheSurveyAndTheCalibrationComeLastAndBackToTheBit) {
  const Network saved = surveyed_network();
  EXPECT_EQ(encode_plan(saved), kSurveyedPlan);
  Network opened;
  const Status status = replace_network_from_plan(opened, kSurveyedPlan);
  ASSERT_TRUE(status.ok()) << status.error().message;
  EXPECT_EQ(describe_network(opened), describe_network(saved));
  // Checked by sign bit because -0.0f == 0.0f, so a plain comparison would pass with the sign
  // lost.
  EXPECT_TRUE(std::signbit(opened.survey()[1].rssi_dbm)) << "-0.0 stays negative zero";
  EXPECT_EQ(encode_plan(opened), kSurveyedPlan);
}

TEST(PlanSurveyTest, AnotherPlanOpenedBringsItsOwnSurveyOrNone) {
  Network network = surveyed_network();
  ASSERT_TRUE(replace_network_from_plan(network, R"({"format": "ardenet-plan", "version": 1,
    "access_points": [], "cards": []})").ok());
  // The plan just opened has neither member, so what the network held before must go rather than
  // linger.
  EXPECT_TRUE(network.survey().empty());
  EXPECT_TRUE(network.calibration().empty());
  // Members in another order, and a calibration of one band.
  const Result<PlanRecords> records = parse_plan(R"({"calibration": {"5": {"cells": 7, "offsets_db": [],
    "n": 30.5, "common_offset_db": -2, "further_floor_db": 5, "first_floor_db": 17}}, "survey": [[0, 1, 2, 0, -50]],
    "format": "ardenet-plan", "version": 1, "cards": [],
    "access_points": [{"ssid": 0, "x": 1, "y": 1, "floor": 0, "power": 1, "protocol": "a", "max_rate": 54, "connected_cards": []}]})");
  ASSERT_TRUE(records.ok()) << records.error().message;
  // The reading names access point 0 although access_points comes later in the text, so the order
  // of members must not matter to that check.
  EXPECT_EQ(records->survey, (std::vector<SurveyReading>{{0, 1.0f, 2.0f, 0, -50.0f}}));
  // Index 0 is the "2.4" band and index 1 the "5" band; a band the plan omits stays unset.
  EXPECT_FALSE(records->calibration.bands[0]);
  ASSERT_TRUE(records->calibration.bands[1]);
  // The text gives further_floor_db before first_floor_db, yet the figures land as N, first,
  // further: members are matched by name, not by place.
  EXPECT_EQ(records->calibration.bands[1]->figures, (BandFigures{30.5f, 17.0f, 5.0f}));
  EXPECT_EQ(records->calibration.bands[1]->common_offset_db, -2.0f);
  EXPECT_FALSE(records->calibration.bands[1]->held_out_rms_db);
}

TEST(PlanSurveyTest, ASurveyOrCalibrationThePlanCannotHoldIsRefusedNamingIt) {
  const std::string plan = kSurveyedPlan;
  // Returns the valid plan with the first match of `from` replaced, so each case differs from a
  // good plan by one edit. A piece that is not found is reported by EXPECT_NE, and then replace
  // throws std::out_of_range at npos, which ends the test.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = plan;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
  };
  // Where a whole member changes its type, the edit hands the old contents to a spare member ("z"
  // or "x") so the text stays well-formed JSON. Indices in the messages count from 0: in
  // [[0,-3.5],[7,1]] the entry at fault is offset 1.
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"a reading of four values", with("[1,12.5,17.25,0,-61]", "[1,12.5,17.25,0]"),
       "survey[0] has 4 items, but a reading is [floor, x_m, y_m, ap, rssi_dbm]"},
      {"a reading of six values", with("[1,12.5,17.25,0,-61]", "[1,12.5,17.25,0,-61,3]"),
       "survey[0] has more than 5 items, but a reading is [floor, x_m, y_m, ap, rssi_dbm]"},
      {"a reading as an object", with("[1,12.5,17.25,0,-61]", "{}"), "survey[0] is an object, not an array of 5 values"},
      {"a floor with a fraction", with("[1,12.5,17.25,0,-61]", "[1.5,12.5,17.25,0,-61]"),
       "survey[0][0] is 1.5, not a whole number"},
      {"a signal as a string", with("[1,12.5,17.25,0,-61]", "[1,12.5,17.25,0,\"nan\"]"),
       "survey[0][4] is \"nan\", not a finite number"},
      {"a reading of an access point there is not", with("[1,12.5,17.25,0,-61]", "[1,12.5,17.25,2,-61]"),
       "survey[0] names access point 2, but there are 2 access points"},
      {"a reading outside the building", with("[1,12.5,17.25,0,-61]", "[1,80.5,17.25,0,-61]"),
       "survey[0] stands outside the building (0 to 80 m)"},
      {"a reading below the floors", with("[1,12.5,17.25,0,-61]", "[-1,12.5,17.25,0,-61]"),
       "survey[0] is on floor -1, but floors are 0 to 5"},
      {"the survey as an object", with("\"survey\": [", "\"survey\": {\"x\": 1}, \"z\": ["),
       "survey is an object, not an array of readings"},
      {"an unknown band", with("\"5\": {", "\"6\": {"), "calibration has an unknown member \"6\""},
      {"a band without its N", with("{\"n\": 27.7, ", "{"), "calibration.2.4 has no member \"n\""},
      {"an unknown figure", with("\"cells\": 5}", "\"cells\": 5, \"walls_db\": 3}"),
       "calibration.5 has an unknown member \"walls_db\""},
      {"a negative count of cells", with("\"cells\": 46", "\"cells\": -46"),
       "calibration.2.4.cells is -46; it must be 0 or more"},
      {"an offset of three values", with("[[0,-3.5]]", "[[0,-3.5,1]]"),
       "calibration.2.4.offsets_db[0] has more than 2 items, but an offset is [ssid, dB]"},
      {"an offset of an access point there is not", with("[[0,-3.5]]", "[[0,-3.5],[7,1]]"),
       "calibration \"2.4\" offset 1 names access point 7, but there are 2 access points"},
      {"offsets out of order", with("[[0,-3.5]]", "[[1,-3.5],[0,1]]"),
       "calibration \"2.4\" offset 1 names access point 0 after 1; offsets go in ascending order"},
      {"the calibration as an array", with("\"calibration\": {", "\"calibration\": [], \"x\": {"),
       "calibration is an array, not an object of bands"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<PlanRecords> parsed = parse_plan(c.text);
    // Must stop here if the plan parsed, since the next line reads the error.
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message, c.message);
    // A fresh network for each case, so one that was wrongly changed cannot affect the next.
    Network network = surveyed_network();
    const std::string before = describe_network(network);
    EXPECT_FALSE(replace_network_from_plan(network, c.text).ok());
    EXPECT_EQ(describe_network(network), before);
  }
}

}  // namespace
