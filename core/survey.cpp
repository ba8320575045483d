// Survey cells and their means. The means are summed in double in the readings' order, so a
// survey gives the same means whatever else it holds.
#include "core/survey.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

std::optional<int32_t> survey_cell_of(double metres) {
  if (!(metres >= 0.0 && metres <= kBuildingSideMetres)) return std::nullopt;
  const auto cell = static_cast<int32_t>(std::floor(metres / kMetresPerCell)) + 1;
  return std::min(cell, kGridCells);
}

Cell survey_cell(const SurveyReading& reading) {
  return {survey_cell_of(reading.x_m).value_or(kFirstCell), survey_cell_of(reading.y_m).value_or(kFirstCell),
          reading.floor};
}

std::vector<SurveyCellMean> survey_cell_means(const std::vector<SurveyReading>& readings) {
  struct Sum {
    int32_t readings = 0;
    double dbm = 0.0;
  };
  // Floor, x, y, SSID: the order the means come out in.
  std::map<std::tuple<int32_t, int32_t, int32_t, int32_t>, Sum> sums;
  for (const SurveyReading& reading : readings) {
    const Cell cell = survey_cell(reading);
    Sum& sum = sums[{cell.floor, cell.x, cell.y, reading.ap}];
    ++sum.readings;
    sum.dbm += static_cast<double>(reading.rssi_dbm);
  }
  std::vector<SurveyCellMean> means;
  means.reserve(sums.size());
  for (const auto& [key, sum] : sums) {
    const auto& [floor, x, y, ap] = key;
    means.push_back({{x, y, floor}, ap, sum.readings, sum.dbm / sum.readings});
  }
  return means;
}

std::vector<SurveyReading> survey_without_access_point(const std::vector<SurveyReading>& readings, int32_t ssid) {
  std::vector<SurveyReading> after;
  after.reserve(readings.size());
  for (SurveyReading reading : readings) {
    if (reading.ap == ssid) continue;
    if (reading.ap > ssid) --reading.ap;
    after.push_back(reading);
  }
  return after;
}
