// The channel rules written plainly for the tests: hearing, interference and the heard loads
// worked out afresh over every pair of access points from the records, with none of the sums the
// network keeps. Header-only; depends on core/channels.h and core/channel_air.h.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "core/channel_air.h"
#include "core/channels.h"
#include "core/link_model.h"
#include "core/network.h"

// The records as the reference reads them: a network's, or the plain lists of a reference model.
struct ChannelRecords {
  const std::vector<AccessPoint>& access_points_;
  const std::vector<WifiCard>& cards_;
  const RadioEnvironment& environment_;
  ChannelRecords(const std::vector<AccessPoint>& aps, const std::vector<WifiCard>& cards, const RadioEnvironment& env)
      : access_points_(aps), cards_(cards), environment_(env) {}
  ChannelRecords(const Network& network)  // NOLINT: read as a network's records wherever one is given
      : access_points_(network.access_points()), cards_(network.cards()), environment_(network.environment()) {}
  const std::vector<AccessPoint>& access_points() const { return access_points_; }
  const std::vector<WifiCard>& cards() const { return cards_; }
  const RadioEnvironment& environment() const { return environment_; }
};

inline bool reference_channels_act(const ChannelRecords& network) {
  const RadioModelEntry& model = network.environment().model_entry();
  return model.uses_channels && model.sharing == Sharing::kAirTime;
}

// What the cards of `ap` receive at `cell` from every access point with cards on an overlapping
// channel that `ap` does not hear.
inline uint64_t reference_interference(const ChannelRecords& network, const AccessPoint& ap, const Cell& cell) {
  if (!reference_channels_act(network)) return 0;
  uint64_t sum = 0;
  for (const AccessPoint& other : network.access_points()) {
    if (other.ssid == ap.ssid || other.connected_cards.empty()) continue;
    const double overlap = channel_overlap(ap.channel, other.channel);
    if (overlap <= 0.0 || hear_each_other(network.environment(), ap, other)) continue;
    sum += interference_units(overlap, signal_mw_at(network.environment(), other, cell));
  }
  return sum;
}

// What one card alone gets of `ap` under that interference.
inline float reference_alone(const ChannelRecords& network, const AccessPoint& ap, const WifiCard& card) {
  const IndoorLink link = link_signal(ap, card, network.environment());
  const float alone = network.environment().model_entry().alone_mbps(ap, card, network.environment());
  const uint64_t interference = reference_interference(network, ap, card.cell);
  if (interference == 0) return alone;
  return alone_under_interference(ap.protocol, link.rssi_dbm.value_or(-std::numeric_limits<double>::infinity()),
                                  alone, interference);
}

inline uint64_t reference_airtime(const ChannelRecords& network, const AccessPoint& ap, const WifiCard& card) {
  if (network.environment().model_entry().sharing != Sharing::kAirTime) return 0;
  return airtime_units(reference_alone(network, ap, card));
}

// The air-time sums of the access points `ap` hears, by the spacing of their channels from its own.
inline std::array<uint64_t, kOverlapSpacings> reference_heard(const ChannelRecords& network, const AccessPoint& ap) {
  std::array<uint64_t, kOverlapSpacings> heard{};
  if (!reference_channels_act(network)) return heard;
  for (const AccessPoint& other : network.access_points()) {
    if (other.ssid == ap.ssid || !hear_each_other(network.environment(), ap, other)) continue;
    uint64_t sum = 0;
    for (const int32_t n : other.connected_cards) sum += reference_airtime(network, other, network.cards()[static_cast<size_t>(n)]);
    heard[static_cast<size_t>(overlap_spacing(ap.channel, other.channel))] += sum;
  }
  return heard;
}

// What the card gets of `ap` now by the rules alone: link_capacity with the interference at it and
// the heard cells' air time.
inline float reference_capacity(const ChannelRecords& network, const AccessPoint& ap, const WifiCard& card) {
  AccessPoint loaded = ap;
  loaded.heard_airtime_units = reference_heard(network, ap);
  return shared_capacity(network.environment().model_entry().sharing, reference_alone(network, ap, card), loaded, card);
}
