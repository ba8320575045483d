// The indoor model's figures per band, as published or as fitted to a survey of the building: the
// distance coefficient, the loss of the first floor crossed and of each further one, and an offset
// per access point (its effective transmit power against the power it was given). Plan state, held
// by the radio environment; no graphics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/protocol.h"

// b and g share 2.4 GHz, a is 5 GHz; their order is the calibration's and the plan member's.
enum class IndoorBand { k24GHz, k5GHz };
inline constexpr size_t kIndoorBands = 2;

// None for a protocol outside a, b and g.
std::optional<IndoorBand> indoor_band(Protocol protocol);
// "2.4 GHz", "5 GHz".
std::string_view band_name(IndoorBand band);
// "2.4", "5": the plan member's spelling.
std::string_view band_key(IndoorBand band);
std::optional<IndoorBand> band_from_key(std::string_view key);

struct BandFigures {
  float distance_coefficient = 0.0f;  // N
  float first_floor_db = 0.0f;        // the first floor crossed
  float further_floor_db = 0.0f;      // each floor after it
  bool operator==(const BandFigures&) const = default;
};

// ITU-R P.1238's office figures: N 30, floors 15 + 4 dB at 2.4 GHz; N 31, floors 16 + 4 at 5 GHz.
BandFigures default_band_figures(IndoorBand band);

struct ApOffset {
  int32_t ssid = 0;
  float db = 0.0f;
  bool operator==(const ApOffset&) const = default;
};

// One band fitted to a survey: its figures, the offset every access point of the band without one
// of its own takes (one added since, or one the survey did not hear), each heard access point's
// offset in ascending SSID, and what the fit saw and scored.
struct BandCalibration {
  BandFigures figures;
  float common_offset_db = 0.0f;
  std::vector<ApOffset> offsets;
  int32_t cells = 0;  // the surveyed cells it was fitted from
  // The RMS error on the half of the cells held out of a fit on the other half, and the same for
  // the default figures with only the offsets fitted; none when there were too few cells to split.
  std::optional<float> held_out_rms_db;
  std::optional<float> defaults_rms_db;
  bool operator==(const BandCalibration&) const = default;

  float offset_db(int32_t ssid) const;
};

struct IndoorCalibration {
  std::array<std::optional<BandCalibration>, kIndoorBands> bands;
  bool operator==(const IndoorCalibration&) const = default;

  // No band fitted: every figure the published one.
  bool empty() const;
  const BandCalibration* band(IndoorBand band) const;
  // The figures a band computes with, fitted or the defaults.
  BandFigures figures(IndoorBand band) const;
  // Whether some band holds an offset of this access point or of a later one, which a removal of
  // it changes.
  bool names_access_points_from(int32_t ssid) const;
};

// The calibration after access point `ssid` left the plan: its offsets gone, the later SSIDs one
// lower, as the access points' own.
IndoorCalibration calibration_without_access_point(const IndoorCalibration& calibration, int32_t ssid);
// Without any access point's offset (the devices replaced): the band figures and common offsets stay.
IndoorCalibration calibration_without_offsets(const IndoorCalibration& calibration);
