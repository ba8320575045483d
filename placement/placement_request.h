// What the planner is asked: the protocol, power and target rate of the new access points, what
// the rate must hold for, and which solver. Header-only; plain values, so a command or a panel
// button fills one directly.
#pragma once

#include "core/protocol.h"

enum class PlacementMethod { kGreedy, kExact };

// kCoverage: every card can be offered the rate by an access point carrying nothing else (the
// offer before sharing). kCapacity: every card gets the rate from its planned access point at
// that access point's final load, as the report computes it. kSignal (indoor model only): every
// card hears some access point at signal_dbm or more; otherwise planned as kCoverage is.
enum class PlacementTarget { kCoverage, kCapacity, kSignal };

// Below this a new access point reaches almost nothing; the callers refuse such a power.
inline constexpr float kLowestPlacementPower = 1.0f;
// The signal target's range in dBm; the callers refuse one outside it.
inline constexpr float kWeakestTargetSignalDbm = -120.0f;
inline constexpr float kStrongestTargetSignalDbm = 0.0f;

struct PlacementRequest {
  Protocol protocol = kDefaultProtocol;  // the callers check it is one of the three
  float power = 1.0f;
  float rate = 0.0f;  // Mbit/s that every servable card must be offered, or get
  float signal_dbm = -67.0f;  // kSignal: what every servable card must hear from some access point
  PlacementMethod method = PlacementMethod::kGreedy;
  PlacementTarget target = PlacementTarget::kCoverage;
  double time_limit_seconds = 10.0;  // exact only: the search stops here with the best found
};
