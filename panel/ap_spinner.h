// The "Access Point" spinner's range: the network operations set it through the range listener,
// and a value outside a new range moves to the lower limit. No graphics.
#pragma once

#include <cstdint>

class IntSpinner {
 public:
  explicit IntSpinner(int32_t* live) : live_(live) {}

  // Clamping limits: the live value, when outside [low, high], becomes low.
  void set_int_limits(int32_t low, int32_t high);
  // What the spinner accepts from the user: the value held inside the limits.
  int32_t clamp(int32_t value) const;

  int32_t low() const { return low_; }
  int32_t high() const { return high_; }
  int32_t* live() const { return live_; }

 private:
  int32_t* live_;
  int32_t low_ = 0;
  int32_t high_ = 0;
};

extern IntSpinner g_ap_spinner;  // bound to g_selected_ap

// Lets add_access_point and clear_network set g_ap_spinner's range.
void register_ap_range_listener();
