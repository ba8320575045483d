// How much of one channel's power another receives, by their spacing, and the spacings a shared
// air time is summed by. Header-only, the standard library only, so the records can hold a sum
// per spacing without the channel rules.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Overlap of two 2.4 GHz channels by their distance s = |c1 - c2|, for s = 0 to 4; 0 from 5 on
// (Mishra et al., SIGMETRICS 2006). Two 5 GHz channels overlap only when they are the same: s 0.
inline constexpr std::array<double, 5> kOverlapBySpacing = {1.0, 0.7272, 0.2714, 0.0375, 0.0054};
inline constexpr size_t kOverlapSpacings = kOverlapBySpacing.size();
