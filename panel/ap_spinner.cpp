// The "Access Point" spinner's limits.
#include "panel/ap_spinner.h"

void IntSpinner::set_int_limits(int32_t low, int32_t high) {
  low_ = low;
  high_ = high;
  // Unlike clamp, a live 9 under limits 1 to 5 becomes 1, not the nearer 5.
  if (*live_ < low_ || *live_ > high_) *live_ = low_;
}

int32_t IntSpinner::clamp(int32_t value) const {
  if (value < low_) return low_;
  if (value > high_) return high_;
  return value;
}
