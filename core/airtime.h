// Air time as 802.11's medium access shares it: every station of a cell sends as many frames as
// the others, so each takes 1 / T seconds per Mbit, T its throughput alone, and all of them get
// 1 / (the sum of those) Mbit/s. The sums are kept in whole units of 2^-36 s per Mbit, so an
// access point's sum is exact whatever order its cards joined and left in, and an undo gives it
// back to the bit. Header-only; the standard library only.
#pragma once

#include <cmath>
#include <cstdint>

// 2^36 units per second per Mbit: each 1/T rounded by less than 10^-11 s per Mbit, far below
// what a float figure shows, and room in 64 bits for 240 million cards of the slowest rate on one
// access point.
inline constexpr double kAirtimeUnitsPerSecond = 68719476736.0;

// The air time of one card whose throughput alone is `alone_mbps`; 0 without a link (none, 0, or
// not a number), as a card that cannot send takes no air time.
inline uint64_t airtime_units(float alone_mbps) {
  if (!(alone_mbps > 0.0f)) return 0;
  return static_cast<uint64_t>(std::llround(kAirtimeUnitsPerSecond / static_cast<double>(alone_mbps)));
}

// What each of the cards whose air times sum to `units` gets, in Mbit/s; 0 for none.
inline float airtime_share(uint64_t units) {
  return units == 0 ? 0.0f : static_cast<float>(kAirtimeUnitsPerSecond / static_cast<double>(units));
}

// The sum in seconds per Mbit, as the tables print it.
inline double airtime_seconds(uint64_t units) { return static_cast<double>(units) / kAirtimeUnitsPerSecond; }
