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
      map.at(x, y, 1) = {quarter == 0 ? 2.0f : quarter == 1 ? 0.5f : 0.01f, 0};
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

}  // namespace
