// The "Access Point" spinner's limits: clamping a value outside a new range to its lower limit.
// The range the network sets is the dispatch's (dispatch_test.cpp).
#include <gtest/gtest.h>

#include "panel/ap_spinner.h"

namespace {

TEST(ApSpinnerTest, NewLimitsMoveAnOutsideValueToTheLowerLimit) {
  const struct {
    int32_t value, low, high, expected;
  } cases[] = {
      {0, 0, 0, 0}, {1, 0, 2, 1}, {2, 0, 2, 2}, {3, 0, 2, 0}, {5, 0, 0, 0}, {-1, 0, 3, 0}, {7, 2, 9, 7},
  };
  for (const auto& c : cases) {
    int32_t live = c.value;
    IntSpinner spinner(&live);
    spinner.set_int_limits(c.low, c.high);
    EXPECT_EQ(live, c.expected) << c.value << " in " << c.low << ".." << c.high;
  }
}

TEST(ApSpinnerTest, UserValuesAreHeldInsideTheLimits) {
  int32_t live = 0;
  IntSpinner spinner(&live);
  spinner.set_int_limits(0, 2);
  EXPECT_EQ(spinner.clamp(-1), 0);
  EXPECT_EQ(spinner.clamp(1), 1);
  EXPECT_EQ(spinner.clamp(3), 2);
  EXPECT_EQ(spinner.clamp(INT32_MAX), 2);
}

}  // namespace
