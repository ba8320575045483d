// Entry checks of the two add groups, shared by the panel's dispatch and the batch planner.
// Depends on nothing.
#include "panel/entry_checks.h"

namespace {

constexpr int32_t kGridLow = 1;
constexpr int32_t kGridHigh = 16;
constexpr int32_t kFloorLow = 0;
constexpr int32_t kFloorHigh = 5;

bool position_accepted(int32_t x, int32_t y, int32_t floor) {
  return x >= kGridLow && x <= kGridHigh && y >= kGridLow && y <= kGridHigh && floor >= kFloorLow &&
         floor <= kFloorHigh;
}

}  // namespace

bool ap_entry_accepted(int32_t x, int32_t y, int32_t floor, int32_t power) {
  return position_accepted(x, y, floor) && power >= 0;
}

bool card_entry_accepted(int32_t x, int32_t y, int32_t floor) { return position_accepted(x, y, floor); }
