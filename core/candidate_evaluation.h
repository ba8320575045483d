// How a card's candidates are evaluated against the access points as they are now, shared by the
// operations that add a card and those that change one. For the core's own operations; depends
// on core/network.h.
#pragma once

#include <span>
#include <vector>

#include "core/network.h"

// A NaN capacity compares unequal to 0, so it is kept as a candidate (and never wins).
inline bool is_candidate(float capacity) { return capacity != 0.0f; }

// The room an evaluation works in. A caller that evaluates card after card keeps one for the run,
// so it allocates only when a card reaches more access points than any before it.
struct CandidateScratch {
  std::vector<float> capacities;
  std::vector<double> signals;
  std::vector<ApCandidate> found;
  // The SSID the network's association rule picks among `found`, as chosen_access_point picks
  // among a card's candidates (from the same lookups, so it is not looked up twice), or -1.
  int32_t chosen = -1;
};

// The candidates `card` would get now, at every access point's present load, in ascending SSID
// order, and the one it would choose. The span points into `scratch`: it is valid until the
// scratch is used again.
std::span<const ApCandidate> evaluate_reachable(const Network& network, const WifiCard& card,
                                                CandidateScratch& scratch);
