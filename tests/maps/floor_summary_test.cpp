// Each floor's statistics in words, from a map whose cells are set by hand: the shares and the
// median as floor_statistics computes them, the rate's share only when a rate is asked for.
#include "maps/floor_summary.h"

#include <gtest/gtest.h>

namespace {

// Floor 1: 64 cells at 2 Mbit/s, 64 at 0.5, 64 at 0.01 and 64 unserved; floor 3: nothing.
CoverageMap quarters() {
  CoverageMap map;
  for (int32_t y = 1; y <= 16; ++y) {
    for (int32_t x = 1; x <= 16; ++x) {
      const int quarter = (y - 1) / 4;
      if (quarter == 3) continue;
      map.at({x, y, 1}) = {quarter == 0 ? 2.0f : quarter == 1 ? 0.5f : 0.01f, 0};
    }
  }
  return map;
}

TEST(FloorSummaryTest, SharesAndTheMedianInWords) {
  const CoverageMap map = quarters();
  const struct {
    int32_t floor;
    std::optional<float> rate;
    const char* served;
    const char* rate_line;
    const char* one_line;
  } cases[] = {
      {1, 1.0f, "Floor 1: 75.0% of cells served", "25.0% served at 1 Mbit/s or more, median 0.5 Mbit/s",
       "Floor 1: 75.0% of cells served, 25.0% at 1 Mbit/s or more, median 0.5 Mbit/s"},
      {1, 0.005f, "Floor 1: 75.0% of cells served", "75.0% served at 0.005 Mbit/s or more, median 0.5 Mbit/s",
       "Floor 1: 75.0% of cells served, 75.0% at 0.005 Mbit/s or more, median 0.5 Mbit/s"},
      {1, std::nullopt, "Floor 1: 75.0% of cells served", "median 0.5 Mbit/s",
       "Floor 1: 75.0% of cells served, median 0.5 Mbit/s"},
      {3, 1.0f, "Floor 3: 0.0% of cells served", "0.0% served at 1 Mbit/s or more, median 0 Mbit/s",
       "Floor 3: 0.0% of cells served, 0.0% at 1 Mbit/s or more, median 0 Mbit/s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.one_line);
    EXPECT_EQ(floor_served_text(map, c.floor), c.served);
    EXPECT_EQ(floor_rate_text(map, c.floor, c.rate), c.rate_line);
    EXPECT_EQ(floor_summary_line(map, c.floor, c.rate), c.one_line);
  }
}

// Floor 2: a quarter of the floor at -67 dBm or more, half heard at -80 or better; floor 4 mostly
// silent, so it has no median.
TEST(FloorSummaryTest, SignalTilesGiveTheShareAtTheDesignTargetAndTheMedian) {
  SignalMap map;
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      if (y <= 4) map.at({x, y, 2}) = {x == 1 ? -67.0f : -50.0f, 0};
      else if (y <= 8) map.at({x, y, 2}) = {-80.0f, 0};
      else if (y <= 10) map.at({x, y, 2}) = {-99.0f, 0};
    }
  }
  map.at({1, 1, 4}) = {-40.0f, 1};
  EXPECT_EQ(floor_signal_share_text(map, 2), "Floor 2: 25.0% of cells at -67 dBm or more");
  EXPECT_EQ(floor_signal_median_text(map, 2), "median -80.0 dBm");
  EXPECT_EQ(floor_signal_share_text(map, 4), "Floor 4: 0.4% of cells at -67 dBm or more");
  EXPECT_EQ(floor_signal_median_text(map, 4), "median: no signal");
}

}  // namespace
