// Synthetic surveys: readings a building with known figures would give, with noise, computed by
// the indoor model's formula written out here rather than through the model, so a fit that
// recovers the figures is checked against a reference of its own. Header-only; the standard library.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/indoor_calibration.h"
#include "core/link_model.h"
#include "core/network.h"
#include "core/survey.h"

// What the building really does, per band, and each access point's true offset (by SSID).
struct TrueBuilding {
  BandFigures figures_24{30.0f, 15.0f, 4.0f};
  BandFigures figures_5{31.0f, 16.0f, 4.0f};
  std::vector<double> offsets_db;  // by SSID; missing ones 0
};

// The signal of `ap` at the centre of `cell`: 10 log10(P) - 20 log10(f) - N log10(d) - the floors'
// loss - the walls + 28 + the offset, d the link model's distance in metres, at least 1.
inline double true_signal_dbm(const TrueBuilding& building, const AccessPoint& ap, const Cell& cell,
                              double walls_db = 0.0) {
  const bool five = ap.protocol == Protocol::kA;
  const BandFigures& f = five ? building.figures_5 : building.figures_24;
  WifiCard probe;
  probe.cell = cell;
  const double d = std::max(5.0 * static_cast<double>(card_distance(ap, probe)), 1.0);
  const long floors = std::labs(static_cast<long>(ap.cell.floor) - cell.floor);
  const double floor_loss = floors == 0 ? 0.0 : f.first_floor_db + f.further_floor_db * static_cast<double>(floors - 1);
  const double offset = static_cast<size_t>(ap.ssid) < building.offsets_db.size()
                            ? building.offsets_db[static_cast<size_t>(ap.ssid)]
                            : 0.0;
  return 10.0 * std::log10(static_cast<double>(ap.power)) - 20.0 * std::log10(five ? 5200.0 : 2437.0) -
         f.distance_coefficient * std::log10(d) - floor_loss - walls_db + 28.0 + offset;
}

// `readings` readings of every access point in each cell, spread over the cell, each the true
// signal plus normal noise of `noise_db`.
inline std::vector<SurveyReading> survey_of(const Network& network, const TrueBuilding& building,
                                            const std::vector<Cell>& cells, int readings, double noise_db,
                                            uint32_t seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, noise_db);
  std::uniform_real_distribution<double> within(0.2, 4.8);
  std::vector<SurveyReading> survey;
  for (const Cell& cell : cells) {
    for (const AccessPoint& ap : network.access_points()) {
      const double walls = network.environment().walls.loss_db(ap.cell, cell);
      const double signal = true_signal_dbm(building, ap, cell, walls);
      for (int r = 0; r < readings; ++r) {
        SurveyReading reading;
        reading.floor = cell.floor;
        reading.x_m = static_cast<float>(5.0 * (cell.x - 1) + within(random));
        reading.y_m = static_cast<float>(5.0 * (cell.y - 1) + within(random));
        reading.ap = ap.ssid;
        reading.rssi_dbm = static_cast<float>(signal + noise(random));
        survey.push_back(reading);
      }
    }
  }
  return survey;
}

// `count` different cells drawn over floors first_floor to last_floor.
inline std::vector<Cell> cells_drawn(int count, int32_t first_floor, int32_t last_floor, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> xy(1, 16);
  std::uniform_int_distribution<int32_t> floor(first_floor, last_floor);
  std::vector<Cell> cells;
  while (static_cast<int>(cells.size()) < count) {
    const Cell cell{xy(random), xy(random), floor(random)};
    if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
  }
  return cells;
}
