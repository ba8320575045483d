// The "Access Point" spinner's limits and the listener the network operations call.
// Depends on core/network.h for the listener and on the view's g_selected_ap.
#include "panel/ap_spinner.h"

#include "core/network.h"
#include "view/view_state.h"

IntSpinner g_ap_spinner(&g_selected_ap);

void IntSpinner::set_int_limits(int32_t low, int32_t high) {
  low_ = low;
  high_ = high;
  if (*live_ < low_ || *live_ > high_) *live_ = low_;
}

int32_t IntSpinner::clamp(int32_t value) const {
  if (value < low_) return low_;
  if (value > high_) return high_;
  return value;
}

void register_ap_range_listener() {
  set_ap_range_listener([](int32_t low, int32_t high) { g_ap_spinner.set_int_limits(low, high); });
}
