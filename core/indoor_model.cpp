// The indoor model's steps and tables. The rate tables are the 802.11 minimum sensitivities (b:
// 11 and 2 Mbit/s from the standard, 5.5 and 1 set between and below them); the throughputs come
// from the 802.11 timing for one station sending 1500-byte frames without RTS.
#include "core/indoor_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/radio_environment.h"

namespace {

struct RateRow {
  double sensitivity_dbm;
  float rate_mbps;
  float alone_mbps;
};

// Highest rate first: the first row the signal reaches is the rate.
constexpr std::array<RateRow, 8> kOfdmRates = {{
    {-65, 54.0f, 30.50f},
    {-66, 48.0f, 28.20f},
    {-70, 36.0f, 23.55f},
    {-74, 24.0f, 17.61f},
    {-77, 18.0f, 14.06f},
    {-79, 12.0f, 10.02f},
    {-81, 9.0f, 7.74f},
    {-82, 6.0f, 5.37f},
}};
constexpr std::array<RateRow, 4> kDsssRates = {{
    {-76, 11.0f, 6.23f},
    {-78, 5.5f, 3.94f},
    {-80, 2.0f, 1.73f},
    {-82, 1.0f, 0.91f},
}};

template <size_t N>
const RateRow* row_reached(const std::array<RateRow, N>& rows, double rssi_dbm) {
  for (const RateRow& row : rows) {
    if (rssi_dbm >= row.sensitivity_dbm) return &row;
  }
  return nullptr;
}

const RateRow* rate_row(Protocol protocol, double rssi_dbm) {
  switch (protocol) {
    case Protocol::kA:
    case Protocol::kG: return row_reached(kOfdmRates, rssi_dbm);
    case Protocol::kB: return row_reached(kDsssRates, rssi_dbm);
    default: return nullptr;
  }
}

}  // namespace

std::optional<double> indoor_frequency_mhz(Protocol protocol) {
  switch (protocol) {
    case Protocol::kA: return 5200.0;
    case Protocol::kB:
    case Protocol::kG: return 2437.0;
    default: return std::nullopt;
  }
}

namespace {

const IndoorCalibration kPublishedFigures;

// 5 m a cell of the link model's distance, at least 1 m.
double link_metres(const AccessPoint& ap, const WifiCard& card) {
  return std::max(5.0 * static_cast<double>(card_distance(ap, card)), 1.0);
}

}  // namespace

double indoor_floor_loss_db(const BandFigures& figures, int64_t floors) {
  if (floors == 0) return 0.0;
  return static_cast<double>(figures.first_floor_db) +
         static_cast<double>(figures.further_floor_db) * static_cast<double>(floors - 1);
}

std::optional<double> indoor_path_loss_db(const AccessPoint& ap, const WifiCard& card, double walls_db) {
  return indoor_path_loss_db(ap, card, walls_db, kPublishedFigures);
}

// The published figures are whole numbers a float holds exactly, so without a calibration every
// loss is the one the constants gave.
std::optional<double> indoor_path_loss_db(const AccessPoint& ap, const WifiCard& card, double walls_db,
                                          const IndoorCalibration& calibration) {
  const std::optional<double> f = indoor_frequency_mhz(ap.protocol);
  const std::optional<IndoorBand> band = indoor_band(ap.protocol);
  if (!f || !band) return std::nullopt;
  const BandFigures figures = calibration.figures(*band);
  const double d = link_metres(ap, card);
  const double n = static_cast<double>(figures.distance_coefficient);
  const double floor_loss = indoor_floor_loss_db(figures, floor_difference(ap, card));
  return 20.0 * std::log10(*f) + n * std::log10(d) + floor_loss + walls_db - 28.0;
}

IndoorLink indoor_link(const AccessPoint& ap, const WifiCard& card, double walls_db) {
  return indoor_link(ap, card, walls_db, kPublishedFigures);
}

IndoorLink indoor_link(const AccessPoint& ap, const WifiCard& card, double walls_db,
                       const IndoorCalibration& calibration) {
  IndoorLink link;
  // Written so that a power that is not a number gives no signal too.
  if (!(ap.power > 0.0f)) return link;
  const std::optional<double> loss = indoor_path_loss_db(ap, card, walls_db, calibration);
  if (!loss) return link;
  link.rssi_dbm = 10.0 * std::log10(static_cast<double>(ap.power)) - *loss;
  // Only a fitted band adds anything, so an uncalibrated signal stays the one it always was.
  if (const BandCalibration* fitted = calibration.band(*indoor_band(ap.protocol))) {
    *link.rssi_dbm += static_cast<double>(fitted->offset_db(ap.ssid));
  }
  if (const RateRow* row = rate_row(ap.protocol, *link.rssi_dbm)) {
    link.rate_mbps = row->rate_mbps;
    link.alone_mbps = row->alone_mbps;
  }
  return link;
}

std::optional<IndoorLinkTerms> indoor_link_terms(const AccessPoint& ap, const WifiCard& card, double walls_db) {
  const std::optional<double> f = indoor_frequency_mhz(ap.protocol);
  const std::optional<IndoorBand> band = indoor_band(ap.protocol);
  if (!(ap.power > 0.0f) || !f || !band) return std::nullopt;
  IndoorLinkTerms terms;
  terms.band = *band;
  terms.known_dbm = 10.0 * std::log10(static_cast<double>(ap.power)) - 20.0 * std::log10(*f) - walls_db + 28.0;
  terms.log10_distance = std::log10(link_metres(ap, card));
  terms.floors = floor_difference(ap, card);
  return terms;
}

float indoor_rate_mbps(Protocol protocol, double rssi_dbm) {
  const RateRow* row = rate_row(protocol, rssi_dbm);
  return row == nullptr ? 0.0f : row->rate_mbps;
}

float indoor_throughput_mbps(Protocol protocol, float rate_mbps) {
  const auto find = [rate_mbps](const auto& rows) {
    for (const RateRow& row : rows) {
      if (row.rate_mbps == rate_mbps) return row.alone_mbps;
    }
    return 0.0f;
  };
  switch (protocol) {
    case Protocol::kA:
    case Protocol::kG: return find(kOfdmRates);
    case Protocol::kB: return find(kDsssRates);
    default: return 0.0f;
  }
}

float indoor_capacity(const AccessPoint& ap, const WifiCard& card, double walls_db) {
  constexpr Sharing kIndoorSharing = radio_model_entry(RadioModel::kIndoor).sharing;
  return shared_capacity(kIndoorSharing, indoor_link(ap, card, walls_db).alone_mbps, ap, card);
}

// The first row of the protocol's table, which any signal strong enough reaches.
float indoor_most_alone_mbps(Protocol protocol) {
  const RateRow* top = rate_row(protocol, std::numeric_limits<double>::infinity());
  return top == nullptr ? 0.0f : top->alone_mbps;
}

float indoor_alone_mbps(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment) {
  return indoor_link(ap, card, environment.walls.loss_db(ap.cell, card.cell), environment.calibration).alone_mbps;
}
