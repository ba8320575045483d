// The floors' statistics in words. Percentages to a tenth, rates to three figures as %g gives them.
#include "maps/floor_summary.h"

#include "core/text_format.h"

namespace {

// Puts one floor's statistics from the coverage, signal, SINR, channel and heard maps into short
// display texts. The functions ask the core for a floor's figures, turn shares from fractions into
// percentages and leave the number formats to format_text. Nothing is kept between calls, so order
// does not matter, but two texts about the same floor work out its statistics twice. The rate text
// and the summary line both end with median_text, so their medians read alike.
std::string median_text(const FloorStatistics& s) {
  return format_text("median %.3g Mbit/s", static_cast<double>(s.median_mbps));
}

}  // namespace

std::string floor_served_text(const CoverageMap& map, int32_t floor) {
  // The rate of 0 is a filler: only served_share is read here, not share_at_least. A share of
  // 0.734 prints as 73.4%.
  return format_text("Floor %d: %.1f%% of cells served", floor, floor_statistics(map, floor, 0.0f).served_share * 100.0);
}

std::string floor_rate_text(const CoverageMap& map, int32_t floor, std::optional<float> rate) {
  // Without a rate the 0 stands in, and the early return below keeps its share_at_least out of the
  // text.
  const FloorStatistics s = floor_statistics(map, floor, rate.value_or(0.0f));
  if (!rate) return median_text(s);
  return format_text("%.1f%% served at %g Mbit/s or more, ", s.share_at_least * 100.0, static_cast<double>(*rate)) +
         median_text(s);
}

std::string floor_summary_line(const CoverageMap& map, int32_t floor, std::optional<float> rate) {
  const FloorStatistics s = floor_statistics(map, floor, rate.value_or(0.0f));
  std::string line = floor_served_text(map, floor) + ", ";
  // Tests whether a rate was given, not its value, so a given rate of 0 still prints its share.
  if (rate) line += format_text("%.1f%% at %g Mbit/s or more, ", s.share_at_least * 100.0, static_cast<double>(*rate));
  return line + median_text(s);
}

std::string floor_signal_share_text(const SignalMap& map, int32_t floor) {
  // The same constant sets the threshold and is printed below, so the label cannot drift from what
  // was counted.
  const SignalFloorStatistics s = signal_floor_statistics(map, floor, kDesignTargetDbm);
  return format_text("Floor %d: %.1f%% of cells at %.0f dBm or more", floor, s.share_at_least * 100.0, kDesignTargetDbm);
}

std::string floor_signal_median_text(const SignalMap& map, int32_t floor) {
  const SignalFloorStatistics s = signal_floor_statistics(map, floor, kDesignTargetDbm);
  if (!s.median_dbm) return "median: no signal";
  return format_text("median %.1f dBm", static_cast<double>(*s.median_dbm));
}

std::string floor_sinr_share_text(const SinrMap& map, int32_t floor) {
  const SignalFloorStatistics s = sinr_floor_statistics(map, floor, kSinrTargetDb);
  return format_text("Floor %d: %.1f%% of cells at %.0f dB or more", floor, s.share_at_least * 100.0, kSinrTargetDb);
}

std::string floor_sinr_median_text(const SinrMap& map, int32_t floor) {
  const SignalFloorStatistics s = sinr_floor_statistics(map, floor, kSinrTargetDb);
  // SINR statistics come in the signal map's struct, so median_dbm holds plain dB here; it must be
  // tested before it is read.
  if (!s.median_dbm) return "median: no service";
  return format_text("median %.1f dB", static_cast<double>(*s.median_dbm));
}

std::string floor_channel_served_text(const ChannelMap& map, int32_t floor) {
  return format_text("Floor %d: %.1f%% of cells served", floor, channel_floor_served_share(map, floor) * 100.0);
}

std::string floor_channels_text(const ChannelMap& map, int32_t floor) {
  // The floor is passed as both ends of the range, which limits the list to this one floor.
  const std::vector<int32_t> channels = channels_shown(map, floor, floor);
  if (channels.empty()) return "no channel";
  std::string text = channels.size() == 1 ? "channel " : "channels ";
  for (size_t i = 0; i < channels.size(); ++i) text += (i == 0 ? "" : ", ") + std::to_string(channels[i]);
  return text;
}

std::string floor_heard_two_text(const HeardMap& map, int32_t floor) {
  return format_text("Floor %d: %.1f%% of cells hear 2 or more", floor, heard_floor_share(map, floor, 2) * 100.0);
}

std::string floor_heard_one_text(const HeardMap& map, int32_t floor) {
  return format_text("%.1f%% hear 1 or more (at %.0f dBm or more)", heard_floor_share(map, floor, 1) * 100.0, kHeardDbm);
}
