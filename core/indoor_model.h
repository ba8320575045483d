// The indoor radio model: path loss by ITU-R P.1238's office figures (distance coefficient and
// floor loss per frequency), walls by their dB, the received signal from the access point's power
// in mW, the 802.11 data rate that signal supports by the standard's sensitivity table, and the
// throughput one station gets at that rate, whose air time the access point's cards share. No fixed
// reach: a link exists wherever the signal reaches the lowest rate's sensitivity. A calibration
// fitted to a survey replaces the published figures of its bands. Arithmetic in double; capacities
// as 32-bit floats. No graphics.
#pragma once

#include <optional>

#include "core/indoor_calibration.h"
#include "core/network.h"

// The frequency the model takes for a protocol: 2437 MHz for b and g, 5200 MHz for a.
std::optional<double> indoor_frequency_mhz(Protocol protocol);

// The path loss in dB between the two: 20 log10(f) + N log10(d) + Lf + walls_db - 28, with d the
// link model's distance times 5 m (at least 1 m), N 30 at 2437 MHz and 31 at 5200 MHz, Lf 0 on
// one floor and 15 (16 at 5200 MHz) plus 4 per further floor. None for an unknown protocol.
std::optional<double> indoor_path_loss_db(const AccessPoint& ap, const WifiCard& card, double walls_db);
// The same with the calibration's figures for the band of the access point's protocol (the
// published ones for a band it has not fitted).
std::optional<double> indoor_path_loss_db(const AccessPoint& ap, const WifiCard& card, double walls_db,
                                          const IndoorCalibration& calibration);

struct IndoorLink {
  // 10 log10(power in mW) minus the path loss; none for a power of 0 or less (or not a number)
  // and for an unknown protocol.
  std::optional<double> rssi_dbm;
  float rate_mbps = 0.0f;   // the highest rate whose sensitivity the signal reaches; 0: no link
  float alone_mbps = 0.0f;  // what one station gets at that rate, before the share
};

IndoorLink indoor_link(const AccessPoint& ap, const WifiCard& card, double walls_db);
// Through the calibration: its path loss, and for a fitted band the access point's offset added to
// the signal (the band's common offset for one it holds none of).
IndoorLink indoor_link(const AccessPoint& ap, const WifiCard& card, double walls_db,
                       const IndoorCalibration& calibration);

// A link's signal taken apart for a fit of the figures: signal = known_dbm - N x log10_distance -
// the floors' loss + the offset, known_dbm holding the power, the frequency and the walls. None
// where indoor_link has no signal.
struct IndoorLinkTerms {
  IndoorBand band = IndoorBand::k24GHz;
  double known_dbm = 0.0;
  double log10_distance = 0.0;
  int64_t floors = 0;
};
std::optional<IndoorLinkTerms> indoor_link_terms(const AccessPoint& ap, const WifiCard& card, double walls_db);
// The floors' loss by a band's figures: 0 on one floor, the first floor's loss plus each further one's.
double indoor_floor_loss_db(const BandFigures& figures, int64_t floors);

// The 802.11 rate a signal supports for a protocol (0 below the lowest rate's sensitivity or for
// an unknown protocol), and the throughput of one station at a rate of that protocol's table.
float indoor_rate_mbps(Protocol protocol, double rssi_dbm);
float indoor_throughput_mbps(Protocol protocol, float rate_mbps);

// alone_mbps shared by the indoor model's rule, air time (core/link_model.h's shared_capacity).
float indoor_capacity(const AccessPoint& ap, const WifiCard& card, double walls_db);
