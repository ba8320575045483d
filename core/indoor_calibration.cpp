// The bands, their published figures and the offsets' renumbering when access points leave.
#include "core/indoor_calibration.h"

#include <algorithm>

std::optional<IndoorBand> indoor_band(Protocol protocol) {
  switch (protocol) {
    case Protocol::kB:
    case Protocol::kG: return IndoorBand::k24GHz;
    case Protocol::kA: return IndoorBand::k5GHz;
  }
  // Reached only by a value that is none of the three enumerators.
  return std::nullopt;
}

std::string_view band_name(IndoorBand band) { return band == IndoorBand::k5GHz ? "5 GHz" : "2.4 GHz"; }

std::string_view band_key(IndoorBand band) { return band == IndoorBand::k5GHz ? "5" : "2.4"; }

// Must spell the keys exactly as band_key writes them; other text, such as "2.40", gives none.
std::optional<IndoorBand> band_from_key(std::string_view key) {
  if (key == "2.4") return IndoorBand::k24GHz;
  if (key == "5") return IndoorBand::k5GHz;
  return std::nullopt;
}

BandFigures default_band_figures(IndoorBand band) {
  if (band == IndoorBand::k5GHz) return {31.0f, 16.0f, 4.0f};
  return {30.0f, 15.0f, 4.0f};
}

float BandCalibration::offset_db(int32_t ssid) const {
  // The binary search relies on offsets being in ascending ssid order.
  const auto found = std::lower_bound(offsets.begin(), offsets.end(), ssid,
                                      [](const ApOffset& offset, int32_t k) { return offset.ssid < k; });
  // The search stops at the first ssid not below the one asked for, so equality is checked too:
  // with offsets for 1 and 4, ssid 3 lands on 4 and takes the common offset.
  return found != offsets.end() && found->ssid == ssid ? found->db : common_offset_db;
}

bool IndoorCalibration::empty() const {
  return std::none_of(bands.begin(), bands.end(), [](const auto& band) { return band.has_value(); });
}

const BandCalibration* IndoorCalibration::band(IndoorBand band) const {
  // The enumerator's value is the index, so the order of IndoorBand fixes which slot is whose.
  const std::optional<BandCalibration>& fitted = bands[static_cast<size_t>(band)];
  return fitted ? &*fitted : nullptr;
}

BandFigures IndoorCalibration::figures(IndoorBand band) const {
  const BandCalibration* fitted = this->band(band);
  return fitted != nullptr ? fitted->figures : default_band_figures(band);
}

bool IndoorCalibration::names_access_points_from(int32_t ssid) const {
  for (const std::optional<BandCalibration>& band : bands) {
    // Ascending order makes the last offset the highest ssid: if it is 4, asking from 4 is true
    // and from 5 false.
    if (band && !band->offsets.empty() && band->offsets.back().ssid >= ssid) return true;
  }
  return false;
}

IndoorCalibration calibration_without_access_point(const IndoorCalibration& calibration, int32_t ssid) {
  IndoorCalibration after = calibration;
  for (std::optional<BandCalibration>& band : after.bands) {
    if (!band) continue;
    std::vector<ApOffset>& offsets = band->offsets;
    // Erase before lowering: when 3 leaves, 4 becomes 3 and would otherwise be erased as well.
    // Offsets for 2, 3, 5 end as 2, 4, still ascending.
    std::erase_if(offsets, [ssid](const ApOffset& offset) { return offset.ssid == ssid; });
    for (ApOffset& offset : offsets) {
      if (offset.ssid > ssid) --offset.ssid;
    }
  }
  return after;
}

IndoorCalibration calibration_without_offsets(const IndoorCalibration& calibration) {
  IndoorCalibration after = calibration;
  for (std::optional<BandCalibration>& band : after.bands) {
    // The band stays fitted, so offset_db now answers its common offset for every ssid.
    if (band) band->offsets.clear();
  }
  return after;
}
