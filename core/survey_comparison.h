// The survey against the plan's model: each cell mean beside the signal the indoor model predicts
// there, their summary, and each surveyed cell's strongest access point of a protocol, which the
// view, the signal map and the readout show. Reads the network through the link model; no graphics.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/network.h"
#include "core/survey.h"

struct SurveyResidual {
  SurveyCellMean mean;
  // The indoor model's signal of the access point at the cell (through the walls and the
  // calibration); none where it gives none (a power of 0).
  std::optional<double> predicted_dbm;
  // Measured minus predicted.
  std::optional<double> error_db() const;
};

// One per cell mean, in survey_cell_means' order (floor, x, y, SSID).
std::vector<SurveyResidual> survey_residuals(const Network& network);

struct ResidualSummary {
  size_t cell_means = 0;  // those with a prediction
  double rms_db = 0.0;
  double median_db = 0.0;  // of the errors' sizes
  double bias_db = 0.0;    // the mean error: above 0, the building gives more than the model says
};
// None when no cell mean has a prediction.
std::optional<ResidualSummary> summarize_residuals(const std::vector<SurveyResidual>& residuals);
// "Survey: 977 cell means, RMS error 8.4 dB, median 5.9 dB, bias +1.2 dB".
std::string residual_summary_line(const ResidualSummary& summary);

// The access point of `protocol` heard strongest in a cell, by its mean measured signal (the lower
// SSID on a tie), for every surveyed cell that heard one, in floor, x, y order.
std::vector<SurveyCellMean> strongest_survey_cells(const Network& network, Protocol protocol);
// The same for one cell; none when no reading there heard an access point of the protocol.
std::optional<SurveyCellMean> strongest_survey_cell(const Network& network, Protocol protocol, const Cell& cell);
