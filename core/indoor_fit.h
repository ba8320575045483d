// Fitting the indoor model to the plan's survey, band by band: linear least squares on the cell
// means in the distance coefficient, the two floor losses and one offset per access point, each
// offset pulled towards the band's common offset; and the held-out error, from a fit on half of
// each floor's surveyed cells scored on the other half. No graphics; reads the network only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/indoor_calibration.h"
#include "core/indoor_model.h"
#include "core/network.h"
#include "core/random_draws.h"

// A band with fewer surveyed cells keeps its published figures.
inline constexpr int32_t kLeastCellsToFit = 5;
// How strongly each access point's offset is pulled towards the band's common one: as strongly as
// this many cell means, so one heard in a cell or two stays near the rest.
inline constexpr double kOffsetPullCellMeans = 3.0;

// One cell mean of an access point the model can give a signal, as the fit reads it.
struct FitPoint {
  Cell cell;
  int32_t ap = 0;
  double mean_dbm = 0.0;
  double walls_db = 0.0;
  IndoorLinkTerms terms;
};

// The cell means of the survey whose access point is of `band` and has a signal (a power above 0),
// in the order survey_cell_means gives them.
std::vector<FitPoint> fit_points(const Network& network, const std::vector<SurveyCellMean>& means, IndoorBand band);

// The figures a fit could not tell from the survey and kept at the published values.
struct KeptFigures {
  bool distance_coefficient = false;
  bool first_floor = false;
  bool further_floor = false;
};

struct BandFit {
  BandCalibration calibration;  // figures, common offset and offsets; no cells or scores yet
  KeptFigures kept;
};

// The least-squares fit of the band to the points (at least one). With `figures_free` false only
// the offsets are fitted and the figures stay the published ones (the defaults' score).
BandFit fit_band(std::span<const FitPoint> points, IndoorBand band, bool figures_free);

// The RMS of measured minus predicted over the points, each predicted as the indoor model would
// with `calibration` (core/link_model.h's signal through the walls); none without points.
std::optional<double> rms_error_db(const Network& network, std::span<const FitPoint> points,
                                   const IndoorCalibration& calibration);

// The surveyed cells of each floor split in two by `draws`: for each floor in turn, its cells in
// floor, x, y order shuffled, the first half (the larger, for an odd count) to fit on.
struct CellSplit {
  std::vector<Cell> fit;
  std::vector<Cell> held_out;
};
CellSplit split_cells_by_floor(std::vector<Cell> cells, RandomDraws& draws);

// What calibrating did for one band the survey heard.
struct BandReport {
  IndoorBand band = IndoorBand::k24GHz;
  int32_t cells = 0;
  bool fitted = false;  // false: fewer than kLeastCellsToFit cells, the published figures kept
  KeptFigures kept;
};

struct SurveyCalibration {
  IndoorCalibration calibration;  // a band not fitted has none: the published figures
  std::vector<BandReport> bands;  // the bands the survey heard, in band order
};

// Each band the survey heard: when it has kLeastCellsToFit cells or more, first the held-out
// scores (a fit on one half of the split drawn from a generator of its own started from
// `split_seed`, scored on the other, beside the published figures with only the offsets fitted on
// the same half), then the fit on every cell, which becomes the band's calibration.
SurveyCalibration calibrate_to_survey(const Network& network, unsigned split_seed);

// "Calibrated 2.4 GHz from 46 cells: N 27.7, floors 20.5 + 9.5 dB; held-out RMS 7.8 dB (defaults
// 8.4 dB)", or "5 GHz keeps its published figures: 3 surveyed cells, fewer than 5".
std::string band_report_line(const BandReport& report, const IndoorCalibration& calibration);
