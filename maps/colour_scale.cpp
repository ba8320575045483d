// The coverage map's colour scale. Decades are found on the float values themselves, so a value
// such as 1e-5f, which lies a hair below 10^-5, still counts as that decade's value.
#include "maps/colour_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <span>

#include "core/channels.h"
#include "maps/viridis_table.h"

namespace {

float decade_value(int32_t exponent) { return static_cast<float>(std::pow(10.0, exponent)); }

int32_t bottom_decade_of(float smallest) {
  int32_t e = static_cast<int32_t>(std::floor(std::log10(static_cast<double>(smallest))));
  if (decade_value(e + 1) <= smallest) {
    ++e;
  } else if (decade_value(e) > smallest) {
    --e;
  }
  return e;
}

int32_t top_decade_of(float largest) {
  int32_t e = static_cast<int32_t>(std::ceil(std::log10(static_cast<double>(largest))));
  if (decade_value(e - 1) >= largest) {
    --e;
  } else if (decade_value(e) < largest) {
    ++e;
  }
  return e;
}

uint8_t to_byte(float channel) { return static_cast<uint8_t>(std::lround(channel * 255.0f)); }

// 0..1 for a logarithm between the bottom decade and the top.
double decades_above_bottom(const ColourScale& scale, double log_value) {
  const double bottom = scale.bottom_decade;
  return (log_value - bottom) / (std::log10(static_cast<double>(scale.top_mbps)) - bottom);
}

std::string decade_label(int32_t exponent) {
  if (exponent == -2) return "0.01";
  if (exponent == -1) return "0.1";
  if (exponent < 0) return "1e" + std::to_string(exponent);
  return "1" + std::string(static_cast<size_t>(exponent), '0');
}

}  // namespace

ColourScale colour_scale_for(const CoverageMap& map) {
  float smallest = kScaleCapMbps;
  float largest = 0.0f;
  bool served = false;
  bool carried = false;
  for (const CoverageCell& cell : map.cells) {
    if (cell.best_ap == -1) continue;
    served = true;
    // A served cell at 0 (a SINR that carries no rate) sits at the bottom; its logarithm would
    // stretch the range without end.
    if (!(cell.capacity_mbps > 0.0f)) continue;
    const float value = std::min(cell.capacity_mbps, kScaleCapMbps);
    smallest = std::min(smallest, value);
    largest = std::max(largest, value);
    carried = true;
  }
  ColourScale scale;
  scale.has_service = served;
  if (!carried) return scale;
  scale.bottom_decade = bottom_decade_of(smallest);
  const int32_t top = std::max(top_decade_of(largest), scale.bottom_decade + 1);
  scale.top_mbps = std::min(decade_value(top), kScaleCapMbps);
  return scale;
}

double scale_position(const ColourScale& scale, float mbps) {
  const double position = decades_above_bottom(scale, std::log10(static_cast<double>(mbps)));
  // A value of 0 or less (-inf or not-a-number here) sits at the bottom rather than off the bar.
  if (!(position > 0.0)) return 0.0;
  return std::min(position, 1.0);
}

Colour colour_at_position(double position) {
  const double clamped = std::clamp(position, 0.0, 1.0);
  const auto& entry = kViridis[static_cast<size_t>(std::lround(clamped * 255.0))];
  return {to_byte(entry[0]), to_byte(entry[1]), to_byte(entry[2])};
}

Colour cell_colour(const ColourScale& scale, const CoverageCell& cell) {
  if (cell.best_ap == -1) return kNoServiceColour;
  return colour_at_position(scale_position(scale, cell.capacity_mbps));
}

std::vector<ScaleTick> scale_ticks(const ColourScale& scale) {
  std::vector<ScaleTick> ticks;
  for (int32_t e = scale.bottom_decade; decade_value(e) <= scale.top_mbps; ++e) {
    // Placed by the exponent itself: the float of a decade is only close to it.
    ticks.push_back({decade_value(e), decades_above_bottom(scale, e), decade_label(e)});
  }
  if (ticks.back().mbps < scale.top_mbps) {
    char label[16];
    std::snprintf(label, sizeof label, "%g", static_cast<double>(scale.top_mbps));
    ticks.push_back({scale.top_mbps, 1.0, label});
  }
  return ticks;
}

namespace {

double linear_position(double value, double bottom, double top) {
  const double position = (value - bottom) / (top - bottom);
  if (!(position > 0.0)) return 0.0;
  return std::min(position, 1.0);
}

template <typename Position>
std::vector<SignalTick> linear_ticks(double bottom, double top, double step, Position position_of) {
  std::vector<SignalTick> ticks;
  // Counted in whole steps so the last tick lands on the top exactly.
  const int32_t steps = static_cast<int32_t>(std::lround((top - bottom) / step));
  for (int32_t i = 0; i <= steps; ++i) {
    const double value = bottom + i * step;
    ticks.push_back({value, position_of(value), std::to_string(static_cast<int32_t>(value))});
  }
  return ticks;
}

}  // namespace

double signal_scale_position(double dbm) { return linear_position(dbm, kSignalScaleBottomDbm, kSignalScaleTopDbm); }

Colour signal_cell_colour(const SignalCell& cell) {
  if (cell.best_ap == -1 || !(cell.rssi_dbm >= kSignalScaleBottomDbm)) return kNoServiceColour;
  return colour_at_position(signal_scale_position(cell.rssi_dbm));
}

// Through the cell's own colour, with the float a map cell holds, so the two can never differ.
Colour survey_mean_colour(double mean_dbm) { return signal_cell_colour({static_cast<float>(mean_dbm), 0}); }

std::vector<SignalTick> signal_scale_ticks() {
  return linear_ticks(kSignalScaleBottomDbm, kSignalScaleTopDbm, kSignalTickStepDb, signal_scale_position);
}

double sinr_scale_position(double db) { return linear_position(db, kSinrScaleBottomDb, kSinrScaleTopDb); }

Colour sinr_cell_colour(const SinrCell& cell) {
  if (cell.best_ap == -1) return kNoServiceColour;
  return colour_at_position(sinr_scale_position(cell.sinr_db));
}

std::vector<SignalTick> sinr_scale_ticks() {
  return linear_ticks(kSinrScaleBottomDb, kSinrScaleTopDb, kSinrTickStepDb, sinr_scale_position);
}

namespace {

// Tableau's twenty without its two greys, then six darker ones: as many as a has channels.
constexpr Colour kChannelPalette[] = {
    {31, 119, 180},  {255, 127, 14},  {44, 160, 44},   {214, 39, 40},   {148, 103, 189}, {140, 86, 75},
    {227, 119, 194}, {188, 189, 34},  {23, 190, 207},  {174, 199, 232}, {255, 187, 120}, {152, 223, 138},
    {255, 152, 150}, {197, 176, 213}, {196, 156, 148}, {247, 182, 210}, {219, 219, 141}, {158, 218, 229},
    {0, 0, 128},     {128, 0, 0},     {0, 100, 0},     {255, 215, 0},   {0, 128, 128},   {75, 0, 130},
};

// The channel's place in the protocol's start channels, then in the others in ascending order.
size_t channel_place(Protocol protocol, int32_t channel) {
  const std::span<const int32_t> start = start_channels(protocol);
  for (size_t i = 0; i < start.size(); ++i) {
    if (start[i] == channel) return i;
  }
  size_t place = start.size();
  for (const int32_t other : channels_of(protocol)) {
    if (other == channel) return place;
    if (std::find(start.begin(), start.end(), other) == start.end()) ++place;
  }
  return 0;  // not a channel of the protocol: no map shows one
}

}  // namespace

Colour channel_colour(Protocol protocol, int32_t channel) {
  return kChannelPalette[channel_place(protocol, channel) % std::size(kChannelPalette)];
}

Colour channel_cell_colour(Protocol protocol, const ChannelCell& cell) {
  return cell.best_ap == -1 ? kNoServiceColour : channel_colour(protocol, cell.channel);
}

Colour heard_colour(int32_t aps_heard) {
  if (aps_heard <= 0) return kNoServiceColour;
  return colour_at_position(static_cast<double>(std::min(aps_heard, kHeardClassTop) - 1) / (kHeardClassTop - 1));
}

std::vector<KeyEntry> channel_key(Protocol protocol, const std::vector<int32_t>& channels) {
  std::vector<KeyEntry> key;
  for (const int32_t channel : channels) key.push_back({channel_colour(protocol, channel), "ch " + std::to_string(channel)});
  return key;
}

std::vector<KeyEntry> heard_key() {
  std::vector<KeyEntry> key;
  for (int32_t heard = kHeardClassTop; heard >= 1; --heard) {
    key.push_back({heard_colour(heard), heard == kHeardClassTop ? std::to_string(heard) + "+" : std::to_string(heard)});
  }
  return key;
}
