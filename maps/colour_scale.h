// The coverage map's colour scale: one logarithmic range in Mbit/s for all floors of a map, the
// viridis colours along it, a grey for cells without service and the legend's decade ticks.
// Depends on the core's coverage map only; no graphics library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/building.h"  // kMaxRate
#include "core/coverage_map.h"
#include "core/signal_map.h"

struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Colour&) const = default;
};

// Neutral (equal channels), so it is never one of viridis' colours.
constexpr Colour kNoServiceColour{160, 160, 160};
constexpr float kScaleCapMbps = static_cast<float>(kMaxRate);  // no capacity reaches past the cap

// From 10^bottom_decade to top_mbps, which is a whole decade or the cap.
struct ColourScale {
  int32_t bottom_decade = -6;
  float top_mbps = kScaleCapMbps;
  bool has_service = false;  // false: no cell is served and the range is the default above
};

struct ScaleTick {
  float mbps = 0.0f;
  double position = 0.0;  // 0 at the bottom of the bar, 1 at the top
  std::string label;      // in Mbit/s: "1e-6" ... "1e-3", "0.01", "0.1", "1", "10", "54"
};

// The smallest non-zero value and the largest, widened to whole decades, the top capped at 54;
// a map whose values all sit on one decade value gets the decade above as its top.
ColourScale colour_scale_for(const CoverageMap& map);

// Where a value sits on the scale, 0..1, logarithmically; values outside are clamped.
double scale_position(const ColourScale& scale, float mbps);
// Viridis at a position 0..1 (clamped): the colour bar and the cells share it.
Colour colour_at_position(double position);
// kNoServiceColour for a cell without an access point, otherwise its value's colour.
Colour cell_colour(const ColourScale& scale, const CoverageCell& cell);

// One tick per decade from the bottom to the top, and one at the top when it is the cap.
std::vector<ScaleTick> scale_ticks(const ColourScale& scale);

// The signal map's scale: fixed and linear in dBm, so maps of different plans compare by eye.
constexpr double kSignalScaleBottomDbm = -100.0;
constexpr double kSignalScaleTopDbm = -30.0;
constexpr double kSignalTickStepDb = 10.0;

struct SignalTick {
  double dbm = 0.0;
  double position = 0.0;  // 0 at the bottom of the bar, 1 at the top
  std::string label;      // "-100" ... "-30"
};

// Where a signal sits on the scale, 0..1; values outside are clamped.
double signal_scale_position(double dbm);
// kNoServiceColour for a cell without an access point or below the scale's bottom, otherwise
// its signal's colour.
Colour signal_cell_colour(const SignalCell& cell);
// A survey's mean measured signal on the same scale: a cell that heard it would have that colour.
Colour survey_mean_colour(double mean_dbm);
// Every 10 dB from the bottom to the top.
std::vector<SignalTick> signal_scale_ticks();
