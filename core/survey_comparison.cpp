// Residuals, their summary and the strongest access point per surveyed cell. Predictions come from
// link_signal, the one signal every other part of the program shows.
#include "core/survey_comparison.h"

#include <algorithm>
#include <cmath>

#include "core/link_model.h"
#include "core/text_format.h"

namespace {

bool better(const SurveyCellMean& candidate, const SurveyCellMean& best) {
  return candidate.mean_dbm > best.mean_dbm;  // the means come in SSID order: a tie keeps the lower
}

// The range is tested before the list is indexed, so a reading whose SSID is not in the plan
// belongs to no protocol.
bool of_protocol(const Network& network, int32_t ap, Protocol protocol) {
  const std::vector<AccessPoint>& aps = network.access_points();
  return ap >= 0 && static_cast<size_t>(ap) < aps.size() && aps[static_cast<size_t>(ap)].protocol == protocol;
}

}  // namespace

// A measured mean of -65 dBm against a predicted -70 gives +5 dB: the building lets more through
// than the model says.
std::optional<double> SurveyResidual::error_db() const {
  if (!predicted_dbm) return std::nullopt;
  return mean.mean_dbm - *predicted_dbm;
}

std::vector<SurveyResidual> survey_residuals(const Network& network) {
  std::vector<SurveyResidual> residuals;
  const std::vector<AccessPoint>& aps = network.access_points();
  for (const SurveyCellMean& mean : survey_cell_means(network.survey())) {
    SurveyResidual residual{mean, std::nullopt};
    // A mean whose SSID is outside the list keeps its place in the result without a prediction, so
    // residuals and cell means stay one to one.
    if (mean.ap >= 0 && static_cast<size_t>(mean.ap) < aps.size()) {
      const AccessPoint& ap = aps[static_cast<size_t>(mean.ap)];
      WifiCard probe;
      probe.cell = mean.cell;
      // The probe takes the access point's own protocol, so the prediction is for a card that
      // could use it.
      probe.protocol = ap.protocol;
      residual.predicted_dbm = link_signal(ap, probe, network.environment()).rssi_dbm;
    }
    residuals.push_back(residual);
  }
  return residuals;
}

// Errors of +3, -4 and +1 dB give an RMS of sqrt(26 / 3), about 2.9, a bias of 0 and a median size
// of 3: the bias lets opposite errors cancel, the other two do not.
std::optional<ResidualSummary> summarize_residuals(const std::vector<SurveyResidual>& residuals) {
  std::vector<double> sizes;
  double squares = 0.0;
  double sum = 0.0;
  for (const SurveyResidual& residual : residuals) {
    const std::optional<double> error = residual.error_db();
    if (!error) continue;
    sizes.push_back(std::fabs(*error));
    squares += *error * *error;
    sum += *error;
  }
  // Past this point there is at least one size, which the divisions and the median's indexing rely
  // on.
  if (sizes.empty()) return std::nullopt;
  ResidualSummary summary;
  summary.cell_means = sizes.size();
  const auto n = static_cast<double>(sizes.size());
  summary.rms_db = std::sqrt(squares / n);
  summary.bias_db = sum / n;
  std::sort(sizes.begin(), sizes.end());
  const size_t middle = sizes.size() / 2;
  // An even count has no middle element, so the two around the centre are averaged: sizes 1, 2, 4,
  // 9 give 3.
  summary.median_db = sizes.size() % 2 == 1 ? sizes[middle] : (sizes[middle - 1] + sizes[middle]) / 2.0;
  return summary;
}

std::string residual_summary_line(const ResidualSummary& summary) {
  // "+0.0" rather than "-0.0" for a bias that rounds to nothing.
  const double bias = std::fabs(summary.bias_db) < 0.05 ? 0.0 : summary.bias_db;
  return format_text("Survey: %zu cell %s, RMS error %.1f dB, median %.1f dB, bias %+.1f dB", summary.cell_means,
                     summary.cell_means == 1 ? "mean" : "means", summary.rms_db, summary.median_db, bias);
}

std::vector<SurveyCellMean> strongest_survey_cells(const Network& network, Protocol protocol) {
  std::vector<SurveyCellMean> strongest;
  for (const SurveyCellMean& mean : survey_cell_means(network.survey())) {
    if (!of_protocol(network, mean.ap, protocol)) continue;
    // The means are ordered by floor, x and y before SSID, so those of one cell are adjacent and
    // comparing with the last entry is enough. Another order would give a cell several entries.
    if (!strongest.empty() && strongest.back().cell == mean.cell) {
      if (better(mean, strongest.back())) strongest.back() = mean;
    } else {
      strongest.push_back(mean);
    }
  }
  return strongest;
}

// Narrows the readings to the cell first and keeps their order, so each mean is summed exactly as
// in strongest_survey_cells and the two agree to the last bit.
std::optional<SurveyCellMean> strongest_survey_cell(const Network& network, Protocol protocol, const Cell& cell) {
  std::vector<SurveyReading> here;
  for (const SurveyReading& reading : network.survey()) {
    if (survey_cell(reading) == cell) here.push_back(reading);
  }
  const std::vector<SurveyCellMean> means = survey_cell_means(here);
  std::optional<SurveyCellMean> best;
  for (const SurveyCellMean& mean : means) {
    // Means arrive by rising SSID and only a strictly stronger one replaces `best`, so the lower
    // SSID keeps a tie.
    if (of_protocol(network, mean.ap, protocol) && (!best || better(mean, *best))) best = mean;
  }
  return best;
}
