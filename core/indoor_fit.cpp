// The fit: the normal equations of the cell means and the offsets' pull, solved by a Cholesky
// factorisation of their small dense matrix (the figures and one offset per heard access point).
// A figure the survey cannot tell apart from the rest (no reading across floors, say) makes the
// matrix singular; it is then kept at its published value and the rest fitted again. Scores go
// through the indoor model itself, so they are the errors a calibration gives everywhere else.
#include "core/indoor_fit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "core/link_model.h"
#include "core/text_format.h"

namespace {

// The unknowns in order: the three figures, the common offset, then the offsets.
enum Figure : size_t { kN = 0, kFirstFloor = 1, kFurtherFloor = 2, kCommonOffset = 3, kFirstOffset = 4 };
constexpr size_t kFigures = 3;

// A pivot this small against its diagonal means the unknowns cannot be told apart.
constexpr double kSingularPivot = 1e-9;

using Matrix = std::vector<std::vector<double>>;

// Solves M x = v in place for a symmetric M; false when M is not safely positive definite.
bool cholesky_solve(Matrix m, std::vector<double>& v) {
  const size_t n = v.size();
  for (size_t j = 0; j < n; ++j) {
    const double diagonal = m[j][j];
    double d = diagonal;
    for (size_t k = 0; k < j; ++k) d -= m[j][k] * m[j][k];
    if (!(d > kSingularPivot * std::max(1.0, std::fabs(diagonal)))) return false;
    m[j][j] = std::sqrt(d);
    for (size_t i = j + 1; i < n; ++i) {
      double s = m[i][j];
      for (size_t k = 0; k < j; ++k) s -= m[i][k] * m[j][k];
      m[i][j] = s / m[j][j];
    }
  }
  for (size_t i = 0; i < n; ++i) {  // L y = v
    double s = v[i];
    for (size_t k = 0; k < i; ++k) s -= m[i][k] * v[k];
    v[i] = s / m[i][i];
  }
  for (size_t i = n; i-- > 0;) {  // L^T x = y
    double s = v[i];
    for (size_t k = i + 1; k < n; ++k) s -= m[k][i] * v[k];
    v[i] = s / m[i][i];
  }
  return std::all_of(v.begin(), v.end(), [](double x) { return std::isfinite(x); });
}

// What each figure multiplies in a point's signal: signal = known - N x - L1 a1 - L2 a2 + offset.
std::array<double, kFigures> figure_coefficients(const IndoorLinkTerms& terms) {
  const double first = terms.floors >= 1 ? 1.0 : 0.0;
  const double further = terms.floors >= 1 ? static_cast<double>(terms.floors - 1) : 0.0;
  return {-terms.log10_distance, -first, -further};
}

std::array<double, kFigures> figure_values(const BandFigures& f) {
  return {f.distance_coefficient, f.first_floor_db, f.further_floor_db};
}

// The fit with the figures marked free fitted and the others at `published`; none when singular.
std::optional<BandCalibration> solve(std::span<const FitPoint> points, const std::vector<int32_t>& aps,
                                     const std::array<bool, kFigures>& free, const BandFigures& published) {
  // Each unknown's column, or none for a figure held fixed.
  std::array<std::optional<size_t>, kFirstOffset> column{};
  size_t columns = 0;
  for (size_t f = 0; f < kFigures; ++f) {
    if (free[f]) column[f] = columns++;
  }
  column[kCommonOffset] = columns++;
  const size_t first_offset = columns;
  columns += aps.size();
  const auto offset_column = [&](int32_t ap) {
    return first_offset + static_cast<size_t>(std::lower_bound(aps.begin(), aps.end(), ap) - aps.begin());
  };

  Matrix m(columns, std::vector<double>(columns, 0.0));
  std::vector<double> v(columns, 0.0);
  const auto add_row = [&](const std::vector<std::pair<size_t, double>>& row, double target, double weight) {
    for (const auto& [i, a] : row) {
      v[i] += weight * a * target;
      for (const auto& [j, b] : row) m[i][j] += weight * a * b;
    }
  };
  const std::array<double, kFigures> fixed = figure_values(published);
  for (const FitPoint& point : points) {
    const std::array<double, kFigures> a = figure_coefficients(point.terms);
    double target = point.mean_dbm - point.terms.known_dbm;
    std::vector<std::pair<size_t, double>> row;
    for (size_t f = 0; f < kFigures; ++f) {
      if (column[f]) {
        row.emplace_back(*column[f], a[f]);
      } else {
        target -= a[f] * fixed[f];
      }
    }
    row.emplace_back(offset_column(point.ap), 1.0);
    add_row(row, target, 1.0);
  }
  for (const int32_t ap : aps) add_row({{offset_column(ap), 1.0}, {*column[kCommonOffset], -1.0}}, 0.0, kOffsetPullCellMeans);

  if (!cholesky_solve(std::move(m), v)) return std::nullopt;
  BandCalibration fitted;
  std::array<double, kFigures> values = fixed;
  for (size_t f = 0; f < kFigures; ++f) {
    if (column[f]) values[f] = v[*column[f]];
  }
  fitted.figures = {static_cast<float>(values[kN]), static_cast<float>(values[kFirstFloor]),
                    static_cast<float>(values[kFurtherFloor])};
  fitted.common_offset_db = static_cast<float>(v[*column[kCommonOffset]]);
  for (const int32_t ap : aps) fitted.offsets.push_back({ap, static_cast<float>(v[offset_column(ap)])});
  // A float that overflowed is no figure to compute with.
  const auto finite = [](float x) { return std::isfinite(x); };
  const BandFigures& f = fitted.figures;
  if (!finite(f.distance_coefficient) || !finite(f.first_floor_db) || !finite(f.further_floor_db) ||
      !finite(fitted.common_offset_db) ||
      !std::all_of(fitted.offsets.begin(), fitted.offsets.end(), [&](const ApOffset& o) { return finite(o.db); })) {
    return std::nullopt;
  }
  return fitted;
}

std::string one_decimal(double value) { return format_text("%.1f", value); }

}  // namespace

std::vector<FitPoint> fit_points(const Network& network, const std::vector<SurveyCellMean>& means, IndoorBand band) {
  std::vector<FitPoint> points;
  const std::vector<AccessPoint>& aps = network.access_points();
  for (const SurveyCellMean& mean : means) {
    if (mean.ap < 0 || static_cast<size_t>(mean.ap) >= aps.size()) continue;
    const AccessPoint& ap = aps[static_cast<size_t>(mean.ap)];
    WifiCard probe;
    probe.cell = mean.cell;
    probe.protocol = ap.protocol;
    FitPoint point;
    point.walls_db = network.environment().walls.loss_db(ap.cell, mean.cell);
    const std::optional<IndoorLinkTerms> terms = indoor_link_terms(ap, probe, point.walls_db);
    if (!terms || terms->band != band) continue;
    point.cell = mean.cell;
    point.ap = mean.ap;
    point.mean_dbm = mean.mean_dbm;
    point.terms = *terms;
    points.push_back(point);
  }
  return points;
}

BandFit fit_band(std::span<const FitPoint> points, IndoorBand band, bool figures_free) {
  std::vector<int32_t> aps;
  for (const FitPoint& point : points) aps.push_back(point.ap);
  std::sort(aps.begin(), aps.end());
  aps.erase(std::unique(aps.begin(), aps.end()), aps.end());
  const BandFigures published = default_band_figures(band);

  // The figures given up one by one, the further floors' loss first: it needs readings two floors
  // away, the first floor's loss readings one floor away, N only readings at two distances.
  std::array<bool, kFigures> free{figures_free, figures_free, figures_free};
  for (const size_t give_up : {size_t{kFurtherFloor}, size_t{kFirstFloor}, size_t{kN}, kFigures}) {
    if (std::optional<BandCalibration> fitted = solve(points, aps, free, published)) {
      BandFit fit;
      fit.calibration = std::move(*fitted);
      fit.kept = {figures_free && !free[kN], figures_free && !free[kFirstFloor], figures_free && !free[kFurtherFloor]};
      return fit;
    }
    if (give_up < kFigures) free[give_up] = false;
  }
  // Not reached for points of access points with a signal: the offsets alone always solve. Kept
  // for a caller that hands in none.
  BandFit fit;
  fit.calibration.figures = published;
  fit.kept = {figures_free, figures_free, figures_free};
  return fit;
}

std::optional<double> rms_error_db(const Network& network, std::span<const FitPoint> points,
                                   const IndoorCalibration& calibration) {
  if (points.empty()) return std::nullopt;
  double sum = 0.0;
  for (const FitPoint& point : points) {
    const AccessPoint& ap = network.access_points()[static_cast<size_t>(point.ap)];
    WifiCard probe;
    probe.cell = point.cell;
    probe.protocol = ap.protocol;
    const double predicted = indoor_link(ap, probe, point.walls_db, calibration).rssi_dbm.value_or(0.0);
    const double error = point.mean_dbm - predicted;
    sum += error * error;
  }
  return std::sqrt(sum / static_cast<double>(points.size()));
}

CellSplit split_cells_by_floor(std::vector<Cell> cells, RandomDraws& draws) {
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return std::tie(a.floor, a.x, a.y) < std::tie(b.floor, b.x, b.y);
  });
  CellSplit split;
  for (auto begin = cells.begin(); begin != cells.end();) {
    const auto end = std::find_if(begin, cells.end(), [&](const Cell& c) { return c.floor != begin->floor; });
    // Fisher and Yates, from the last cell down.
    for (auto n = static_cast<size_t>(end - begin); n > 1; --n) {
      const auto pick = static_cast<size_t>(draws.next()) % n;
      std::swap(begin[static_cast<std::ptrdiff_t>(pick)], begin[static_cast<std::ptrdiff_t>(n - 1)]);
    }
    const auto half = begin + (end - begin + 1) / 2;
    split.fit.insert(split.fit.end(), begin, half);
    split.held_out.insert(split.held_out.end(), half, end);
    begin = end;
  }
  return split;
}

SurveyCalibration calibrate_to_survey(const Network& network, unsigned split_seed) {
  SurveyCalibration result;
  const std::vector<SurveyCellMean> means = survey_cell_means(network.survey());
  RandomDraws draws(split_seed);
  for (size_t b = 0; b < kIndoorBands; ++b) {
    const auto band = static_cast<IndoorBand>(b);
    const std::vector<FitPoint> points = fit_points(network, means, band);
    if (points.empty()) continue;
    std::vector<Cell> cells;
    for (const FitPoint& point : points) {
      if (cells.empty() || cells.back() != point.cell) cells.push_back(point.cell);  // the means come cell by cell
    }
    BandReport report;
    report.band = band;
    report.cells = static_cast<int32_t>(cells.size());
    if (report.cells < kLeastCellsToFit) {
      result.bands.push_back(report);
      continue;
    }

    std::optional<double> held_out;
    std::optional<double> defaults;
    const CellSplit split = split_cells_by_floor(cells, draws);
    if (static_cast<int32_t>(split.fit.size()) >= kLeastCellsToFit && !split.held_out.empty()) {
      const auto key = [](const Cell& c) { return std::make_tuple(c.floor, c.x, c.y); };
      std::set<std::tuple<int32_t, int32_t, int32_t>> fit_cells;
      for (const Cell& cell : split.fit) fit_cells.insert(key(cell));
      std::vector<FitPoint> fit_half;
      std::vector<FitPoint> held_half;
      for (const FitPoint& point : points) (fit_cells.count(key(point.cell)) ? fit_half : held_half).push_back(point);
      IndoorCalibration scored;
      scored.bands[b] = fit_band(fit_half, band, true).calibration;
      held_out = rms_error_db(network, held_half, scored);
      scored.bands[b] = fit_band(fit_half, band, false).calibration;
      defaults = rms_error_db(network, held_half, scored);
    }

    BandFit fit = fit_band(points, band, true);
    fit.calibration.cells = report.cells;
    if (held_out && defaults) {
      fit.calibration.held_out_rms_db = static_cast<float>(*held_out);
      fit.calibration.defaults_rms_db = static_cast<float>(*defaults);
    }
    report.fitted = true;
    report.kept = fit.kept;
    result.calibration.bands[b] = std::move(fit.calibration);
    result.bands.push_back(report);
  }
  return result;
}

std::string band_report_line(const BandReport& report, const IndoorCalibration& calibration) {
  const std::string band(band_name(report.band));
  const BandCalibration* fitted = calibration.band(report.band);
  if (!report.fitted || fitted == nullptr) {
    return format_text("%s keeps its published figures: %d surveyed %s, fewer than %d", band.c_str(), report.cells,
                       report.cells == 1 ? "cell" : "cells", kLeastCellsToFit);
  }
  const BandFigures& f = fitted->figures;
  std::string line = format_text("Calibrated %s from %d cells: N %s", band.c_str(), report.cells,
                                 one_decimal(f.distance_coefficient).c_str());
  if (report.kept.distance_coefficient) line += " (kept: the survey cannot tell it)";
  line += ", floors " + one_decimal(f.first_floor_db) + " + " + one_decimal(f.further_floor_db) + " dB";
  if (report.kept.first_floor) {
    line += " (kept: the survey cannot tell them)";
  } else if (report.kept.further_floor) {
    line += " (the further floors' loss kept: the survey cannot tell it)";
  }
  if (fitted->held_out_rms_db && fitted->defaults_rms_db) {
    line += "; held-out RMS " + one_decimal(*fitted->held_out_rms_db) + " dB (defaults " +
            one_decimal(*fitted->defaults_rms_db) + " dB)";
  } else {
    line += "; too few cells to hold half out";
  }
  return line;
}
