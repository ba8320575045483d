// The "Access Point" spinner's limits: clamping a value outside a new range to its lower limit,
// and the range the network operations set through the listener.
#include <gtest/gtest.h>

#include "core/association.h"
#include "core/network.h"
#include "panel/ap_spinner.h"
#include "view/view_state.h"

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

TEST(ApSpinnerTest, AddingAndClearingAccessPointsSetTheRange) {
  register_ap_range_listener();
  clear_network(g_network);
  EXPECT_EQ(g_ap_spinner.high(), 0);
  for (int i = 0; i < 3; ++i) {
    AccessPoint ap;
    ap.x = 1 + i;
    ap.y = 1;
    add_access_point(g_network, ap);
  }
  EXPECT_EQ(g_ap_spinner.low(), 0);
  EXPECT_EQ(g_ap_spinner.high(), 2);
  g_selected_ap = 2;
  clear_network(g_network);
  EXPECT_EQ(g_ap_spinner.high(), 0);
  EXPECT_EQ(g_selected_ap, 0);
  set_ap_range_listener(nullptr);
}

}  // namespace
