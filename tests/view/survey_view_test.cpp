// The survey's discs in the window's frame, read back at 1024 x 768 looking down on a floor: off,
// the frame is the frame without a survey; on, each surveyed cell's centre shows its strongest
// access point's mean measured signal on the signal scale, ringed in ink, over the map as well,
// for the map's protocol only and on the floors shown.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/network.h"
#include "maps/colour_scale.h"
#include "tests/core/network_builders.h"
#include "tests/view/window_frame.h"
#include "view/camera.h"

namespace {

constexpr int kTolerance = 2;

bool looks_like(const uint8_t* pixel, const Colour& colour) {
  return std::abs(pixel[0] - colour.r) <= kTolerance && std::abs(pixel[1] - colour.g) <= kTolerance &&
         std::abs(pixel[2] - colour.b) <= kTolerance;
}

std::string rgb(const uint8_t* p) {
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

// Two access points of g and one of a on floor 1, none of them on a surveyed cell.
Network surveyed(bool with_survey) {
  Network network = network_of({make_ap(2, 2, 1, 100), make_ap(15, 15, 1, 100), make_ap(2, 15, 1, 100, 'a')});
  if (with_survey) {
    const std::vector<SurveyReading> readings = {
        {1, 27.5f, 27.5f, 0, -48.0f}, {1, 26.0f, 26.0f, 0, -52.0f},  // (6,6,1): AP 0 at -50
        {1, 27.5f, 27.5f, 1, -75.0f},                                // and AP 1 weaker there
        {1, 52.5f, 42.5f, 1, -80.0f},                                // (11,9,1): AP 1 at -80
        {1, 12.5f, 62.5f, 0, -110.0f},                               // (3,13,1): below the scale
        {1, 42.5f, 12.5f, 2, -45.0f},                                // (9,3,1): protocol a only
        {3, 27.5f, 27.5f, 0, -60.0f},                                // floor 3
    };
    if (!replace_survey(network, readings)) std::abort();
  }
  return network;
}

class SurveyViewTest : public WindowFrameTest {
 protected:
  void SetUp() override {
    WindowFrameTest::SetUp();
    view_.choices = {.floor = 1, .from_above = true, .rings = RingsShown::kNone};
  }
  // The frame's pixel at the centre of `cell`, and at `offset` world units east of it.
  const uint8_t* at_cell(const WindowFrame& frame, const Cell& cell, double offset = 0.0) {
    WorldPoint centre = cell_centre(cell);
    centre[0] += offset;
    const std::array<double, 2> p = gl_pixel(centre);
    return frame.at(static_cast<int>(p[0]), static_cast<int>(p[1]));
  }
};

TEST_F(SurveyViewTest, OffOrWithoutASurveyTheFrameIsTheFrameWithoutOne) {
  const WindowFrame plain = frame(surveyed(false));
  EXPECT_EQ(differing_pixels(frame(surveyed(true)), plain), 0) << "a survey, the check off";
  view_.switches.show_survey = true;
  EXPECT_EQ(differing_pixels(frame(surveyed(false)), plain), 0) << "the check on, no survey";
  EXPECT_GT(differing_pixels(frame(surveyed(true)), plain), 100) << "both";
}

TEST_F(SurveyViewTest, EachSurveyedCellShowsItsStrongestMeanOnTheSignalScale) {
  view_.switches.show_survey = true;
  for (const bool map : {false, true}) {
    SCOPED_TRACE(map ? "over the map" : "on the floor");
    view_.switches.show_map = map;
    const WindowFrame f = frame(surveyed(true));
    const struct {
      Cell cell;
      double mean;
    } discs[] = {{{6, 6, 1}, -50.0}, {{11, 9, 1}, -80.0}, {{3, 13, 1}, -110.0}};
    for (const auto& d : discs) {
      const Colour expected = survey_mean_colour(d.mean);
      const uint8_t* centre = at_cell(f, d.cell);
      EXPECT_TRUE(looks_like(centre, expected)) << d.mean << " dBm shows " << rgb(centre);
      const uint8_t* ring = at_cell(f, d.cell, 1.55);
      EXPECT_LT(ring[0] + ring[1] + ring[2], 120) << "the ink ring, " << rgb(ring);
    }
    EXPECT_EQ(survey_mean_colour(-110.0), kNoServiceColour);
    EXPECT_NE(survey_mean_colour(-50.0), survey_mean_colour(-80.0));
  }
}

TEST_F(SurveyViewTest, TheDiscsAreTheMapProtocolsAndTheShownFloorsOnly) {
  view_.switches.show_survey = true;
  const WindowFrame g = frame(surveyed(true));
  const Colour a_disc = survey_mean_colour(-45.0);
  EXPECT_FALSE(looks_like(at_cell(g, {9, 3, 1}), a_disc)) << "a reading of protocol a, the map showing g";
  view_.switches.map_protocol = protocol_list_value(Protocol::kA);
  const WindowFrame a = frame(surveyed(true));
  EXPECT_TRUE(looks_like(at_cell(a, {9, 3, 1}), a_disc)) << rgb(at_cell(a, {9, 3, 1}));
  EXPECT_FALSE(looks_like(at_cell(a, {6, 6, 1}), survey_mean_colour(-50.0)));

  view_.switches.map_protocol = protocol_list_value(Protocol::kG);
  view_.choices.floor = 3;
  const WindowFrame floor3 = frame(surveyed(true));
  EXPECT_TRUE(looks_like(at_cell(floor3, {6, 6, 3}), survey_mean_colour(-60.0)));
  view_.choices.floor = 2;
  EXPECT_EQ(differing_pixels(frame(surveyed(true)), frame(surveyed(false))), 0) << "floor 2 has no survey";
}

}  // namespace
