// What channels do where the radio model acts on them (the indoor model): which access points
// hear each other and so defer, sharing air time across their cells, and the interference the
// others' cells add at every cell of the building. The network keeps one beside its records and
// its edits (core/network_edit.h) keep it with every radio and connection change; every sum is in
// whole units, so it is exact whatever order the changes came in. No graphics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/cell.h"
#include "core/channel_overlap.h"
#include "core/protocol.h"

class Network;

// Thermal noise over 20 MHz with a 10 dB noise figure.
inline constexpr double kNoiseDbm = -91.0;
// Interference in whole units of 2^-50 mW: the noise is about 894,000 of them, and a contribution
// below half a unit (-153 dBm) is too small to move any rate.
inline constexpr double kInterferenceUnitsPerMw = 1125899906842624.0;
// One access point's contribution at a cell is held to 2^52 units (4 mW, +6 dBm), far above what
// a power the program takes reaches past a metre, so no sum of thousands can overflow.
inline constexpr uint64_t kMostInterferenceUnits = uint64_t{1} << 52;

// The whole units of `overlap` times `mw`.
uint64_t interference_units(double overlap, double mw);
// The signal less what the interference takes: signal - 10 log10(1 + I / N) dB; the signal itself,
// bit for bit, without interference.
double effective_signal_dbm(double rssi_dbm, uint64_t interference);
// Signal / (N + I) in dB.
double sinr_db(double rssi_dbm, uint64_t interference);
// What one card alone gets at the rate the effective signal reaches, given the signal and what it
// carries without interference (`alone_mbps`, returned as it is without interference).
float alone_under_interference(Protocol protocol, double rssi_dbm, float alone_mbps, uint64_t interference);
// The heard sums of an access point weighed by their overlap, in air-time units: what the cells
// it defers to add to its own load.
inline double heard_airtime(const std::array<uint64_t, kOverlapSpacings>& heard) {
  double sum = 0.0;
  for (size_t s = 0; s < kOverlapSpacings; ++s) sum += kOverlapBySpacing[s] * static_cast<double>(heard[s]);
  return sum;
}

class ChannelAir {
 public:
  // Another access point whose channel overlaps, with the index of the overlap (kOverlapBySpacing).
  struct Peer {
    int32_t ssid;
    int32_t spacing;
  };
  // Cells it holds: x and y 1 to 16 on floors 0 to 5, as the link tables and maps hold them.
  static constexpr size_t kCells = 6 * 16 * 16;

  // Whether the network's model acts on channels; without, every list is empty and every sum 0.
  bool active() const { return active_; }
  // Those access point `ssid` hears and defers to, ascending SSID.
  const std::vector<Peer>& heard_by(int32_t ssid) const { return heard_[static_cast<size_t>(ssid)]; }
  // Those on an overlapping channel that it does not hear, ascending SSID: they receive its
  // interference while it has cards, and it theirs.
  const std::vector<Peer>& unheard_by(int32_t ssid) const { return unheard_[static_cast<size_t>(ssid)]; }
  bool hears(int32_t a, int32_t b) const;
  // Whether it has cards, as the interference it sends was last counted.
  bool sending(int32_t ssid) const { return sending_[static_cast<size_t>(ssid)] != 0; }
  // The interference on access point ssid's cards at a cell of the building; none off it.
  std::optional<uint64_t> held_interference(int32_t ssid, const Cell& cell) const {
    const std::optional<size_t> k = cell_index(cell);
    if (!k) return std::nullopt;
    const std::vector<uint64_t>& cells = interference_[static_cast<size_t>(ssid)];
    return cells.empty() ? 0 : cells[*k];
  }
  // What a card of access point `ssid` on building cell `k` carries alone under the interference
  // there, from what it carries without (`rssi_dbm`, `alone_mbps`, its table's): worked out once for
  // each interference the cell takes, as alone_under_interference gives it, and held until that
  // changes. An association asks it of the same few cells for every card that stands there.
  float alone_under(int32_t ssid, size_t k, Protocol protocol, double rssi_dbm, float alone_mbps) const {
    const std::vector<uint64_t>& cells = interference_[static_cast<size_t>(ssid)];
    if (cells.empty() || cells[k] == 0) return alone_mbps;
    float& held = alone_under_[static_cast<size_t>(ssid)][k];
    if (held == kNotWorkedOut) held = alone_under_interference(protocol, rssi_dbm, alone_mbps, cells[k]);
    return held;
  }
  static std::optional<size_t> cell_index(const Cell& cell) {
    if (cell.x < 1 || cell.x > 16 || cell.y < 1 || cell.y > 16 || cell.floor < 0 || cell.floor > 5) return std::nullopt;
    return static_cast<size_t>((cell.floor * 16 + (cell.y - 1)) * 16 + (cell.x - 1));
  }

 private:
  friend class NetworkEdit;

  bool active_ = false;
  std::vector<std::vector<Peer>> heard_;
  std::vector<std::vector<Peer>> unheard_;
  std::vector<uint8_t> sending_;
  // Per access point, per cell, the sum of its unheard senders' contributions; empty while none.
  std::vector<std::vector<uint64_t>> interference_;
  // Per access point, its signal in mW at each cell, once it has sent: what its interference is
  // made of, whichever channel it is on. Empty until then, and after a radio change.
  std::vector<std::vector<double>> sent_mw_;
  // Beside each of those cells, what alone_under gave for its present sum, or kNotWorkedOut. Filled
  // as readers ask, as the access point index is (a copy of the network goes to other threads).
  static constexpr float kNotWorkedOut = -1.0f;
  mutable std::vector<std::vector<float>> alone_under_;
};

// What a card of access point `ssid` at `cell` carries alone under the interference there now,
// from what it carries without: alone_under_interference with interference_at, bit for bit.
float alone_in(const Network& network, int32_t ssid, const Cell& cell, Protocol protocol, double rssi_dbm,
               float alone_mbps);
// The interference the cards of access point `ssid` receive at `cell` now: held for the building's
// cells, summed over the unheard senders elsewhere; 0 where the model does not act on channels.
uint64_t interference_at(const Network& network, int32_t ssid, const Cell& cell);
