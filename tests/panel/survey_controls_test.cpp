// The survey's controls in a headless ImGui context: where they stand (right of what each tab had,
// moving no earlier control), what they pass and do through the panel's own dispatch (the Survey
// check, Load Survey with its alarm for lines refused, Save Residuals, Calibrate and Reset
// Calibration with the Model tab's lines following the plan), and the lines' texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/radio_model_editing.h"
#include "core/text_format.h"
#include "panel/calibration_group.h"
#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/files/scratch_dir.h"
#include "tests/panel/earlier_layout.h"

namespace {

// The edges count as inside, so a control flush with the window's border or the strip's top still
// passes.
bool inside_bottom_strip(const ControlRect& r) {
  return r.x0 >= 0 && r.x1 <= kWindowWidth && r.y0 >= kWindowHeight - kBottomStripHeight && r.y1 <= kWindowHeight;
}

// Strict comparisons: rectangles that merely share an edge do not overlap. Spans 0 to 10 and 10 to
// 20 fail 10 < 10, so neighbours may touch.
bool overlap(const ControlRect& a, const ControlRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class SurveyControlsTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    console_lines_of([&] {
      // Calibration is kept per IndoorBand, so the plan is put in the indoor model before anything
      // is added to it.
      switch_radio_model(world_.network, RadioModel::kIndoor);
      add_access_point(world_.network, make_ap(3, 3, 1, 100));
      add_access_point(world_.network, make_ap(13, 13, 1, 100));
      add_card(world_.network, make_card(8, 8, 1));
    });
    // Frames are drawn before a test clicks a control or asks for its rectangle.
    panel_.frame(record_);
    panel_.frame(record_);
  }

  // The extra frame lays out the tab's contents after the click. Clearing the ids last means a
  // test sees just those passed after the tab was opened.
  void open_tab(const char* tab) {
    panel_.click(std::string("tab/") + tab, record_);
    panel_.frame(record_);
    ids_.clear();
  }

  // Declared before panel_, which is built from world_.panel: members are initialised in
  // declaration order.
  PanelWorld world_;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  // Notes the id and carries nothing out. Tests that need the action itself pass
  // panel_.dispatching() instead.
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

TEST_F(SurveyControlsTest, EachTabsNewControlsStandRightOfWhatItHadAndMoveNothing) {
  const struct {
    const char* tab;
    std::vector<const char*> before;  // what the tab had, left of the new controls
    std::vector<const char*> added;
  } tabs[] = {
      {"Map", {"Toggle Map", "Save Map", "Layer"}, {"Survey", "Save Residuals"}},
      {"File", {"Plan file", "Save Plan", "Open Plan"}, {"Survey file", "Load Survey"}},
      {"Model", {"Model/Radio model"}, {"Calibration/2.4 GHz", "Calibration/5 GHz", "Calibrate", "Reset Calibration"}},
  };
  for (const auto& t : tabs) {
    SCOPED_TRACE(t.tab);
    open_tab(t.tab);
    for (const char* added : t.added) {
      const ControlRect r = panel_.rect(added);
      EXPECT_TRUE(inside_bottom_strip(r)) << added;
      for (const char* earlier : t.before) {
        EXPECT_GE(r.x0, panel_.rect(earlier).x1) << added << " right of " << earlier;
      }
      for (const char* other : t.added) {
        // Compares pointers, not text, which is enough because both loops walk the same vector.
        // Without it each control would be checked against itself.
        if (other != added) EXPECT_FALSE(overlap(r, panel_.rect(other))) << added << " and " << other;
      }
    }
    expect_every_earlier_control_in_place(panel_, record_);
    panel_.click("Import / Export", record_);  // closed again for the next tab
  }
  // open_tab empties the list on every pass, so this looks at the ids since the last tab was
  // opened, the closing click included.
  EXPECT_TRUE(ids_.empty());
}

TEST_F(SurveyControlsTest, TheSurveyCheckShowsTheDiscsAndPassesItsId) {
  open_tab("Map");
  EXPECT_FALSE(world_.view.switches.show_survey);
  panel_.click("Survey", record_);
  // The check writes the switch itself: record_ does no more than note the id, yet the value
  // changes.
  EXPECT_TRUE(world_.view.switches.show_survey);
  EXPECT_EQ(ids_, std::vector<int>{ID_SHOW_SURVEY});
  panel_.click("Survey", record_);
  EXPECT_FALSE(world_.view.switches.show_survey);
}

TEST_F(SurveyControlsTest, LoadCalibrateSaveAndResetThroughTheDispatch) {
  // Readings of both access points in twelve cells of floor 1.
  std::string csv = "floor,x_m,y_m,ap,rssi_dbm\n";
  for (int i = 0; i < 12; ++i) {
    csv += format_text("1,%d,%d,0,%d\n1,%d,%d,1,%d\n", 4 + 6 * i, 30, -50 - 2 * i, 4 + 6 * i, 30, -70 + i);
  }
  csv += "1,10,10,7,-50\n";
  write_text("walk.csv", csv);
  world_.fields.survey_file = "walk.csv";

  open_tab("File");
  console_lines_of([&] { panel_.click("Load Survey", panel_.dispatching()); });
  EXPECT_EQ(world_.network.survey().size(), 24u);
  EXPECT_EQ(world_.view.status.status_message,
            "walk.csv:26: ap 7 is not an access point of the plan\n"
            "Survey: 24 readings of 2 access points from walk.csv; 1 line refused");
  EXPECT_TRUE(world_.view.status.alarm) << "a line refused";

  open_tab("Model");
  EXPECT_EQ(calibration_band_text(world_.network.calibration(), IndoorBand::k24GHz),
            "2.4 GHz: published, N 30.0, floors 15.0 + 4.0 dB");
  console_lines_of([&] { panel_.click("Calibrate", panel_.dispatching()); });
  // An assertion that stops the test, since the steps below presuppose a fitted band.
  ASSERT_NE(world_.network.calibration().band(IndoorBand::k24GHz), nullptr);
  // Twelve cells, not 24, because both access points were read in each. The fitted figures are
  // left out of the comparison.
  EXPECT_TRUE(world_.view.status.status_message.starts_with("Calibrated 2.4 GHz from 12 cells: N "));
  // The alarm raised by the refused line is gone after a successful calibration.
  EXPECT_FALSE(world_.view.status.alarm);
  // One step for the load and one for the calibration; SetUp edits the network directly and adds
  // none.
  EXPECT_EQ(world_.session.history.undo_steps(), 2u);

  open_tab("Map");
  panel_.click("Save Residuals", panel_.dispatching());
  EXPECT_TRUE(std::filesystem::exists("survey_1.csv"));
  // Means are per cell and access point: 12 cells times 2 gives 24.
  EXPECT_TRUE(world_.view.status.status_message.starts_with("Created file survey_1.csv\nSurvey: 24 cell means"));

  open_tab("Model");
  console_lines_of([&] { panel_.click("Reset Calibration", panel_.dispatching()); });
  EXPECT_TRUE(world_.network.calibration().empty());
  // The reset is the third step, so saving the residuals added none and the reset can itself be
  // undone.
  EXPECT_EQ(world_.session.history.undo_steps(), 3u);
}

TEST(CalibrationGroupTextTest, ALineSaysWhatEachBandComputesWith) {
  IndoorCalibration calibration;
  BandCalibration fitted;
  // Chosen to show rounding to one decimal in both directions: 27.66 reads 27.7 and 9.46 reads
  // 9.5, where cutting off would give 27.6 and 9.4, while 20.54 reads 20.5.
  fitted.figures = {27.66f, 20.54f, 9.46f};
  fitted.cells = 46;
  fitted.held_out_rms_db = 7.84f;
  fitted.defaults_rms_db = 8.41f;
  calibration.bands[0] = fitted;
  EXPECT_EQ(calibration_band_text(calibration, IndoorBand::k24GHz),
            "2.4 GHz: N 27.7, floors 20.5 + 9.5 dB, held-out 7.8 dB");
  EXPECT_EQ(calibration_band_detail(calibration, IndoorBand::k24GHz),
            "Fitted to 46 surveyed cells; held-out RMS 7.8 dB, the published figures 8.4 dB with the same offsets "
            "fitted");
  // Band 1 has not been set yet, so it falls back to its own published figures although band 0 is
  // fitted.
  EXPECT_EQ(calibration_band_text(calibration, IndoorBand::k5GHz), "5 GHz: published, N 31.0, floors 16.0 + 4.0 dB");
  EXPECT_EQ(calibration_band_detail(calibration, IndoorBand::k5GHz), "ITU-R P.1238's office figures");
  // Both RMS values are optional. Without them the line ends in "no held-out" and the detail gives
  // the reason in place of the comparison.
  fitted.held_out_rms_db.reset();
  fitted.defaults_rms_db.reset();
  calibration.bands[1] = fitted;
  EXPECT_EQ(calibration_band_text(calibration, IndoorBand::k5GHz), "5 GHz: N 27.7, floors 20.5 + 9.5 dB, no held-out");
  EXPECT_EQ(calibration_band_detail(calibration, IndoorBand::k5GHz),
            "Fitted to 46 surveyed cells; too few cells to hold half out");
}

}  // namespace
