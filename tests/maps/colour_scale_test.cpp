// Colour scale: one range for the whole map widened to decades and capped at 54, viridis along
// it, grey for no service that no scale colour comes near, and the legend's decade ticks.
#include "maps/colour_scale.h"
#include "maps/viridis_table.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Viridis' first, middle and last entries as bytes, read off the published table.
constexpr Colour kViridisFirst{68, 1, 84};
// Half way along the scale is 0.5 * 255 = 127.5, which rounds up to entry 128.
constexpr Colour kViridisMiddle{33, 145, 140};  // entry 128
constexpr Colour kViridisLast{253, 231, 37};

// Served cells with these values, spread over the floors (the i-th value on floor i % 6).
CoverageMap map_with(const std::vector<float>& values) {
  CoverageMap map;
  for (size_t i = 0; i < values.size(); ++i) {
    map.at({static_cast<int32_t>(i % 16) + 1, 7, static_cast<int32_t>(i % kMapFloors)}) = {values[i],
                                                                                         0};
  }
  return map;
}

// Keeps the ticks' order, so comparing the labels also checks that they run from bottom to top.
std::vector<std::string> labels_of(const ColourScale& scale) {
  std::vector<std::string> labels;
  for (const ScaleTick& tick : scale_ticks(scale)) labels.push_back(tick.label);
  return labels;
}

TEST(ColourScaleTest, RangeSpansTheWholeMapWidenedToDecadesWithTheTopCappedAt54) {
  struct Case {
    const char* name;
    std::vector<float> values;
    // An exponent, while the top is a rate: -3 with 10.0f means 0.001 to 10 Mbit/s. The top cannot
    // be an exponent because 54 is no power of ten.
    int32_t bottom_decade;
    float top;
  };
  // For 0.05 and 0.5 the logarithms are about -1.3 and -0.3, rounded outwards to -2 and 0, so the
  // range is 0.01 to 1. As a float 1e-5f lies slightly below 1e-5, and a plain floor would give
  // -6. Equal values on a decade would leave a range of no length, so the top moves up to the next
  // one.
  const Case cases[] = {
      {"smallest on floor 0, largest on floor 5",
       {0.0031f, 1.0f, 0.2f, 0.7f, 0.05f, 2.5f},
       -3,
       10.0f},
      {"widened on both ends", {0.05f, 0.5f}, -2, 1.0f},
      {"values on decades stay there", {0.001f, 10.0f}, -3, 10.0f},
      {"a float just below a decade counts as it", {1e-5f, 1e-3f}, -5, 1e-3f},
      {"largest exactly 54", {1.0f, 54.0f}, 0, 54.0f},
      {"decade above 54 is capped", {0.2f, 30.0f}, -1, 54.0f},
      {"ten decades", {1e-8f, 3e-4f, 54.0f}, -8, 54.0f},
      {"all equal", {2.5f, 2.5f, 2.5f}, 0, 10.0f},
      {"all equal on a decade get the next as top", {1.0f, 1.0f}, 0, 10.0f},
      {"all at the cap", {54.0f, 54.0f}, 1, 54.0f},
  };
  for (const Case& c : cases) {
    const ColourScale scale = colour_scale_for(map_with(c.values));
    EXPECT_TRUE(scale.has_service) << c.name;
    EXPECT_EQ(scale.bottom_decade, c.bottom_decade) << c.name;
    EXPECT_EQ(scale.top_mbps, c.top) << c.name;
  }
}

TEST(ColourScaleTest, MapWithoutServiceGetsTheLinkModelsFullRangeAndOnlyGrey) {
  const CoverageMap map;
  // Without served cells there is no smallest or largest value to widen, so a fixed range stands
  // in and the legend still has ticks.
  const ColourScale scale = colour_scale_for(map);
  EXPECT_FALSE(scale.has_service);
  EXPECT_EQ(scale.bottom_decade, -6);
  EXPECT_EQ(scale.top_mbps, 54.0f);
  for (const CoverageCell& cell : map.cells) ASSERT_EQ(cell_colour(scale, cell), kNoServiceColour);
}

TEST(ColourScaleTest, CellsRunThroughViridisFromBottomToTopAndUnservedCellsAreGrey) {
  // Both ends lie on decades, so nothing is widened or capped. The value 0.1 is then at (-1 + 3) /
  // 4 = 0.5.
  const ColourScale scale = colour_scale_for(map_with({0.001f, 10.0f}));  // 1e-3 .. 10
  EXPECT_EQ(cell_colour(scale, {0.001f, 2}), kViridisFirst);
  EXPECT_EQ(cell_colour(scale, {0.1f, 2}), kViridisMiddle);  // two of four decades up
  EXPECT_EQ(cell_colour(scale, {10.0f, 2}), kViridisLast);
  EXPECT_EQ(cell_colour(scale, {10.0f, -1}), kNoServiceColour) << "no access point, no colour";
  EXPECT_EQ(colour_at_position(0.0), kViridisFirst);
  EXPECT_EQ(colour_at_position(1.0), kViridisLast);
  // Positions above 1 are held at the last colour.
  EXPECT_EQ(colour_at_position(7.0), kViridisLast);
  // The grey stays well apart from every colour of the scale.
  for (int i = 0; i <= 255; ++i) {
    // Steps of 1/255 land on each of the 256 table entries once.
    const Colour c = colour_at_position(i / 255.0);
    // The distance is the largest difference in a single channel, so one clearly different channel
    // is enough. The subtraction is done in int and cannot wrap round.
    const int apart =
        std::max({std::abs(c.r - kNoServiceColour.r), std::abs(c.g - kNoServiceColour.g),
                  std::abs(c.b - kNoServiceColour.b)});
    EXPECT_GT(apart, 40) << "entry " << i;
  }
}

TEST(ColourScaleTest, TicksMarkEveryDecadeAndTheCappedTopWithReadableLabels) {
  const ColourScale full = colour_scale_for(CoverageMap{});
  EXPECT_EQ(labels_of(full), (std::vector<std::string>{"1e-6", "1e-5", "1e-4", "1e-3", "0.01",
                                                       "0.1", "1", "10", "54"}));
  const std::vector<ScaleTick> ticks = scale_ticks(full);
  // The range is about 7.73 decades long, so the tick at 10, seven steps up, sits at about 0.905.
  // The loop leaves out the last tick, since 54 is not a whole decade above the one before it.
  const double span = std::log10(54.0) + 6;
  for (size_t i = 0; i + 1 < ticks.size(); ++i) {
    EXPECT_NEAR(ticks[i].position, i / span, 1e-12) << ticks[i].label;
    EXPECT_EQ(ticks[i].mbps, static_cast<float>(std::pow(10.0, static_cast<double>(i) - 6)));
  }
  EXPECT_EQ(ticks.back().position, 1.0);
  EXPECT_EQ(ticks.back().mbps, 54.0f);

  // The top is widened from 3 to 10, itself a decade, so it must appear once and not again as a
  // separate top tick.
  EXPECT_EQ(labels_of(colour_scale_for(map_with({1.0f, 3.0f}))),
            (std::vector<std::string>{"1", "10"}));
  EXPECT_EQ(scale_ticks(colour_scale_for(map_with({1.0f, 3.0f}))).back().position, 1.0);
  EXPECT_EQ(labels_of(colour_scale_for(map_with({1e-8f, 54.0f}))).size(), 11u);  // 1e-8 .. 10, 54
}

// A cell served at 0 Mbit/s (a card whose SINR carries no rate stays on its access point) takes the
// scale's bottom; the range and the ticks come from the cells that carry a rate.
TEST(ColourScaleTest, CellsServedAtNothingSitAtTheBottomAndLeaveTheRangeToTheOthers) {
  struct Case {
    const char* name;
    std::vector<float> values;
    int32_t bottom_decade;
    float top;
    size_t ticks;
  } cases[] = {
      {"one at 0 among rates", {0.0f, 0.05f, 3.0f}, -2, 10.0f, 4},
      {"every served cell at 0", {0.0f, 0.0f}, -6, 54.0f, 9},
  };
  for (const Case& c : cases) {
    const ColourScale scale = colour_scale_for(map_with(c.values));
    EXPECT_TRUE(scale.has_service) << c.name;
    EXPECT_EQ(scale.bottom_decade, c.bottom_decade) << c.name;
    EXPECT_EQ(scale.top_mbps, c.top) << c.name;
    EXPECT_EQ(scale_ticks(scale).size(), c.ticks) << c.name;
    EXPECT_EQ(cell_colour(scale, {0.0f, 0}), kViridisFirst) << c.name;
  }
}

// The signal scale is linear and fixed: each cell's colour is viridis at (dBm + 100) / 70, the
// grey below -100 dBm or without an access point.
TEST(SignalScaleTest, CellsTakeViridisAtTheirLinearPlaceAndTheGreyBelowTheBottom) {
  // -65 dBm is at 35 / 70 = 0.5, entry 128. Signals above -30 stay at entry 255, but those below
  // -100 turn grey instead of taking entry 0, which exactly -100 still gets.
  struct Case {
    SignalCell cell;
    size_t viridis_entry;  // -1 for the grey
  } cases[] = {
      {{-100.0f, 0}, 0},   {{-30.0f, 2}, 255},  {{-20.0f, 2}, 255},  {{-65.0f, 1}, 128},
      {{-67.0f, 1}, 120},  // 33 / 70 * 255 = 120.2
      {{-100.5f, 0}, size_t(-1)}, {{-110.0f, 0}, size_t(-1)}, {{-50.0f, -1}, size_t(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.rssi_dbm);
    if (c.viridis_entry == size_t(-1)) {
      EXPECT_EQ(signal_cell_colour(c.cell), kNoServiceColour);
      continue;
    }
    // The expected colour comes straight from the table, not from colour_at_position, so an error
    // there cannot hide itself. Rounding matters: a plain cast would cut the fraction off.
    const auto& v = kViridis[c.viridis_entry];
    const Colour expected{static_cast<uint8_t>(std::lround(v[0] * 255.0f)), static_cast<uint8_t>(std::lround(v[1] * 255.0f)),
                          static_cast<uint8_t>(std::lround(v[2] * 255.0f))};
    EXPECT_EQ(signal_cell_colour(c.cell), expected);
  }
}

TEST(SignalScaleTest, TicksEveryTenDecibelsFromBottomToTop) {
  const std::vector<SignalTick> ticks = signal_scale_ticks();
  // Both ends count: -100 to -30 in tens makes eight ticks with seven gaps, hence the division by
  // 7 below. The loop and front() rely on this count.
  ASSERT_EQ(ticks.size(), 8u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].dbm, -100.0 + 10.0 * static_cast<double>(i));
    EXPECT_NEAR(ticks[i].position, static_cast<double>(i) / 7.0, 1e-12);
    EXPECT_EQ(ticks[i].label, std::to_string(-100 + 10 * static_cast<int>(i)));
  }
  // The ends are compared exactly, while the ticks between them may carry a rounding error.
  EXPECT_EQ(ticks.front().position, 0.0);
  EXPECT_EQ(ticks.back().position, 1.0);
  EXPECT_NEAR(signal_scale_position(kDesignTargetDbm), 33.0 / 70.0, 1e-12);
}

// The SINR scale is linear and fixed: viridis at (dB + 10) / 50, clamped at both ends, so a served
// cell is never grey; the grey only where no access point serves.
TEST(SinrScaleTest, CellsTakeViridisAtTheirLinearPlaceClampedAndTheGreyOnlyWithoutService) {
  struct Case {
    SinrCell cell;
    size_t viridis_entry;  // -1 for the grey
  } cases[] = {
      {{-10.0, 0}, 0},   {{40.0, 2}, 255}, {{55.0, 2}, 255},         {{15.0, 1}, 128},  // 25 / 50 * 255 = 127.5
      {{20.0, 1}, 153},  // 30 / 50 * 255
      {{-30.0, 0}, 0},   {{-200.0, 3}, 0}, {{20.0, -1}, size_t(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.sinr_db);
    if (c.viridis_entry == size_t(-1)) {
      EXPECT_EQ(sinr_cell_colour(c.cell), kNoServiceColour);
      continue;
    }
    const auto& v = kViridis[c.viridis_entry];
    const Colour expected{static_cast<uint8_t>(std::lround(v[0] * 255.0f)), static_cast<uint8_t>(std::lround(v[1] * 255.0f)),
                          static_cast<uint8_t>(std::lround(v[2] * 255.0f))};
    EXPECT_EQ(sinr_cell_colour(c.cell), expected);
  }
}

TEST(SinrScaleTest, TicksEveryTenDecibelsFromMinusTenToForty) {
  const std::vector<SignalTick> ticks = sinr_scale_ticks();
  ASSERT_EQ(ticks.size(), 6u);
  for (size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_EQ(ticks[i].dbm, -10.0 + 10.0 * static_cast<double>(i));
    EXPECT_NEAR(ticks[i].position, static_cast<double>(i) / 5.0, 1e-12);
    EXPECT_EQ(ticks[i].label, std::to_string(-10 + 10 * static_cast<int>(i)));
  }
  EXPECT_NEAR(sinr_scale_position(kSinrTargetDb), 35.0 / 50.0, 1e-12);
}

}  // namespace
