// Survey readings in the plan: the cell a position falls in, cell means and residuals against a
// case worked by hand, the strongest access point of a cell, what a calibration changes in the
// links (every one of its band, through the tables too), and how readings and offsets follow the
// SSIDs when an access point goes, undone and redone exactly.
#include "core/survey.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/link_model.h"
#include "core/link_table.h"
#include "core/network_editing.h"
#include "core/network_journal.h"
#include "core/radio_model_editing.h"
#include "core/survey_comparison.h"
#include "core/text_format.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

Network indoor_network(std::vector<AccessPoint> aps) {
  for (size_t i = 0; i < aps.size(); ++i) aps[i].ssid = static_cast<int32_t>(i);
  Network network;
  if (!replace_network(network, std::move(aps), {}, {}, RadioModel::kIndoor)) std::abort();
  return network;
}

BandCalibration band_with(std::vector<ApOffset> offsets, float common, BandFigures figures = {30.0f, 15.0f, 4.0f}) {
  BandCalibration band;
  band.figures = figures;
  band.common_offset_db = common;
  band.offsets = std::move(offsets);
  band.cells = 10;
  return band;
}

TEST(SurveyTest, APositionFallsInTheCellThatHoldsIt) {
  const struct {
    double metres;
    std::optional<int32_t> cell;
  } cases[] = {{0.0, 1},  {4.999, 1},         {5.0, 2},          {12.5, 3},         {79.99, 16},
               {80.0, 16}, {80.01, std::nullopt}, {-0.01, std::nullopt}, {NAN, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(survey_cell_of(c.metres), c.cell) << c.metres;
}

// Access point 0 of g at (3,5,1), 100 mW: -49.737 dBm in cell (5,5,1), 10 m away (see the indoor
// model's worked values), and -19.737 on its own cell.
TEST(SurveyTest, CellMeansAndResidualsAsWorkedByHand) {
  Network network = indoor_network({make_ap(3, 5, 1, 100), make_ap(12, 12, 1, 0)});
  const std::vector<SurveyReading> readings = {
      {1, 22.0f, 21.0f, 0, -52.0f},  // cell (5,5,1)
      {1, 24.9f, 24.9f, 0, -55.0f},  // the same cell
      {1, 20.0f, 20.0f, 0, -49.0f},  // the same cell, its corner
      {1, 12.5f, 22.5f, 0, -25.0f},  // (3,5,1)
      {1, 22.0f, 21.0f, 1, -90.0f},  // (5,5,1), of an access point with no signal
      {0, 80.0f, 0.0f, 0, -80.0f},   // (16,1,0)
  };
  ASSERT_TRUE(replace_survey(network, readings));

  const std::vector<SurveyCellMean> means = survey_cell_means(network.survey());
  ASSERT_EQ(means.size(), 4u);
  // Floor, x, y, then SSID.
  EXPECT_EQ(means[0].cell, (Cell{16, 1, 0}));
  EXPECT_EQ(means[1].cell, (Cell{3, 5, 1}));
  EXPECT_EQ(means[2].cell, (Cell{5, 5, 1}));
  EXPECT_EQ(means[2].ap, 0);
  EXPECT_EQ(means[2].readings, 3);
  EXPECT_DOUBLE_EQ(means[2].mean_dbm, -52.0);
  EXPECT_EQ(means[3].ap, 1);

  const std::vector<SurveyResidual> residuals = survey_residuals(network);
  ASSERT_EQ(residuals.size(), 4u);
  EXPECT_NEAR(*residuals[1].predicted_dbm, -19.737, 1e-3);
  EXPECT_NEAR(*residuals[1].error_db(), -25.0 + 19.737, 1e-3);
  EXPECT_NEAR(*residuals[2].predicted_dbm, -49.737, 1e-3);
  EXPECT_NEAR(*residuals[2].error_db(), -2.263, 1e-3);
  EXPECT_FALSE(residuals[3].predicted_dbm) << "a power of 0 gives no signal";
  EXPECT_FALSE(residuals[3].error_db());
  // (16,1,0) from (3,5,1): d = 5 sqrt(169 + 16 + 0.25) = 68.06 m; -80 - (20 - 67.737 - 55.0 - 15 + 28).
  const double d = 5.0 * std::sqrt(169.0 + 16.0 + 0.25);
  const double far = 20.0 - 20.0 * std::log10(2437.0) - 30.0 * std::log10(d) - 15.0 + 28.0;
  EXPECT_NEAR(*residuals[0].predicted_dbm, far, 1e-5);  // the link model's distance is a float

  const std::optional<ResidualSummary> summary = summarize_residuals(residuals);
  ASSERT_TRUE(summary);
  const double errors[] = {-80.0 - far, -25.0 + 19.737, -2.263};
  double squares = 0.0;
  for (const double e : errors) squares += e * e;
  EXPECT_EQ(summary->cell_means, 3u);
  EXPECT_NEAR(summary->rms_db, std::sqrt(squares / 3.0), 1e-3);
  EXPECT_NEAR(summary->bias_db, (errors[0] + errors[1] + errors[2]) / 3.0, 1e-3);
  EXPECT_NEAR(summary->median_db, 5.263, 1e-3) << "the middle of the three sizes";
  EXPECT_EQ(residual_summary_line(*summary), "Survey: 3 cell means, RMS error " +
                                                 format_text("%.1f", summary->rms_db) + " dB, median 5.3 dB, bias " +
                                                 format_text("%+.1f", summary->bias_db) + " dB");
}

TEST(SurveyTest, ACellShowsTheAccessPointOfTheProtocolHeardStrongest) {
  Network network = indoor_network({make_ap(1, 1, 0, 100), make_ap(2, 2, 0, 100), make_ap(3, 3, 0, 100, 'a')});
  ASSERT_TRUE(replace_survey(network, {{0, 7, 7, 0, -60}, {0, 8, 8, -0 + 1, -58}, {0, 9, 9, 1, -66},
                                       {0, 7, 7, 2, -40}, {0, 30, 30, 0, -70}, {0, 31, 31, 1, -70}}));
  // Cell (2,2,0): AP 0 at -60, AP 1 at a mean of -62, AP 2 of protocol a at -40.
  const std::optional<SurveyCellMean> g = strongest_survey_cell(network, Protocol::kG, {2, 2, 0});
  ASSERT_TRUE(g);
  EXPECT_EQ(g->ap, 0);
  EXPECT_DOUBLE_EQ(g->mean_dbm, -60.0);
  EXPECT_EQ(strongest_survey_cell(network, Protocol::kA, {2, 2, 0})->ap, 2);
  EXPECT_FALSE(strongest_survey_cell(network, Protocol::kB, {2, 2, 0}));
  EXPECT_FALSE(strongest_survey_cell(network, Protocol::kG, {3, 3, 0}));
  const std::vector<SurveyCellMean> cells = strongest_survey_cells(network, Protocol::kG);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].ap, 0);
  EXPECT_EQ(cells[1].cell, (Cell{7, 7, 0}));
  EXPECT_EQ(cells[1].ap, 0) << "a tie goes to the lower SSID";
}

TEST(SurveyTest, AReadingAPlanCannotHoldIsRefusedNamingIt) {
  Network network = indoor_network({make_ap(1, 1, 0, 100)});
  const struct {
    SurveyReading reading;
    const char* error;
  } cases[] = {
      {{6, 1, 1, 0, -50}, "survey[1] is on floor 6, but floors are 0 to 5"},
      {{0, 81, 1, 0, -50}, "survey[1] stands outside the building (0 to 80 m)"},
      {{0, 1, -1, 0, -50}, "survey[1] stands outside the building (0 to 80 m)"},
      {{0, 1, 1, 1, -50}, "survey[1] names access point 1, but there are 1 access points"},
      {{0, 1, 1, 0, INFINITY}, "survey[1] has a signal that is not a finite number"},
  };
  for (const auto& c : cases) {
    const Status replaced = replace_survey(network, {{0, 1, 1, 0, -50}, c.reading});
    ASSERT_FALSE(replaced) << c.error;
    EXPECT_EQ(replaced.error().message, c.error);
    EXPECT_TRUE(network.survey().empty());
  }
}

// The published figures are whole numbers a float holds exactly: no calibration, every signal as
// the constants gave it, bit for bit; a fitted band moves its own access points' signals only.
TEST(SurveyTest, ACalibrationChangesTheLinksOfItsBandOnly) {
  const AccessPoint g = with_ssid(make_ap(3, 5, 1, 100), 0);
  const AccessPoint a = with_ssid(make_ap(3, 5, 1, 100, 'a'), 1);
  const AccessPoint newcomer = with_ssid(make_ap(3, 5, 1, 100), 7);
  const WifiCard near_g = make_card(5, 5, 2);
  const WifiCard near_a = make_card(5, 5, 2, 'a');
  const IndoorCalibration published;
  for (const auto& [ap, card] : {std::pair{g, near_g}, std::pair{a, near_a}}) {
    EXPECT_EQ(std::bit_cast<uint64_t>(*indoor_link(ap, card, 3.0, published).rssi_dbm),
              std::bit_cast<uint64_t>(*indoor_link(ap, card, 3.0).rssi_dbm));
  }
  IndoorCalibration calibration;
  calibration.bands[0] = band_with({{0, 2.5f}}, -1.0f, {27.0f, 20.0f, 9.0f});
  // d = 5 sqrt(4.25) m, one floor: 20 - 67.737 - 27 log10(d) - 20 - 3 + 28 + 2.5.
  const double d = 5.0 * std::sqrt(4.25);
  const double expected = 20.0 - 20.0 * std::log10(2437.0) - 27.0 * std::log10(d) - 20.0 - 3.0 + 28.0;
  EXPECT_NEAR(*indoor_link(g, near_g, 3.0, calibration).rssi_dbm, expected + 2.5, 1e-5);
  EXPECT_NEAR(*indoor_link(newcomer, near_g, 3.0, calibration).rssi_dbm, expected - 1.0, 1e-5)
      << "one it has no offset of takes the band's common offset";
  EXPECT_EQ(*indoor_link(a, near_a, 3.0, calibration).rssi_dbm, *indoor_link(a, near_a, 3.0).rssi_dbm);
}

// The tables every association and report reads are built from the model: they follow a
// calibration, so a card's stored offer is what link_capacity gives through it.
TEST(SurveyTest, TheTablesAndTheOffersFollowTheCalibration) {
  Network network = indoor_network({make_ap(3, 5, 1, 100), make_ap(12, 12, 1, 100)});
  console_lines_of([&] {
    for (int x = 1; x <= 16; x += 3) add_card(network, make_card(x, 16 - x, 1));
  });
  IndoorCalibration calibration;
  calibration.bands[0] = band_with({{0, -25.0f}, {1, 10.0f}}, 0.0f);
  const uint64_t radio = network.radio_revision();
  console_lines_of([&] { ASSERT_TRUE(set_indoor_calibration(network, calibration)); });
  EXPECT_NE(network.radio_revision(), radio);
  EXPECT_EQ(network.calibration(), calibration);
  for (const WifiCard& card : network.cards()) {
    for (const ApCandidate& candidate : card.candidates) {
      const AccessPoint& ap = network.access_points()[static_cast<size_t>(candidate.ssid)];
      EXPECT_EQ(network.link_tables()[static_cast<size_t>(candidate.ssid)].capacity(ap, card),
                link_capacity(ap, card, network.environment()));
    }
    // 25 dB down, AP 0 loses every card to AP 1.
    EXPECT_EQ(card.connected_ap, 1);
  }
}

TEST(SurveyTest, ReadingsAndOffsetsFollowTheSsidsWhenAnAccessPointGoes) {
  Network network = indoor_network({make_ap(1, 1, 0, 100), make_ap(5, 5, 0, 100), make_ap(9, 9, 0, 100, 'a'),
                                    make_ap(13, 13, 0, 100)});
  ASSERT_TRUE(replace_survey(network, {{0, 1, 1, 0, -40}, {0, 1, 1, 1, -50}, {0, 1, 1, 2, -60}, {0, 1, 1, 3, -70}}));
  IndoorCalibration calibration;
  calibration.bands[0] = band_with({{0, 1.0f}, {1, 2.0f}, {3, 4.0f}}, 0.5f);
  calibration.bands[1] = band_with({{2, 3.0f}}, 3.0f, {31.0f, 16.0f, 4.0f});
  console_lines_of([&] { ASSERT_TRUE(set_indoor_calibration(network, calibration)); });
  const std::vector<SurveyReading> survey_before = network.survey();

  NetworkJournal journal;
  {
    JournalRecording recording(network, journal);
    console_lines_of([&] { ASSERT_TRUE(remove_access_point(network, 1)); });
  }
  const std::vector<SurveyReading> expected = {{0, 1, 1, 0, -40}, {0, 1, 1, 1, -60}, {0, 1, 1, 2, -70}};
  EXPECT_EQ(network.survey(), expected);
  ASSERT_TRUE(network.calibration().band(IndoorBand::k24GHz));
  EXPECT_EQ(network.calibration().band(IndoorBand::k24GHz)->offsets, (std::vector<ApOffset>{{0, 1.0f}, {2, 4.0f}}));
  EXPECT_EQ(network.calibration().band(IndoorBand::k5GHz)->offsets, (std::vector<ApOffset>{{1, 3.0f}}));

  NetworkJournal redo = rewind(network, std::move(journal));
  EXPECT_EQ(network.survey(), survey_before);
  EXPECT_EQ(network.calibration(), calibration);
  rewind(network, std::move(redo));
  EXPECT_EQ(network.survey(), expected);
  EXPECT_EQ(network.access_points().size(), 3u);

  // The last access point's removal renumbers nothing, but its readings and offset still go.
  console_lines_of([&] { ASSERT_TRUE(remove_access_point(network, 2)); });
  EXPECT_EQ(network.survey(), (std::vector<SurveyReading>{{0, 1, 1, 0, -40}, {0, 1, 1, 1, -60}}));
  EXPECT_EQ(network.calibration().band(IndoorBand::k24GHz)->offsets, (std::vector<ApOffset>{{0, 1.0f}}));
}

TEST(SurveyTest, ClearingTheDevicesDropsTheReadingsAndOffsetsButKeepsTheFigures) {
  Network network = indoor_network({make_ap(1, 1, 0, 100)});
  ASSERT_TRUE(replace_survey(network, {{0, 1, 1, 0, -40}}));
  IndoorCalibration calibration;
  calibration.bands[0] = band_with({{0, 1.0f}}, 0.5f, {27.0f, 18.0f, 6.0f});
  console_lines_of([&] { ASSERT_TRUE(set_indoor_calibration(network, calibration)); });
  NetworkJournal journal;
  {
    JournalRecording recording(network, journal);
    clear_network(network);
  }
  EXPECT_TRUE(network.survey().empty());
  ASSERT_TRUE(network.calibration().band(IndoorBand::k24GHz));
  EXPECT_TRUE(network.calibration().band(IndoorBand::k24GHz)->offsets.empty());
  EXPECT_EQ(network.calibration().figures(IndoorBand::k24GHz), (BandFigures{27.0f, 18.0f, 6.0f}));
  rewind(network, std::move(journal));
  EXPECT_EQ(network.survey().size(), 1u);
  EXPECT_EQ(network.calibration(), calibration);
}

}  // namespace
