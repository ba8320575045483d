// The survey's commands as both front ends run them, in a scratch folder: loading a survey (its
// refusals, a file not read, a step that replaces the readings and keeps the calibration), the
// numbered residuals and their summary, and calibrating and resetting as steps undone and redone
// exactly, the connections rebuilt as a fresh network under the same figures makes them, and the
// session's own generator never moved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/radio_model_editing.h"
#include "core/survey_comparison.h"
#include "core/text_format.h"
#include "files/survey_csv.h"
#include "tests/commands/command_failure.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/core/survey_builders.h"
#include "tests/files/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Three access points of g and cards between them, in the indoor model.
Network office_network() {
  Network network;
  console_lines_of([&] {
    // The model is switched before any device is added, so the cards connect under it from the
    // start. The survey commands also refuse to work in another model.
    switch_radio_model(network, RadioModel::kIndoor);
    add_access_point(network, make_ap(3, 3, 0, 50));
    add_access_point(network, make_ap(13, 12, 1, 50));
    add_access_point(network, make_ap(8, 8, 2, 50));
    // The odd values of i from 1 to 15 give eight cards on the falling diagonal over floors 0 to
    // 2: i = 5 stands at column 5, row 11, floor 2.
    for (int i = 1; i <= 15; i += 2) add_card(network, make_card(i, 16 - i, i % 3));
  });
  return network;
}

// A survey of the office as a building with stronger walls than published would give it.
std::string office_survey_csv(const Network& network, int cells, uint32_t seed) {
  TrueBuilding building;
  building.figures_24 = {26.0f, 22.0f, 10.0f};
  building.offsets_db = {-4.0, 2.0, 0.0};
  // The columns stand in another order here than in the hand-written surveys below, which begin
  // with the floor. Both must load, so the header decides which column is which.
  std::string text = "ap,floor,x_m,y_m,rssi_dbm\n";
  for (const SurveyReading& r : survey_of(network, building, cells_drawn(cells, 0, 2, seed), 2, 3.0, seed)) {
    // Nine significant digits are enough to bring a float back exactly from its text, so the
    // readings loaded are the readings drawn.
    text += format_text("%d,%d,%.9g,%.9g,%.9g\n", r.ap, r.floor, static_cast<double>(r.x_m),
                        static_cast<double>(r.y_m), static_cast<double>(r.rssi_dbm));
  }
  return text;
}

class SurveyCommandsTest : public ScratchDirTest {
 protected:
  // The network with the survey loaded, as one step.
  void load(Session& session, int cells = 60, uint32_t seed = 4) {
    write_text("survey.csv", office_survey_csv(session.network, cells, seed));
    CommandOutcome outcome;
    EXPECT_TRUE(console_lines_of([&] { outcome = command_load_survey(session, "survey.csv"); }).empty());
    // A failed ASSERT leaves this helper but not the test that called it, so the status is added
    // to the message to show why the load went wrong.
    ASSERT_EQ(failure_of(outcome), kDone) << outcome.status;
  }
};

TEST_F(SurveyCommandsTest, LoadingTakesTheReadingsAsOneStepInPlaceOfTheEarlierOnes) {
  Session session(office_network());
  write_text("first.csv", "floor,x_m,y_m,ap,rssi_dbm\n0,1,1,0,-40\n");
  write_text("second.csv", "floor,x_m,y_m,ap,rssi_dbm\n1,2,2,1,-50\n2,3,3,1,-60\n");
  CommandOutcome outcome = command_load_survey(session, "first.csv");
  // One reading of one access point checks the singular words; the second file has two readings of
  // the same access point and so mixes plural and singular.
  EXPECT_EQ(outcome.status, "Survey: 1 reading of 1 access point from first.csv");
  outcome = command_load_survey(session, "second.csv");
  EXPECT_EQ(failure_of(outcome), kDone);
  EXPECT_FALSE(outcome.input_lines_refused);
  EXPECT_EQ(outcome.status, "Survey: 2 readings of 1 access point from second.csv");
  // The fields of a reading stand in the order floor, x, y, access point and strength. The reading
  // of the first file must be gone, not joined by the new ones.
  EXPECT_EQ(session.network.survey(), (std::vector<SurveyReading>{{1, 2, 2, 1, -50}, {2, 3, 3, 1, -60}}));
  EXPECT_EQ(session.history.undo_steps(), 2u);
  EXPECT_EQ(command_undo(session).status, "Undid: Load Survey");
  // The undo brings back the readings of the first file, so the step holds what it replaced and
  // does not merely empty the survey.
  EXPECT_EQ(session.network.survey(), (std::vector<SurveyReading>{{0, 1, 1, 0, -40}}));
}

TEST_F(SurveyCommandsTest, LinesRefusedAreNamedAndTheRestTaken) {
  Session session(office_network());
  write_text("walk.csv", "floor,x_m,y_m,ap,rssi_dbm\n1,10,10,0,-60\n1,10,10,31,-60\n1,90,10,0,-60\n1,12,12,2,-70\n");
  CommandOutcome outcome;
  EXPECT_TRUE(console_lines_of([&] { outcome = command_load_survey(session, "walk.csv"); }).empty());
  EXPECT_EQ(failure_of(outcome), kDone);
  EXPECT_TRUE(outcome.input_lines_refused);
  EXPECT_EQ(outcome.status,
            "walk.csv:3: ap 31 is not an access point of the plan\n"
            "walk.csv:4: x_m 90 is outside the building (0 to 80 m)\n"
            "Survey: 2 readings of 2 access points from walk.csv; 2 lines refused");
  EXPECT_EQ(session.network.survey().size(), 2u);
  // Refused lines do not stop the load from being a step, since the other readings did change the
  // network.
  EXPECT_EQ(session.history.undo_steps(), 1u);
}

TEST_F(SurveyCommandsTest, AFileNotReadChangesNothingAndIsNamed) {
  Session session(office_network());
  // The single reading names access point 9 and the office has 0 to 2, so the file is read but
  // nothing of it can be used.
  write_text("bad.csv", "floor,x_m,y_m,ap,rssi_dbm\n1,1,1,9,-40\n");
  write_text("headless.csv", "1,1,1,0,-40\n");
  block_file_name("folder.csv");
  const struct {
    const char* file;
    Lines console;
    const char* status;
    // True where the status says the same as the console line. For bad.csv the status also names
    // the refused line, which the console does not, so a front end that hides repeated statuses
    // would lose something.
    bool repeats;
  } cases[] = {
      {"gone.csv", {"Error opening file gone.csv"}, "Could not open file gone.csv", true},
      {"folder.csv", {"Error reading file folder.csv: it is a directory, not a regular file"},
       "Could not read file folder.csv: it is a directory, not a regular file", true},
      {"headless.csv",
       {"Error reading file headless.csv: its header has no column floor (it needs floor, x_m, y_m, ap and rssi_dbm)"},
       "Could not read file headless.csv: its header has no column floor (it needs floor, x_m, y_m, ap and rssi_dbm)",
       true},
      {"bad.csv", {"Error reading file bad.csv: no reading is left"},
       "bad.csv:2: ap 9 is not an access point of the plan\nCould not read file bad.csv: no reading is left", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Taken anew for each case although the session is shared, so a case that changed the network
    // is reported under its own name.
    const std::string before = describe_network(session.network);
    const size_t steps = session.history.undo_steps();
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = command_load_survey(session, c.file); }), c.console);
    EXPECT_EQ(failure_of(outcome), CommandFailure::kFileFailed);
    EXPECT_EQ(outcome.files_not_read, Lines{c.file});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.status_repeats_console, c.repeats);
    EXPECT_EQ(describe_network(session.network), before);
    EXPECT_EQ(session.history.undo_steps(), steps);
  }
}

TEST_F(SurveyCommandsTest, EverySurveyCommandNeedsTheIndoorModelAndTheOthersReadings) {
  Session session(office_network());
  write_text("survey.csv", "floor,x_m,y_m,ap,rssi_dbm\n0,1,1,0,-40\n");
  // No survey has been loaded yet, so both commands are refused for want of readings even though
  // the model is the right one.
  for (const auto& command : {command_save_residuals, command_calibrate}) {
    const CommandOutcome outcome = command(session);
    EXPECT_TRUE(outcome.values_refused());
    EXPECT_EQ(outcome.status, kNoSurvey);
  }
  console_lines_of([&] { command_radio_model(session, RadioModel::kBasic); });
  // Counted after the switch to the basic model, which is a step itself.
  const size_t steps = session.history.undo_steps();
  EXPECT_EQ(command_load_survey(session, "survey.csv").status, kSurveyNeedsIndoorModel);
  EXPECT_TRUE(command_load_survey(session, "survey.csv").values_refused());
  // There are still no readings either, but the answer is now about the model: that condition is
  // checked before the one for readings.
  EXPECT_EQ(command_save_residuals(session).status, kSurveyNeedsIndoorModel);
  EXPECT_EQ(command_calibrate(session).status, kSurveyNeedsIndoorModel);
  EXPECT_EQ(session.history.undo_steps(), steps);
  // The counter holds the next number to use. A refused command must not take it, or the first
  // real file would not be survey_1.csv.
  EXPECT_EQ(session.files.survey_count, 1) << "no number used up";
  EXPECT_FALSE(std::filesystem::exists("survey_1.csv"));
}

TEST_F(SurveyCommandsTest, ResidualsAreTheNextNumberedFileWithTheirSummary) {
  Session session(office_network());
  load(session);
  const std::string before = describe_network(session.network);
  const std::vector<SurveyResidual> residuals = survey_residuals(session.network);
  // The expected summary is worked out from the same residuals the command should use. The
  // optional result is read without a check, which is right here because the loaded survey gives
  // residuals to summarize.
  const std::string summary = residual_summary_line(*summarize_residuals(residuals));
  CommandOutcome outcome = command_save_residuals(session);
  EXPECT_EQ(failure_of(outcome), kDone);
  EXPECT_EQ(outcome.status, "Created file survey_1.csv\n" + summary);
  EXPECT_EQ(outcome.file_written, "survey_1.csv");
  EXPECT_EQ(read_text("survey_1.csv"), survey_residuals_csv(residuals));
  // An earlier run's file of the next name is passed over, and left as it is.
  block_file_name("survey_2.csv");
  outcome = command_save_residuals(session);
  EXPECT_EQ(failure_of(outcome), kDone);
  EXPECT_EQ(outcome.status, "Created file survey_3.csv\n" + summary);
  EXPECT_TRUE(std::filesystem::is_directory("survey_2.csv"));
  EXPECT_EQ(read_text("survey_3.csv"), survey_residuals_csv(residuals));
  // A file that cannot be written is named, with its reason, and the summary still given.
  const std::filesystem::path here = std::filesystem::current_path();
  lose_working_folder();
  console_lines_of([&] { outcome = command_save_residuals(session); });
  std::filesystem::current_path(here);
  EXPECT_EQ(failure_of(outcome), CommandFailure::kFileFailed);
  // Numbers 1 and 3 were written and 2 was passed over, so the next file to be tried is number 4.
  EXPECT_EQ(outcome.files_not_written, Lines{"survey_4.csv"});
  EXPECT_EQ(outcome.status, "Could not create file survey_4.csv: No such file or directory\n" + summary);
  EXPECT_EQ(describe_network(session.network), before);
  EXPECT_EQ(session.history.undo_steps(), 1u) << "the load alone";
}

TEST_F(SurveyCommandsTest, CalibratingIsOneStepThatRebuildsTheConnectionsAndUndoesExactly) {
  Session session(office_network());
  session.seed_draws(7);
  load(session);
  const std::string before = describe_network(session.network);
  // The first number a generator seeded with 7 gives. It is compared with the session's next draw
  // after the calibration, and a single draw taken by the load or the calibration would make the
  // two differ.
  const int next_draw = [&] {
    RandomDraws draws(7);
    return draws.next();
  }();

  CommandOutcome outcome;
  const Lines console = console_lines_of([&] { outcome = command_calibrate(session); });
  EXPECT_EQ(failure_of(outcome), kDone);
  ASSERT_FALSE(console.empty());
  EXPECT_TRUE(console[0].starts_with("Calibrated 2.4 GHz from 60 cells: N ")) << console[0];
  EXPECT_EQ(outcome.status, console[0]);
  EXPECT_TRUE(outcome.status_repeats_console);
  // One band line and one line for each of the eight cards make nine.
  EXPECT_EQ(console.size(), 1 + session.network.cards().size()) << "each card's line after the band's";
  // A band that was not calibrated gives a null pointer, so the test stops here before it reads
  // the figures.
  const BandCalibration* fitted = session.network.calibration().band(IndoorBand::k24GHz);
  ASSERT_NE(fitted, nullptr);
  EXPECT_EQ(fitted->cells, 60);
  // The survey was made with 26 as the building's first figure. The fit works from drawn readings,
  // so it is expected near that value and not equal to it.
  EXPECT_NEAR(fitted->figures.distance_coefficient, 26.0, 1.5);
  // This check takes a draw itself, so the generator has moved on by the time of the second
  // calibration below, which must still give the same result.
  EXPECT_EQ(session.random.next(), next_draw) << "the session's generator did not move";

  // The connections are those of the same records added afresh under the same figures.
  Network fresh;
  console_lines_of([&] {
    switch_radio_model(fresh, RadioModel::kIndoor);
    // Each device is copied and stripped of its connections before it is added, so that the fresh
    // network works them out itself instead of taking them over from the network it is compared
    // with.
    for (AccessPoint ap : session.network.access_points()) {
      ap.connected_cards.clear();
      add_access_point(fresh, ap);
    }
    ASSERT_TRUE(replace_survey(fresh, session.network.survey()));
    // The calibration goes in before the cards, so that they connect under the fitted figures.
    // Added earlier, they would have chosen by the published ones.
    ASSERT_TRUE(set_indoor_calibration(fresh, session.network.calibration()));
    for (WifiCard card : session.network.cards()) {
      card.candidates.clear();
      card.connected_ap = -1;
      add_card(fresh, card);
    }
  });
  EXPECT_EQ(describe_network(session.network), describe_network(fresh));

  const std::string calibrated = describe_network(session.network);
  EXPECT_EQ(command_undo(session).status, "Undid: Calibrate");
  EXPECT_EQ(describe_network(session.network), before);
  EXPECT_EQ(command_redo(session).status, "Redid: Calibrate");
  EXPECT_EQ(describe_network(session.network), calibrated);

  // The same survey and seed give the same calibration again.
  console_lines_of([&] { command_calibrate(session); });
  EXPECT_EQ(describe_network(session.network), calibrated);
}

TEST_F(SurveyCommandsTest, ASurveyHeldBackChecksTheCalibrationMadeFromAnother) {
  Session session(office_network());
  load(session, 80, 4);
  console_lines_of([&] { command_calibrate(session); });
  const IndoorCalibration calibration = session.network.calibration();
  load(session, 60, 9);
  EXPECT_EQ(session.network.calibration(), calibration) << "kept by the new readings";
  // These residuals come from readings that had no part in the fit, so a small error here shows
  // that the figures suit the building and not just the readings they were made from.
  const ResidualSummary checked = *summarize_residuals(survey_residuals(session.network));
  console_lines_of([&] { command_reset_calibration(session); });
  // The same readings are measured again after the reset, so the difference between the two
  // summaries comes from the figures alone. The calibrated error must be lower by more than 2 dB.
  const ResidualSummary published = *summarize_residuals(survey_residuals(session.network));
  EXPECT_LT(checked.rms_db, published.rms_db - 2.0);
}

TEST_F(SurveyCommandsTest, ResetIsAStepOnlyWhenThereIsACalibration) {
  Session session(office_network());
  // With nothing to reset the command still succeeds, and it leaves no step that would undo to the
  // same network.
  CommandOutcome outcome = command_reset_calibration(session);
  EXPECT_EQ(failure_of(outcome), kDone);
  EXPECT_EQ(outcome.status, "The indoor model has its published figures already");
  EXPECT_EQ(session.history.undo_steps(), 0u);

  load(session);
  // Described after the load, so it contains the readings. The reset must return to exactly this
  // state and therefore keep the survey.
  const std::string published = describe_network(session.network);
  console_lines_of([&] { command_calibrate(session); });
  const std::string calibrated = describe_network(session.network);
  Lines console = console_lines_of([&] { outcome = command_reset_calibration(session); });
  EXPECT_EQ(failure_of(outcome), kDone);
  EXPECT_EQ(console.front(), "Calibration reset: the indoor model's published figures");
  EXPECT_EQ(console.size(), 1 + session.network.cards().size());
  EXPECT_TRUE(session.network.calibration().empty());
  EXPECT_EQ(describe_network(session.network), published) << "the connections as the published figures made them";
  EXPECT_EQ(command_undo(session).status, "Undid: Reset Calibration");
  EXPECT_EQ(describe_network(session.network), calibrated);
}

TEST_F(SurveyCommandsTest, ABandWithTooFewCellsKeepsItsPublishedFigures) {
  Session session(office_network());
  // Four cells are one short of the five a band needs. The command then says why the band stays as
  // it is and leaves the calibration empty.
  load(session, 4, 2);
  CommandOutcome outcome;
  console_lines_of([&] { outcome = command_calibrate(session); });
  EXPECT_EQ(outcome.status, "2.4 GHz keeps its published figures: 4 surveyed cells, fewer than 5");
  EXPECT_TRUE(session.network.calibration().empty());
}

}  // namespace
