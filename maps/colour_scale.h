// The maps' colours: the coverage map's logarithmic range in Mbit/s for all floors of a map, the
// viridis colours along it, a grey for cells without service and the legend's decade ticks; the
// signal map's fixed dBm scale and the SINR map's dB scale; the channel and heard maps' classes.
// Depends on the core's maps only; no graphics library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/building.h"  // kMaxRate
#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"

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
  bool has_service = false;  // false: no cell is served; the range is the default above where none carries a rate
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

// The SINR map's scale: fixed and linear in dB, from where no rate is carried to past the top
// rate's need.
constexpr double kSinrScaleBottomDb = -10.0;
constexpr double kSinrScaleTopDb = 40.0;
constexpr double kSinrTickStepDb = 10.0;

// Where a SINR sits on the scale, 0..1; values outside are clamped.
double sinr_scale_position(double db);
// kNoServiceColour for a cell no access point serves, otherwise its SINR's colour (clamped to the
// scale, so a served cell is never grey).
Colour sinr_cell_colour(const SinrCell& cell);
// Every 10 dB from the bottom to the top ("-10" ... "40"), as SignalTick with dB in its dbm.
std::vector<SignalTick> sinr_scale_ticks();

// The channel map's colours: one each, the same for a channel on every map. The start channels
// take the most distinct (1, 6 and 11 blue, orange and green), and no two channels of one protocol
// share one; never grey.
Colour channel_colour(Protocol protocol, int32_t channel);
// kNoServiceColour where no access point would serve a new card, else its channel's colour.
Colour channel_cell_colour(Protocol protocol, const ChannelCell& cell);

// The heard map's classes, one colour each: kNoServiceColour for none, then viridis' bottom,
// middle and top for 1, 2 and kHeardClassTop or more.
Colour heard_colour(int32_t aps_heard);

// A key's entry: a swatch and what it stands for.
struct KeyEntry {
  Colour colour;
  std::string label;
};
// The channels shown, in ascending order: "ch 1", "ch 6" ...
std::vector<KeyEntry> channel_key(Protocol protocol, const std::vector<int32_t>& channels);
// Top first: "3+", "2", "1" (none is the grey swatch, as a cell without service is).
std::vector<KeyEntry> heard_key();
