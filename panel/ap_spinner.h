// The "Access Point" spinner's range: it follows the number of access points (the dispatch sets
// it from the network), and a value outside a new range moves to the lower limit. No graphics.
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
