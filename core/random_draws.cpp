// The generator on glibc's reentrant random_r, which is what rand() draws through on its shared state.
#include "core/random_draws.h"

void RandomDraws::seed(unsigned seed_value) {
  data_ = {};  // initstate_r reads the struct it fills: it must start zeroed
  initstate_r(seed_value, state_.data(), state_.size(), &data_);
}

int RandomDraws::next() {
  int32_t value = 0;
  random_r(&data_, &value);
  return value;
}
