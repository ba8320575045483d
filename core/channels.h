// Channels of the access points: the numbers each protocol has, the overlap of two channels, the
// indoor model's signal between two places in mW, which access points hear each other, and the
// channel a new access point takes. Every model keeps a channel; only the indoor model acts on it.
// No graphics.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/network.h"
#include "core/radio_environment.h"

// The carrier-sense level of a 20 MHz OFDM preamble: two access points whose signal at each other
// reaches it (after their overlap) defer to each other.
inline constexpr double kHearingDbm = -82.0;

// Every channel of the protocol, ascending: b and g 1 to 13; a 36 to 64, 100 to 140 and 149 to
// 165 in steps of 4. Empty for an unknown protocol.
std::span<const int32_t> channels_of(Protocol protocol);
bool is_channel_of(Protocol protocol, int32_t channel);
// The protocol's channels as a refusal names them: "1 to 13" for b and g.
std::string channel_range_text(Protocol protocol);
// What a new access point chooses among: 1, 6, 11 (b, g); 36, 40, 44, 48 (a).
std::span<const int32_t> start_channels(Protocol protocol);
// What a channel plan chooses among: 1, 6, 11 (b, g); every channel of a.
std::span<const int32_t> planned_channels(Protocol protocol);

// Refused unless the channel is one of the protocol's: "Channel 14 is not a channel of protocol g;
// it must be 1 to 13".
Status check_channel(Protocol protocol, int32_t channel);

// How much of one channel's power the other receives, 0 to 1. In 2.4 GHz (channels 1 to 14) by
// their distance s: 1, 0.7272, 0.2714, 0.0375, 0.0054 for s = 0 to 4 and 0 from 5 (Mishra et al.,
// SIGMETRICS 2006); in 5 GHz 1 for the same channel, else 0; 0 across the bands or for a number
// that is no channel.
double channel_overlap(int32_t c1, int32_t c2);

// The indoor model's signal of `from` at cell `at` (walls of the environment included, the power
// read as mW whatever model the environment names), in dBm; none without a signal (a power of 0).
std::optional<double> signal_dbm_at(const RadioEnvironment& environment, const AccessPoint& from, const Cell& at);
// The same in mW; 0 without a signal.
double signal_mw_at(const RadioEnvironment& environment, const AccessPoint& from, const Cell& at);

// Whether the two hear each other: the signal of either at the other's cell plus 10 log10 of
// their channels' overlap reaches kHearingDbm. Never on channels that do not overlap.
bool hear_each_other(const RadioEnvironment& environment, const AccessPoint& a, const AccessPoint& b);

// The start channel of ap's protocol with the least interference at ap's cell: the smallest sum,
// in mW, of the signals there of `others`, each weighted by the overlap of its channel with the
// one weighed; ties go to the lower channel. ap's own channel is not read. 0 for an unknown
// protocol.
int32_t channel_for_new_access_point(const RadioEnvironment& environment, std::span<const AccessPoint> others,
                                     const AccessPoint& ap);

// The channel the rule gives access_points[k] after those before it, as they stand: what adding
// them in SSID order (an import, a plan without the member) gives it when all before kept theirs.
int32_t rule_channel_after(const RadioEnvironment& environment, std::span<const AccessPoint> access_points, size_t k);
// Whether every access point has the channel rule_channel_after gives it.
bool channels_follow_the_rule(const RadioEnvironment& environment, std::span<const AccessPoint> access_points);

// Every access point with channel 0 takes the rule's channel, in list order, as if the list were
// added one by one: each weighs those before it. The others keep theirs.
void assign_missing_channels(const RadioEnvironment& environment, std::vector<AccessPoint>& access_points);
