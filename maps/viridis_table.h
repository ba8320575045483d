// The viridis colour map as a table in the code (perceptual and colour-blind safe).
// No dependencies; the colour scale picks its entries.
#pragma once

#include <array>

extern const std::array<std::array<float, 3>, 256> kViridis;
