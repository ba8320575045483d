// Channel tables and the rules that read them. The signal is the indoor model's link_signal
// between the access point and a card of its protocol at the cell, so hearing and the choice of a
// channel see the same walls and path loss as the rates do.
#include "core/channels.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/link_model.h"

namespace {

constexpr std::array<int32_t, 13> kChannels24 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
constexpr std::array<int32_t, 24> kChannels5 = {36,  40,  44,  48,  52,  56,  60,  64,  100, 104, 108, 112,
                                                116, 120, 124, 128, 132, 136, 140, 149, 153, 157, 161, 165};
// Both start lists must stay ascending, since the choice breaks ties by position. These three are
// 5 apart, so they do not overlap one another.
constexpr std::array<int32_t, 3> kStart24 = {1, 6, 11};
// The longer of the two start lists: its size is also that of the sums in
// channel_for_new_access_point.
constexpr std::array<int32_t, 4> kStart5 = {36, 40, 44, 48};

// Overlap of two 2.4 GHz channels by their distance; 0 from 5 on.
constexpr std::array<double, 5> kOverlap24 = {1.0, 0.7272, 0.2714, 0.0375, 0.0054};

enum class Band { kNone, k24, k5 };

// Channel 14 has a band here although kChannels24 stops at 13. Channel 0, an access point not yet
// assigned one, falls in no band, as do 15 to 35.
Band band_of(int32_t channel) {
  if (channel >= 1 && channel <= 14) return Band::k24;
  if (channel >= 36) return Band::k5;
  return Band::kNone;
}

}  // namespace

std::span<const int32_t> channels_of(Protocol protocol) {
  switch (protocol) {
    case Protocol::kA: return kChannels5;
    case Protocol::kB:
    case Protocol::kG: return kChannels24;
  }
  return {};
}

bool is_channel_of(Protocol protocol, int32_t channel) {
  for (const int32_t c : channels_of(protocol)) {
    if (c == channel) return true;
  }
  return false;
}

std::string channel_range_text(Protocol protocol) {
  switch (protocol) {
    case Protocol::kA: return "36 to 64, 100 to 140 or 149 to 165 in steps of 4";
    case Protocol::kB:
    case Protocol::kG: return "1 to 13";
  }
  return "none";
}

std::span<const int32_t> start_channels(Protocol protocol) {
  switch (protocol) {
    case Protocol::kA: return kStart5;
    case Protocol::kB:
    case Protocol::kG: return kStart24;
  }
  return {};
}

std::span<const int32_t> planned_channels(Protocol protocol) {
  switch (protocol) {
    case Protocol::kA: return kChannels5;
    case Protocol::kB:
    case Protocol::kG: return kStart24;
  }
  return {};
}

Status check_channel(Protocol protocol, int32_t channel) {
  if (is_channel_of(protocol, channel)) return {};
  return Error{"Channel " + std::to_string(channel) + " is not a channel of protocol " + protocol_letter(protocol) +
               "; it must be " + channel_range_text(protocol)};
}

// The kNone test comes first because two numbers without a band would otherwise compare as the
// same band. Channels 1 and 3 give 0.2714, 13 and 36 give 0, and so do 36 and 40.
double channel_overlap(int32_t c1, int32_t c2) {
  const Band band = band_of(c1);
  if (band == Band::kNone || band != band_of(c2)) return 0.0;
  if (band == Band::k5) return c1 == c2 ? 1.0 : 0.0;
  const auto s = static_cast<size_t>(std::abs(c1 - c2));
  return s < kOverlap24.size() ? kOverlap24[s] : 0.0;
}

std::optional<double> signal_dbm_at(const RadioEnvironment& environment, const AccessPoint& from, const Cell& at) {
  WifiCard listener;
  listener.cell = at;
  listener.protocol = from.protocol;
  return link_signal(from, listener, environment).rssi_dbm;
}

// Interference is summed in mW because dBm values cannot be added: -60 dBm becomes 10^-6 mW.
double signal_mw_at(const RadioEnvironment& environment, const AccessPoint& from, const Cell& at) {
  const std::optional<double> dbm = signal_dbm_at(environment, from, at);
  return dbm ? std::pow(10.0, *dbm / 10.0) : 0.0;
}

bool hear_each_other(const RadioEnvironment& environment, const AccessPoint& a, const AccessPoint& b) {
  const double overlap = channel_overlap(a.channel, b.channel);
  // Returning here also keeps 0 out of the logarithm below.
  if (overlap <= 0.0) return false;
  // The overlap becomes a loss in dB: channels 1 and 3 give 10 log10(0.2714), about -5.7 dB, so a
  // signal must arrive at about -76.3 dBm or more to reach -82.
  const double overlap_db = 10.0 * std::log10(overlap);
  const auto reaches = [&](const AccessPoint& from, const AccessPoint& to) {
    const std::optional<double> dbm = signal_dbm_at(environment, from, to.cell);
    return dbm && *dbm + overlap_db >= kHearingDbm;
  };
  // One direction is enough, which makes the answer the same whichever access point is passed
  // first.
  return reaches(a, b) || reaches(b, a);
}

int32_t channel_for_new_access_point(const RadioEnvironment& environment, std::span<const AccessPoint> others,
                                     const AccessPoint& ap) {
  const std::span<const int32_t> choices = start_channels(ap.protocol);
  if (choices.empty()) return 0;
  // The signals first, once per access point: each choice weighs the same ones.
  std::array<double, kStart5.size()> sums{};
  // Others count by band, not by protocol, so b and g weigh on each other; one with channel 0
  // overlaps nothing and adds nothing.
  for (const AccessPoint& other : others) {
    // A negative mark, since 0 is a valid reading (no signal) and must not cause a second one.
    double mw = -1.0;  // not read yet: most others overlap none of the choices
    for (size_t i = 0; i < choices.size(); ++i) {
      const double overlap = channel_overlap(choices[i], other.channel);
      if (overlap <= 0.0) continue;
      if (mw < 0.0) mw = signal_mw_at(environment, other, ap.cell);
      // An access point on channel 3 heard at 10^-6 mW adds 0.2714 of that to channel 1, 0.0375 to
      // 6 and nothing to 11, so alone it leads to 11.
      sums[i] += overlap * mw;
    }
  }
  size_t best = 0;
  for (size_t i = 1; i < choices.size(); ++i) {
    // Strictly less, so an equal sum keeps the earlier choice; with no others every sum is 0 and
    // the first start channel wins.
    if (sums[i] < sums[best]) best = i;
  }
  return choices[best];
}

// first(k) leaves out access_points[k] itself and everything after it; k must be a valid index.
int32_t rule_channel_after(const RadioEnvironment& environment, std::span<const AccessPoint> access_points, size_t k) {
  return channel_for_new_access_point(environment, access_points.first(k), access_points[k]);
}

// Each one is checked against the channels its predecessors have now, not those the rule would
// have given them. An empty list follows the rule.
bool channels_follow_the_rule(const RadioEnvironment& environment, std::span<const AccessPoint> access_points) {
  for (size_t k = 0; k < access_points.size(); ++k) {
    if (access_points[k].channel != rule_channel_after(environment, access_points, k)) return false;
  }
  return true;
}

void assign_missing_channels(const RadioEnvironment& environment, std::vector<AccessPoint>& access_points) {
  for (size_t k = 0; k < access_points.size(); ++k) {
    if (access_points[k].channel != 0) continue;
    // Written in place so that the next ones weigh it: three g access points without a channel,
    // each in reach of the others, get 1, 6 and 11. A channel kept later in the list does not
    // influence those before it.
    access_points[k].channel = rule_channel_after(environment, access_points, k);
  }
}
