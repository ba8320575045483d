// Each floor's statistics of a coverage map in words, as the PNG's tiles and the window's legend
// give them: the share of cells served, the share served at a rate when one is asked for, and the
// median. Text only; depends on the core's coverage map.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"

// "Floor 2: 73.4% of cells served"
std::string floor_served_text(const CoverageMap& map, int32_t floor);
// "41.0% served at 1 Mbit/s or more, median 0.0214 Mbit/s", or "median 0.0214 Mbit/s" without a rate.
std::string floor_rate_text(const CoverageMap& map, int32_t floor, std::optional<float> rate);
// Both on one line: "Floor 2: 73.4% of cells served, 41.0% at 1 Mbit/s or more, median 0.0214 Mbit/s".
std::string floor_summary_line(const CoverageMap& map, int32_t floor, std::optional<float> rate);

// The signal map's: "Floor 2: 73.4% of cells at -67 dBm or more"
std::string floor_signal_share_text(const SignalMap& map, int32_t floor);
// "median -58.3 dBm", or "median: no signal" when half the floor hears no access point.
std::string floor_signal_median_text(const SignalMap& map, int32_t floor);

// The SINR map's: "Floor 2: 61.7% of cells at 25 dB or more"
std::string floor_sinr_share_text(const SinrMap& map, int32_t floor);
// "median 28.4 dB", or "median: no service" when half the floor has no access point.
std::string floor_sinr_median_text(const SinrMap& map, int32_t floor);

// The channel map's: "Floor 2: 73.4% of cells served"
std::string floor_channel_served_text(const ChannelMap& map, int32_t floor);
// "channels 1, 6, 11", "channel 6", or "no channel" on a floor without service.
std::string floor_channels_text(const ChannelMap& map, int32_t floor);

// The heard map's: "Floor 2: 40.0% of cells hear 2 or more"
std::string floor_heard_two_text(const HeardMap& map, int32_t floor);
// "81.3% hear 1 or more (at -67 dBm or more)"
std::string floor_heard_one_text(const HeardMap& map, int32_t floor);
