// The channel physics' arithmetic and the lookups of ChannelAir; NetworkEdit fills it.
#include "core/channel_air.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/channels.h"
#include "core/indoor_model.h"
#include "core/network.h"

namespace {

// Noise power in linear milliwatts, about 7.9e-10, because powers add in milliwatts and not in dB.
const double kNoiseMw = std::pow(10.0, kNoiseDbm / 10.0);

}  // namespace

uint64_t interference_units(double overlap, double mw) {
  const double units = overlap * mw * kInterferenceUnitsPerMw;
  // Written as a negated comparison so that a NaN also gives 0 instead of reaching llround.
  if (!(units > 0.0)) return 0;
  // Capped before the conversion, since llround has no defined result for a value outside its
  // range.
  if (units >= static_cast<double>(kMostInterferenceUnits)) return kMostInterferenceUnits;
  return static_cast<uint64_t>(std::llround(units));
}

double effective_signal_dbm(double rssi_dbm, uint64_t interference) {
  if (interference == 0) return rssi_dbm;
  const double interference_mw = static_cast<double>(interference) / kInterferenceUnitsPerMw;
  // Interference equal to the noise, about 894,000 units, doubles the floor and costs 3 dB: -60
  // dBm becomes about -63.
  return rssi_dbm - 10.0 * std::log10(1.0 + interference_mw / kNoiseMw);
}

double sinr_db(double rssi_dbm, uint64_t interference) {
  const double interference_mw = static_cast<double>(interference) / kInterferenceUnitsPerMw;
  return rssi_dbm - 10.0 * std::log10(kNoiseMw + interference_mw);
}

float alone_under_interference(Protocol protocol, double rssi_dbm, float alone_mbps, uint64_t interference) {
  // A signal that carries no rate by itself cannot gain one from interference, so the rate lookup
  // is skipped.
  if (interference == 0 || !(alone_mbps > 0.0f)) return alone_mbps;
  return indoor_throughput_mbps(protocol, indoor_rate_mbps(protocol, effective_signal_dbm(rssi_dbm, interference)));
}

bool ChannelAir::hears(int32_t a, int32_t b) const {
  const std::vector<Peer>& peers = heard_[static_cast<size_t>(a)];
  // The binary search relies on the list's ascending SSIDs; it may stop at a larger SSID or at the
  // end, hence both checks below.
  const auto found = std::lower_bound(peers.begin(), peers.end(), b,
                                      [](const Peer& peer, int32_t ssid) { return peer.ssid < ssid; });
  return found != peers.end() && found->ssid == b;
}

uint64_t interference_at(const Network& network, int32_t ssid, const Cell& cell) {
  const ChannelAir& air = network.channel_air();
  if (!air.active()) return 0;
  // Tests presence, not value: a held sum of 0 is returned too.
  if (const std::optional<uint64_t> held = air.held_interference(ssid, cell)) return *held;
  // Off the building's cells (a position a file kept): summed afresh, as the held sums are made.
  uint64_t sum = 0;
  const std::vector<AccessPoint>& aps = network.access_points();
  for (const ChannelAir::Peer& peer : air.unheard_by(ssid)) {
    if (!air.sending(peer.ssid)) continue;
    const double mw = signal_mw_at(network.environment(), aps[static_cast<size_t>(peer.ssid)], cell);
    // Each contribution is rounded to whole units before it is added, so the order of the peers
    // cannot change the sum.
    sum += interference_units(kOverlapBySpacing[static_cast<size_t>(peer.spacing)], mw);
  }
  return sum;
}

float alone_in(const Network& network, int32_t ssid, const Cell& cell, Protocol protocol, double rssi_dbm,
               float alone_mbps) {
  const ChannelAir& air = network.channel_air();
  if (!air.active()) return alone_mbps;
  if (const std::optional<size_t> k = ChannelAir::cell_index(cell)) {
    // The held answer is keyed by access point and cell alone, so the signal and rate passed must
    // be that access point's own at this cell.
    return air.alone_under(ssid, *k, protocol, rssi_dbm, alone_mbps);
  }
  return alone_under_interference(protocol, rssi_dbm, alone_mbps, interference_at(network, ssid, cell));
}
