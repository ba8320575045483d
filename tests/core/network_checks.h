// The network's invariants, checked after a sequence of operations, and the one comparison of two
// networks the tests use. Header-only; depends on core/network.h, the link model and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/link_model.h"
#include "core/network.h"
#include "tests/core/channel_reference.h"

inline void expect_network_invariants(const Network& network) {
  for (size_t i = 0; i < network.access_points().size(); ++i) {
    const AccessPoint& ap = network.access_points()[i];
    EXPECT_EQ(ap.ssid, static_cast<int32_t>(i));
    size_t naming = 0;
    for (const WifiCard& card : network.cards()) naming += card.connected_ap == ap.ssid ? 1 : 0;
    EXPECT_EQ(ap.connected_cards.size(), naming) << "AP " << i;
    // The air time kept with it is what its cards take now, added up afresh, and so are the sums
    // of the cells it hears.
    uint64_t airtime = 0;
    for (const int32_t n : ap.connected_cards) airtime += reference_airtime(network, ap, network.cards()[static_cast<size_t>(n)]);
    EXPECT_EQ(ap.airtime_units, airtime) << "AP " << i << " air time";
    EXPECT_EQ(ap.heard_airtime_units, reference_heard(network, ap)) << "AP " << i << " heard air time";
  }
  for (size_t n = 0; n < network.cards().size(); ++n) {
    const WifiCard& card = network.cards()[n];
    EXPECT_GE(card.connected_ap, -1);
    EXPECT_LT(card.connected_ap, static_cast<int32_t>(network.access_points().size()));
    int32_t previous = -1;
    for (const ApCandidate& candidate : card.candidates) {
      EXPECT_GT(candidate.ssid, previous) << "card " << n << " candidates not ascending";
      previous = candidate.ssid;
      ASSERT_LT(candidate.ssid, static_cast<int32_t>(network.access_points().size()));
      EXPECT_EQ(network.access_points()[candidate.ssid].protocol, card.protocol) << "card " << n;
    }
  }
}

// A float to the bit: hexadecimal, and a NaN with its sign and payload, which "nan" would hide.
inline std::string float_bits(float value) {
  std::ostringstream out;
  if (std::isnan(value)) {
    out << "nan:" << std::hex << std::bit_cast<uint32_t>(value);
  } else {
    out << std::hexfloat << value;
  }
  return out.str();
}

// Every field of every record as text, so two networks describe alike exactly when nothing in them
// differs, and a failed comparison shows what did. Floats are written to the bit.
inline std::string describe_network(const Network& network) {
  std::ostringstream out;
  for (const AccessPoint& ap : network.access_points()) {
    out << "ap " << ap.ssid << " (" << ap.cell.x << "," << ap.cell.y << "," << ap.cell.floor << ") power " << float_bits(ap.power)
        << " " << protocol_letter(ap.protocol) << " max " << ap.max_rate << " channel " << ap.channel << " cards";
    for (const int32_t card : ap.connected_cards) out << " " << card;
    if (ap.airtime_units != 0) out << " air time " << ap.airtime_units;
    for (size_t s = 0; s < ap.heard_airtime_units.size(); ++s) {
      if (ap.heard_airtime_units[s] != 0) out << " heard " << s << ":" << ap.heard_airtime_units[s];
    }
    out << "\n";
  }
  for (const WifiCard& card : network.cards()) {
    out << "card (" << card.cell.x << "," << card.cell.y << "," << card.cell.floor << ") " << protocol_letter(card.protocol) << " on "
        << card.connected_ap << " candidates";
    for (const ApCandidate& c : card.candidates) out << " " << c.ssid << ":" << float_bits(c.capacity);
    out << "\n";
  }
  for (const Wall& wall : network.walls()) {
    out << "wall " << wall.floor << " (" << wall.x1 << "," << wall.y1 << ")-(" << wall.x2 << "," << wall.y2 << ") "
        << float_bits(wall.loss_db) << " " << material_name(wall.material) << "\n";
  }
  if (network.radio_model() != RadioModel::kBasic) out << "radio model " << radio_model_name(network.radio_model()) << "\n";
  for (const SurveyReading& r : network.survey()) {
    out << "reading " << r.floor << " " << float_bits(r.x_m) << " " << float_bits(r.y_m) << " ap " << r.ap << " "
        << float_bits(r.rssi_dbm) << "\n";
  }
  for (size_t b = 0; b < kIndoorBands; ++b) {
    const std::optional<BandCalibration>& band = network.calibration().bands[b];
    if (!band) continue;
    const BandFigures& f = band->figures;
    out << "calibration " << band_key(static_cast<IndoorBand>(b)) << " " << float_bits(f.distance_coefficient) << " "
        << float_bits(f.first_floor_db) << " " << float_bits(f.further_floor_db) << " common "
        << float_bits(band->common_offset_db) << " cells " << band->cells << " held out "
        << (band->held_out_rms_db ? float_bits(*band->held_out_rms_db) : "none") << " defaults "
        << (band->defaults_rms_db ? float_bits(*band->defaults_rms_db) : "none") << " offsets";
    for (const ApOffset& o : band->offsets) out << " " << o.ssid << ":" << float_bits(o.db);
    out << "\n";
  }
  for (const FloorImage& image : network.floor_images()) {
    out << "image " << image.floor << " " << image.file << " " << float_bits(image.opacity);
    if (image.pixels) {
      // The pixels by their size and a sum of every byte in its place, so equal images compare alike.
      uint64_t sum = 14695981039346656037ull;
      for (const uint8_t byte : image.pixels->rgba) sum = (sum ^ byte) * 1099511628211ull;
      out << " " << image.pixels->width << "x" << image.pixels->height << " " << std::hex << sum << std::dec;
    }
    out << "\n";
  }
  return out.str();
}

inline void expect_same_network(const Network& actual, const Network& expected) {
  EXPECT_EQ(describe_network(actual), describe_network(expected));
}
