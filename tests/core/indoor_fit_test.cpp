// Fitting the indoor model to a survey: the figures a building really has come back from noisy
// readings of it; an access point heard in one cell is pulled towards the rest by exactly the
// weight of three cell means; a figure the survey cannot tell is kept; the held-out split halves
// each floor, drawn the same way for a seed; and on a realistic survey the held-out error of the
// fit beats the published figures', both scored from outside through the model itself.
#include "core/indoor_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/link_model.h"
#include "core/radio_model_editing.h"
#include "core/survey_comparison.h"
#include "tests/core/network_builders.h"
#include "tests/core/survey_builders.h"

namespace {

Network indoor_network(std::vector<AccessPoint> aps, std::vector<Wall> walls = {}) {
  for (size_t i = 0; i < aps.size(); ++i) aps[i].ssid = static_cast<int32_t>(i);
  Network network;
  if (!replace_network(network, std::move(aps), {}, std::move(walls), RadioModel::kIndoor)) std::abort();
  return network;
}

Network with_survey(Network network, std::vector<SurveyReading> survey) {
  if (!replace_survey(network, std::move(survey))) std::abort();
  return network;
}

std::vector<FitPoint> points_of(const Network& network, IndoorBand band = IndoorBand::k24GHz) {
  return fit_points(network, survey_cell_means(network.survey()), band);
}

// Four access points of g and four of a over four floors, behind two walls.
Network office() {
  return indoor_network({make_ap(3, 4, 0, 100), make_ap(12, 11, 1, 50), make_ap(6, 13, 2, 30), make_ap(14, 3, 3, 80),
                         make_ap(9, 8, 1, 40, 'a'), make_ap(3, 13, 0, 100, 'a'), make_ap(13, 13, 3, 60, 'a'),
                         make_ap(4, 4, 2, 60, 'a')},
                        {wall_of(WallMaterial::kConcrete, 1, 8, 0, 8, 10), wall_of(WallMaterial::kBrick, 0, 0, 9, 12, 9)});
}

// The offsets' pull biases each offset a little towards the rest, and the distance coefficient
// with them: the readings' noise is kept small enough that what is left is the fit's own.
TEST(IndoorFitTest, RecoversTheFiguresTheReadingsWereMadeWith) {
  TrueBuilding building;
  building.figures_24 = {27.0f, 19.0f, 8.0f};
  building.figures_5 = {33.0f, 21.0f, 6.0f};
  building.offsets_db = {2.5, -3.0, 1.0, 0.0, -1.5, 2.0, -0.5, 0.0};
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Network network = office();
    // 40 cells over the four floors, each access point read 4 times in each, 1 dB of noise.
    const Network surveyed =
        with_survey(network, survey_of(network, building, cells_drawn(40, 0, 3, seed), 4, 1.0, seed));
    for (const IndoorBand band : {IndoorBand::k24GHz, IndoorBand::k5GHz}) {
      SCOPED_TRACE(std::string(band_name(band)));
      const std::vector<FitPoint> points = points_of(surveyed, band);
      ASSERT_EQ(points.size(), 160u);
      const BandFit fit = fit_band(points, band, true);
      const BandFigures& truth = band == IndoorBand::k5GHz ? building.figures_5 : building.figures_24;
      const BandFigures& got = fit.calibration.figures;
      EXPECT_NEAR(got.distance_coefficient, truth.distance_coefficient, 0.5);
      EXPECT_NEAR(got.first_floor_db, truth.first_floor_db, 1.0);
      EXPECT_NEAR(got.further_floor_db, truth.further_floor_db, 1.0);
      EXPECT_FALSE(fit.kept.distance_coefficient || fit.kept.first_floor || fit.kept.further_floor);
      ASSERT_EQ(fit.calibration.offsets.size(), 4u);
      for (const ApOffset& offset : fit.calibration.offsets) {
        EXPECT_NEAR(offset.db, building.offsets_db[static_cast<size_t>(offset.ssid)], 1.0) << "AP " << offset.ssid;
      }
    }
  }
}

// Offsets alone, from readings made exactly with the published figures: each offset solves
// n (o - r) + 3 (o - c) = 0 and the common offset is their mean, which this solves by hand.
TEST(IndoorFitTest, ALoneAccessPointIsPulledTowardsTheCommonOffsetAsThreeCellMeans) {
  Network network = indoor_network({make_ap(2, 2, 1, 100), make_ap(14, 2, 1, 100), make_ap(2, 14, 1, 100),
                                    make_ap(14, 14, 1, 100), make_ap(8, 8, 1, 100)});
  const TrueBuilding published;
  std::vector<SurveyReading> survey;
  const std::vector<Cell> cells = cells_drawn(30, 1, 1, 7);
  for (const SurveyReading& reading : survey_of(network, published, cells, 1, 0.0, 7)) {
    if (reading.ap != 4) survey.push_back(reading);
  }
  // Access point 4 is heard in one cell only, 20 dB above what the figures give there.
  const Cell lone{5, 6, 1};
  const AccessPoint& ap4 = network.access_points()[4];
  survey.push_back({1, 22.5f, 27.5f, 4, static_cast<float>(true_signal_dbm(published, ap4, lone) + 20.0)});
  network = with_survey(std::move(network), survey);

  const BandFit fit = fit_band(points_of(network), IndoorBand::k24GHz, false);
  const std::vector<double> n = {30, 30, 30, 30, 1};
  const std::vector<double> r = {0, 0, 0, 0, 20};
  double numerator = 0.0;
  double pulls = 0.0;
  for (size_t k = 0; k < n.size(); ++k) {
    numerator += n[k] * r[k] / (n[k] + 3.0);
    pulls += 3.0 / (n[k] + 3.0);
  }
  const double common = numerator / (static_cast<double>(n.size()) - pulls);
  EXPECT_NEAR(fit.calibration.common_offset_db, common, 1e-4);
  ASSERT_EQ(fit.calibration.offsets.size(), 5u);
  for (size_t k = 0; k < n.size(); ++k) {
    EXPECT_NEAR(fit.calibration.offsets[k].db, (n[k] * r[k] + 3.0 * common) / (n[k] + 3.0), 1e-4) << "AP " << k;
  }
  EXPECT_LT(fit.calibration.offsets[4].db, 7.0) << "far from the 20 dB its one cell says";
  EXPECT_EQ(fit.calibration.figures, default_band_figures(IndoorBand::k24GHz)) << "only the offsets fitted";
}

TEST(IndoorFitTest, AFigureTheSurveyCannotTellKeepsItsPublishedValue) {
  TrueBuilding building;
  building.figures_24 = {26.0f, 19.0f, 8.0f};
  struct Case {
    const char* what;
    int32_t first_floor;
    int32_t last_floor;
    KeptFigures kept;
  };
  // The access point stands on floor 1: floor 1 alone crosses none, floors 1 and 2 one at most.
  const Case cases[] = {
      {"one floor", 1, 1, {false, true, true}},
      {"two floors", 1, 2, {false, false, true}},
      {"three floors", 0, 3, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Network network = indoor_network({make_ap(8, 8, 1, 100)});
    const Network surveyed =
        with_survey(network, survey_of(network, building, cells_drawn(40, c.first_floor, c.last_floor, 3), 1, 0.0, 3));
    const BandFit fit = fit_band(points_of(surveyed), IndoorBand::k24GHz, true);
    EXPECT_EQ(fit.kept.first_floor, c.kept.first_floor);
    EXPECT_EQ(fit.kept.further_floor, c.kept.further_floor);
    EXPECT_FALSE(fit.kept.distance_coefficient);
    EXPECT_NEAR(fit.calibration.figures.distance_coefficient, 26.0, 1e-3) << "exact readings";
    EXPECT_FLOAT_EQ(fit.calibration.figures.first_floor_db, c.kept.first_floor ? 15.0f : 19.0f);
    EXPECT_FLOAT_EQ(fit.calibration.figures.further_floor_db, c.kept.further_floor ? 4.0f : 8.0f);
  }
}

TEST(IndoorFitTest, TheSplitHalvesEachFloorTheSameWayForASeed) {
  std::vector<Cell> cells = cells_drawn(25, 0, 0, 1);
  const std::vector<Cell> upper = cells_drawn(8, 3, 3, 2);
  cells.insert(cells.end(), upper.begin(), upper.end());
  RandomDraws first(42);
  RandomDraws again(42);
  RandomDraws other(43);
  const CellSplit split = split_cells_by_floor(cells, first);
  const CellSplit repeated = split_cells_by_floor(cells, again);
  const CellSplit another = split_cells_by_floor(cells, other);
  EXPECT_EQ(split.fit, repeated.fit);
  EXPECT_EQ(split.held_out, repeated.held_out);
  EXPECT_NE(split.fit, another.fit);
  const auto on = [](const std::vector<Cell>& list, int32_t floor) {
    return std::count_if(list.begin(), list.end(), [&](const Cell& c) { return c.floor == floor; });
  };
  EXPECT_EQ(on(split.fit, 0), 13);  // the larger half of 25 fits
  EXPECT_EQ(on(split.held_out, 0), 12);
  EXPECT_EQ(on(split.fit, 3), 4);
  EXPECT_EQ(on(split.held_out, 3), 4);
  std::set<std::tuple<int32_t, int32_t, int32_t>> all;
  for (const std::vector<Cell>* half : {&split.fit, &split.held_out}) {
    for (const Cell& c : *half) EXPECT_TRUE(all.insert({c.floor, c.x, c.y}).second) << "in one half only";
  }
  EXPECT_EQ(all.size(), cells.size());
}

TEST(IndoorFitTest, ABandWithFewerThanFiveCellsKeepsItsFigures) {
  Network network = office();
  const TrueBuilding building;
  // Four cells of everything: no band has five.
  // Drawn before the network is handed on: an argument's order of evaluation is the compiler's.
  std::vector<SurveyReading> survey = survey_of(network, building, cells_drawn(4, 0, 2, 9), 2, 1.0, 9);
  network = with_survey(std::move(network), std::move(survey));
  const SurveyCalibration result = calibrate_to_survey(network, 1);
  EXPECT_TRUE(result.calibration.empty());
  ASSERT_EQ(result.bands.size(), 2u);
  for (const BandReport& band : result.bands) {
    EXPECT_FALSE(band.fitted);
    EXPECT_EQ(band.cells, 4);
  }
  EXPECT_EQ(band_report_line(result.bands[0], result.calibration),
            "2.4 GHz keeps its published figures: 4 surveyed cells, fewer than 5");
}

// Several access points on three floors behind walls, each heard through 5 dB of noise a reading
// in hundreds of cells, the building's figures far from the published ones. The held-out error is
// scored here from outside: the fit on the split's half, then the other half's means against the
// model's own signal with that calibration.
TEST(IndoorFitTest, OnARealisticSurveyTheFitBeatsThePublishedFiguresOnCellsItDidNotSee) {
  TrueBuilding building;
  building.figures_24 = {26.5f, 21.0f, 9.0f};
  building.offsets_db = {3.0, -4.0, 1.5, 0.0, -2.0, 5.0};
  Network network = indoor_network({make_ap(3, 3, 0, 100), make_ap(13, 12, 0, 50), make_ap(8, 6, 1, 80),
                                    make_ap(4, 14, 1, 100), make_ap(14, 4, 2, 60), make_ap(9, 10, 2, 100)},
                                   {wall_of(WallMaterial::kConcrete, 0, 8, 0, 8, 16),
                                    wall_of(WallMaterial::kBrick, 1, 0, 8, 16, 8),
                                    wall_of(WallMaterial::kDrywall, 2, 5, 0, 5, 12)});
  std::vector<SurveyReading> survey = survey_of(network, building, cells_drawn(300, 0, 2, 17), 3, 5.0, 17);
  network = with_survey(std::move(network), std::move(survey));

  const SurveyCalibration result = calibrate_to_survey(network, 2024);
  ASSERT_EQ(result.bands.size(), 1u);
  ASSERT_TRUE(result.bands[0].fitted);
  EXPECT_EQ(result.bands[0].cells, 300);
  const BandCalibration& fitted = *result.calibration.band(IndoorBand::k24GHz);
  ASSERT_TRUE(fitted.held_out_rms_db && fitted.defaults_rms_db);

  // The same split, drawn again, and the two fits on its half scored by the model itself.
  const std::vector<FitPoint> points = points_of(network);
  std::vector<Cell> cells;
  for (const FitPoint& p : points) {
    if (cells.empty() || cells.back() != p.cell) cells.push_back(p.cell);
  }
  RandomDraws draws(2024);
  const CellSplit split = split_cells_by_floor(cells, draws);
  std::vector<FitPoint> fit_half;
  std::vector<SurveyCellMean> held_means;
  for (const FitPoint& p : points) {
    if (std::find(split.fit.begin(), split.fit.end(), p.cell) != split.fit.end()) {
      fit_half.push_back(p);
    } else {
      held_means.push_back({p.cell, p.ap, 3, p.mean_dbm});
    }
  }
  const auto outside_rms = [&](const BandCalibration& band) {
    Network scored = network;
    IndoorCalibration calibration;
    calibration.bands[0] = band;
    EXPECT_TRUE(set_indoor_calibration(scored, calibration));
    double squares = 0.0;
    for (const SurveyCellMean& mean : held_means) {
      const AccessPoint& ap = scored.access_points()[static_cast<size_t>(mean.ap)];
      const WifiCard probe = make_card(mean.cell.x, mean.cell.y, mean.cell.floor);
      const double error = mean.mean_dbm - *link_signal(ap, probe, scored.environment()).rssi_dbm;
      squares += error * error;
    }
    return std::sqrt(squares / static_cast<double>(held_means.size()));
  };
  const double held_out = outside_rms(fit_band(fit_half, IndoorBand::k24GHz, true).calibration);
  const double defaults = outside_rms(fit_band(fit_half, IndoorBand::k24GHz, false).calibration);
  EXPECT_NEAR(*fitted.held_out_rms_db, held_out, 1e-3);
  EXPECT_NEAR(*fitted.defaults_rms_db, defaults, 1e-3);
  // Three readings of 5 dB noise a cell mean leave 2.9 dB the fit cannot remove; the published
  // figures miss by far more on this building.
  EXPECT_LT(held_out, 3.3);
  EXPECT_GT(defaults, held_out + 2.0);
  RecordProperty("held_out_rms_db", std::to_string(held_out));
  RecordProperty("defaults_rms_db", std::to_string(defaults));
}

}  // namespace
