// Survey readings taken on site (a phone or a survey adapter walked through the building): where
// each was taken, which access point of the plan it heard and how strongly, and their means per
// cell and access point, which the residuals, the calibration and the view work from. No graphics.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/building.h"
#include "core/cell.h"
#include "core/protocol.h"

// A floor's side: 16 cells of 5 m.
inline constexpr double kBuildingSideMetres = kGridCells * kMetresPerCell;

struct SurveyReading {
  int32_t floor = 0;
  float x_m = 0.0f;  // from the building's corner, 0 to 80
  float y_m = 0.0f;
  int32_t ap = 0;    // the SSID heard
  float rssi_dbm = 0.0f;
  bool operator==(const SurveyReading&) const = default;
};

// The cell a position in metres falls in: cell k holds [(k-1) x 5, k x 5), and 80 m is in cell 16.
// None outside 0 to 80 m (or not a number).
std::optional<int32_t> survey_cell_of(double metres);
// The reading's cell; its position is taken to be inside the building.
Cell survey_cell(const SurveyReading& reading);

// The mean of one access point's readings in one cell.
struct SurveyCellMean {
  Cell cell;
  int32_t ap = 0;
  int32_t readings = 0;
  double mean_dbm = 0.0;  // the mean of the readings in dBm
};

// Every cell and access point with readings, ordered by floor, x, y, then SSID.
std::vector<SurveyCellMean> survey_cell_means(const std::vector<SurveyReading>& readings);

// The readings after access point `ssid` left the plan: its own gone, the later SSIDs one lower.
std::vector<SurveyReading> survey_without_access_point(const std::vector<SurveyReading>& readings, int32_t ssid);
