// The draws a session makes (the demo's records, the Recalculate shuffle): the C library's rand()
// sequence from a state of its own, so a seed repeats the runs it always gave and nothing else in
// the process can move it. No graphics.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>

class RandomDraws {
 public:
  // Unseeded it draws as rand() does before any srand(), which is srand(1).
  RandomDraws() { seed(1); }
  explicit RandomDraws(unsigned seed_value) { seed(seed_value); }
  // The state points into its own buffer: a copy would draw from the original's.
  RandomDraws(const RandomDraws&) = delete;
  RandomDraws& operator=(const RandomDraws&) = delete;

  // What std::srand(seed_value) does to rand().
  void seed(unsigned seed_value);
  // The next of rand()'s values, 0 to RAND_MAX.
  int next();

 private:
  // rand()'s own size of state (128 bytes), which picks the same generator as the C library's.
  alignas(int32_t) std::array<char, 128> state_{};
  random_data data_{};
};
