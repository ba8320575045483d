// The bottom strip's "Planning" group in a headless ImGui context: where it sits and that every
// control that was there before keeps its place, the "Target rate" field, and "Place APs" through
// the real dispatch on world_.network.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>  // GetInputTextState: the text a field showed when its edit began

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "panel/control_ids.h"
#include "panel/dispatch.h"
#include "core/association.h"
#include "core/network.h"
#include "panel/ap_spinner.h"
#include "panel/number_text.h"
#include "panel/headless_panel.h"
#include "tests/panel/earlier_layout.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/placement/channel_fixtures.h"
#include "commands/commands.h"
#include "view/view_state.h"

namespace {

using Lines = std::vector<std::string>;

class PlanningGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_.frame(record_);
    panel_.frame(record_);  // the tab bar lays its tabs out in the frame after it first shows
    map_group_ = panel_.rect("Toggle Map");
    panel_.click("tab/Planning", record_);
    ids_.clear();
  }

  void clear_field(const std::string& key) {
    panel_.click(key, record_);
    for (int i = 0; i < 16; ++i) {
      panel_.press_key(8, record_);    // Backspace
      panel_.press_key(127, record_);  // Delete
    }
  }

  // What the "Target rate" field shows: its text when a click starts an edit of it.
  std::string field_shows() {
    panel_.click("Target rate", record_);
    const ImGuiInputTextState* state = ImGui::GetInputTextState(ImGui::GetActiveID());
    const std::string shown = state != nullptr ? state->InitialTextA.Data : "(no edit began)";
    ImGui::ClearActiveID();
    panel_.frame(record_);
    return shown;
  }

  void choose_target(const std::string& item) {
    panel_.click("Target", record_);
    panel_.frame(record_);  // a popup finds its place in the frame after it opens
    panel_.click("Target/" + item, record_);
  }

  // The cards, added without their console lines.
  void add_cards(const std::vector<WifiCard>& cards) {
    console_lines_of([&] {
      for (const WifiCard& card : cards) add_card(world_.network, card);
    });
  }

  PanelWorld world_;
  PanelFields& fields_ = world_.fields;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
  ControlCallback dispatch_ = panel_.dispatching();
  ControlRect map_group_;  // where the Map tab, open at start, shows its button
};

TEST_F(PlanningGroupTest, EveryControlThatWasThereKeepsItsPlace) {
  expect_every_earlier_control_in_place(panel_, record_);
}

// The Planning tab shows the group where the Map tab shows its own, and hides the map's controls.
TEST_F(PlanningGroupTest, GroupSitsOnItsTabRightOfTheCameraControlsInsideTheBottomStrip) {
  const ControlRect rotation = panel_.rect("Rotation");
  EXPECT_EQ(control_rects().count("Toggle Map"), 0u) << "the Map tab is closed";
  for (const char* key : {"Target rate", "Place APs"}) {
    const ControlRect r = panel_.rect(key);
    EXPECT_GT(r.x0, rotation.x1) << key;
    EXPECT_LE(r.x1, map_group_.x0 + 220.0f) << key << ": the group stays about 200 wide";
    EXPECT_LE(r.x1, kWindowWidth) << key;
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight) << key;
    EXPECT_LE(r.y1, kWindowHeight) << key;
  }
  EXPECT_LT(panel_.rect("Target rate").y1, panel_.rect("Place APs").y0) << "the field above the button";
  EXPECT_EQ(panel_.rect("Place APs").x0, map_group_.x0) << "the button where the map's own stands on its tab";
}

// Every character typed stays; only text that is all a decimal number is the rate.
TEST_F(PlanningGroupTest, TargetRateKeepsWhatIsTypedAndReadsOnlyDecimalNumbers) {
  const struct {
    const char* typed;
    float expected;  // the rate the field holds afterwards
    bool reads;
  } cases[] = {
      {"0.25", 0.25f, true},
      {"1e-3", 1e-3f, true},
      {"-1.5", -1.5f, true},  // a negative rate can be typed; Place APs refuses it
      {"2a5", 2.0f, false},   // "2" was a number on the way
      {"1,5", 1.0f, false},
      {"0.5.5", 0.5f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    clear_field("Target rate");
    ids_.clear();
    panel_.type(c.typed, record_);
    EXPECT_EQ(fields_.target_rate, c.expected);
    EXPECT_EQ(fields_.unreadable.count("Target rate"), c.reads ? 0u : 1u);
    if (!c.reads) {
      EXPECT_EQ(fields_.unreadable.at("Target rate"), c.typed);
    }
    ASSERT_FALSE(ids_.empty());
    for (const int id : ids_) EXPECT_EQ(id, ID_TARGET_RATE);
  }
}

TEST(DecimalNumberTextTest, ReadsOnlyTextThatIsAllAFiniteDecimalNumber) {
  const struct {
    const char* text;
    std::optional<float> expected;
  } cases[] = {{"1", 1.0f},          {"0.002", 0.002f},     {".5", 0.5f},         {"-0.75", -0.75f},
               {"1e-3", 1e-3f},      {"", std::nullopt},    {"-", std::nullopt},  {".", std::nullopt},
               {"1-2", std::nullopt}, {"1,5", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
               {"1e99", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(decimal_number_text(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(PlanningGroupTest, PlaceApsPlacesGreedilyWithTheAccessPointGroupsPowerAndProtocol) {
  panel_.click("Place APs", record_);
  EXPECT_EQ(ids_, std::vector<int>{ID_PLACE_APS});

  // At 0.18 Mbit/s power 100 reaches two units: one cell serves the first two b cards, the third
  // needs one of its own, and the g card is not asked about.
  add_cards({make_card(3, 3, 1, 'b'), make_card(5, 3, 1, 'b'), make_card(9, 3, 1, 'b'), make_card(3, 3, 1)});
  fields_.ap_power = 100;
  fields_.ap_protocol = 2;
  clear_field("Target rate");
  panel_.type("0.18", dispatch_);
  const Lines lines = console_lines_of([&] { panel_.click("Place APs", dispatch_); });

  ASSERT_EQ(world_.network.access_points().size(), 2u);
  for (const AccessPoint& ap : world_.network.access_points()) {
    EXPECT_EQ(ap.power, 100.0f);
    EXPECT_EQ(ap.protocol, Protocol::kB);
  }
  // All three join the first, which the moves put on their floor: shared three ways, the two
  // beside it still get the rate.
  const std::string summary =
      "Placed 2 access points: 3 of 3 cards of protocol b can be offered 0.18 Mbit/s before sharing; the lowest is "
      "offered 2.73 Mbit/s; with the present connections 2 get 0.18 Mbit/s or more";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), summary);
  EXPECT_TRUE(world_.view.status.status_visible);
  EXPECT_EQ(world_.view.status.status_message, summary);
}

// While access points are placed off the window's thread a progress bar and "Cancel" stand in the
// group's place; "Cancel" stops the work, and the group comes back once it is finished.
TEST_F(PlanningGroupTest, WhilePlacingTheGroupShowsProgressAndCancel) {
  world_.panel.dispatch.long_work_off_frame = true;
  add_cards({make_card(3, 3, 1), make_card(9, 9, 2), make_card(14, 2, 0)});
  fields_.ap_power = 60;
  fields_.target_rate = 0.5f;
  panel_.click("Place APs", dispatch_);
  ASSERT_TRUE(world_.panel.dispatch.long_work().running());
  clear_control_rects();
  panel_.frame(dispatch_);
  EXPECT_EQ(control_rects().count("Place APs"), 0u);
  EXPECT_EQ(control_rects().count("Progress"), 1u);
  const ControlRect cancel = panel_.rect("Cancel");
  EXPECT_GE(cancel.x0, map_group_.x0 - 1.0f) << "in the tab's place, right of the camera controls";
  panel_.click("Cancel", dispatch_);
  EXPECT_TRUE(world_.panel.dispatch.long_work().progress().cancel);
  while (!world_.panel.dispatch.long_work().ended()) std::this_thread::yield();
  world_.panel.dispatch.finish_long_work();
  EXPECT_TRUE(world_.network.access_points().empty());
  EXPECT_EQ(world_.view.status.status_message, "Placing access points cancelled; nothing was placed");
  clear_control_rects();
  panel_.frame(dispatch_);
  EXPECT_EQ(control_rects().count("Place APs"), 1u);
}

// The list and the check share the row between the field and the button, so the group keeps to
// the strip's height; they start at coverage and unchecked, and Place APs reads them.
TEST_F(PlanningGroupTest, TargetListAndExactCheckShareARowAndPlaceApsReadsThem) {
  const ControlRect rate = panel_.rect("Target rate");
  const ControlRect target = panel_.rect("Target");
  const ControlRect exact = panel_.rect("Exact");
  const ControlRect place = panel_.rect("Place APs");
  EXPECT_GT(target.y0, rate.y1);
  EXPECT_LT(target.y1, place.y0);
  EXPECT_EQ(exact.y0, target.y0);
  EXPECT_GT(exact.x0, target.x1) << "the check right of the list";
  EXPECT_LE(exact.x1, map_group_.x0 + 220.0f);
  EXPECT_LE(place.y1, kWindowHeight);
  EXPECT_EQ(fields_.placement_target, 0);
  EXPECT_FALSE(fields_.placement_exact);

  panel_.click("Target", record_);
  panel_.frame(record_);  // a popup finds its place in the frame after it opens
  panel_.click("Target/capacity", record_);
  panel_.click("Exact", record_);
  EXPECT_EQ(fields_.placement_target, 1);
  EXPECT_TRUE(fields_.placement_exact);
  EXPECT_EQ(ids_, (std::vector<int>{ID_PLACEMENT_TARGET, ID_PLACEMENT_EXACT}));

  // Two b cards in one cell at 30 Mbit/s: one access point each, and that proven.
  add_cards({make_card(3, 3, 1, 'b'), make_card(3, 3, 1, 'b')});
  fields_.ap_power = 100;
  fields_.ap_protocol = 2;
  fields_.target_rate = 30.0f;
  console_lines_of([&] { panel_.click("Place APs", dispatch_); });
  EXPECT_EQ(world_.network.access_points().size(), 2u);
  EXPECT_EQ(world_.view.status.status_message,
            "Placed 2 access points: all 2 cards of protocol b get 30 Mbit/s or more with the planned connections; "
            "the lowest gets 54 Mbit/s; optimum proven: 2");
}

// "signal" is the list's third item; the rate field keeps its place and reads as dBm then.
TEST_F(PlanningGroupTest, TargetListOffersSignalAndTheFieldStaysWhereItWas) {
  const ControlRect rate = panel_.rect("Target rate");
  panel_.click("Target", record_);
  panel_.frame(record_);
  panel_.click("Target/signal", record_);
  EXPECT_EQ(fields_.placement_target, kSignalTargetItem);
  EXPECT_EQ(ids_, std::vector<int>{ID_PLACEMENT_TARGET});
  panel_.frame(record_);
  const ControlRect after = panel_.rect("Target rate");
  EXPECT_EQ(after.x0, rate.x0);
  EXPECT_EQ(after.x1, rate.x1);
}

// The field keeps a value per kind of target, and its text as typed per kind: a rate never shows,
// nor is read, as a signal, nor a signal as a rate.
TEST_F(PlanningGroupTest, TheFieldKeepsOneValuePerKindOfTarget) {
  EXPECT_EQ(field_shows(), "1") << "a rate of 1 Mbit/s at start";
  clear_field("Target rate");
  panel_.type("5", record_);
  choose_target("signal");
  EXPECT_EQ(field_shows(), "-67") << "the design target at start, not the rate";
  clear_field("Target rate");
  panel_.type("-72", record_);
  EXPECT_EQ(fields_.target_signal, -72.0f);
  EXPECT_EQ(fields_.target_rate, 5.0f);
  const struct {
    const char* target;
    const char* shown;
  } switches[] = {{"capacity", "5"}, {"signal", "-72"}, {"coverage", "5"}};
  for (const auto& s : switches) {
    choose_target(s.target);
    EXPECT_EQ(field_shows(), s.shown) << s.target;
  }

  // A rate's text that is no number stays the rate's: the signal is shown and read without it.
  clear_field("Target rate");
  panel_.type("1,5", record_);
  choose_target("signal");
  EXPECT_EQ(field_shows(), "-72");
  fields_.ap_power = 100;
  add_cards({make_card(3, 3, 1)});
  panel_.click("Place APs", dispatch_);
  EXPECT_EQ(world_.view.status.status_message, "The signal target needs the indoor radio model");
  clear_field("Target rate");
  panel_.type("-6x", record_);
  panel_.click("Place APs", dispatch_);
  EXPECT_EQ(world_.view.status.status_message, "Target signal: '-6x' is not a decimal number");
  choose_target("capacity");
  EXPECT_EQ(field_shows(), "1,5");
  panel_.click("Place APs", dispatch_);
  EXPECT_EQ(world_.view.status.status_message, "Target rate: '1,5' is not a decimal number");
  // Each holds the last number its own text held on the way ("1", "-6").
  EXPECT_EQ(fields_.target_rate, 1.0f);
  EXPECT_EQ(fields_.target_signal, -6.0f);
  EXPECT_TRUE(world_.network.access_points().empty());
}

TEST_F(PlanningGroupTest, PlaceApsWithTheStartingPowerSaysSoAndKeepsTheEntries) {
  add_cards({make_card(3, 3, 1)});
  const Lines lines = console_lines_of([&] { panel_.click("Place APs", dispatch_); });
  EXPECT_EQ(lines, Lines{});
  EXPECT_TRUE(world_.network.access_points().empty());
  EXPECT_EQ(world_.view.status.status_message, "AP power must be 1 or more");
  EXPECT_EQ(fields_.ap_power, 0);
  EXPECT_EQ(fields_.target_rate, 1.0f);
}

// The "Channels" group stands right of the Planning group, its check unchecked at start.
TEST_F(PlanningGroupTest, ChannelsGroupSitsRightOfThePlanningGroupInsideTheStrip) {
  const ControlRect place = panel_.rect("Place APs");
  const ControlRect exact = panel_.rect("Channels/Exact");
  const ControlRect plan = panel_.rect("Plan Channels");
  for (const ControlRect& r : {exact, plan}) {
    EXPECT_GT(r.x0, place.x1);
    EXPECT_LE(r.x1, kWindowWidth);
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight);
    EXPECT_LE(r.y1, kWindowHeight);
  }
  EXPECT_LT(exact.y1, plan.y0) << "the check above the button";
  EXPECT_FALSE(fields_.channels_exact);
  panel_.click("Channels/Exact", record_);
  EXPECT_TRUE(fields_.channels_exact);
  EXPECT_FALSE(fields_.placement_exact) << "the Planning group's check is another";
  EXPECT_EQ(ids_, std::vector<int>{ID_CHANNELS_EXACT});
}

// Off the window's thread: the progress and Cancel stand in the tab while the plan runs, and the
// plan is applied as one step when it ends, its summary the status.
TEST_F(PlanningGroupTest, PlanChannelsRunsAsLongWorkAndIsAppliedAsOneStep) {
  world_.network = channel_network({5, "gggggg", 12, 0, 4});
  const std::vector<int32_t> before = channels_in(world_.network);
  world_.panel.dispatch.long_work_off_frame = true;
  panel_.click("Channels/Exact", dispatch_);
  panel_.click("Plan Channels", dispatch_);
  ASSERT_TRUE(world_.panel.dispatch.long_work().running());
  clear_control_rects();
  panel_.frame(dispatch_);
  EXPECT_EQ(control_rects().count("Plan Channels"), 0u);
  EXPECT_EQ(control_rects().count("Cancel"), 1u);
  while (!world_.panel.dispatch.long_work().ended()) std::this_thread::yield();
  const Lines lines = console_lines_of([&] { world_.panel.dispatch.finish_long_work(); });
  ASSERT_FALSE(lines.empty());
  const std::string& summary = lines.back();
  EXPECT_EQ(summary.rfind("Channels planned for 6 access points: ", 0), 0u) << summary;
  EXPECT_NE(summary.find("; proven optimal"), std::string::npos) << summary;
  EXPECT_EQ(world_.view.status.status_message, summary);
  EXPECT_FALSE(world_.view.status.alarm);
  EXPECT_NE(channels_in(world_.network), before);
  world_.panel.dispatch.on_control(ID_UNDO);
  EXPECT_EQ(world_.view.status.status_message, "Undid: Plan Channels");
  EXPECT_EQ(channels_in(world_.network), before);
}

TEST_F(PlanningGroupTest, PlanChannelsCancelledChangesNoChannel) {
  world_.network = channel_network({6, std::string(40, 'g'), 40, 0, 4});
  const std::string before = describe_network(world_.network);
  world_.panel.dispatch.long_work_off_frame = true;
  fields_.channels_exact = true;
  panel_.click("Plan Channels", dispatch_);
  ASSERT_TRUE(world_.panel.dispatch.long_work().running());
  panel_.frame(dispatch_);  // the tab shows Cancel from the frame after the work starts
  panel_.click("Cancel", dispatch_);
  while (!world_.panel.dispatch.long_work().ended()) std::this_thread::yield();
  EXPECT_EQ(console_lines_of([&] { world_.panel.dispatch.finish_long_work(); }), Lines{});
  EXPECT_EQ(world_.view.status.status_message, "Planning channels cancelled; no channel was changed");
  EXPECT_EQ(describe_network(world_.network), before);
}

// The basic model has no channel plan: refused in red at once, nothing started, on the window's
// thread or off it.
TEST_F(PlanningGroupTest, PlanChannelsIsRefusedInTheBasicModel) {
  console_lines_of([&] { add_cards({make_card(3, 3, 1)}); add_access_point(world_.network, make_ap(2, 2, 1, 40)); });
  const std::string before = describe_network(world_.network);
  for (const bool off_frame : {false, true}) {
    world_.panel.dispatch.long_work_off_frame = off_frame;
    panel_.click("Plan Channels", dispatch_);
    EXPECT_FALSE(world_.panel.dispatch.long_work().running());
    EXPECT_EQ(world_.view.status.status_message, kChannelsNeedIndoorModel);
    EXPECT_TRUE(world_.view.status.alarm);
    EXPECT_EQ(describe_network(world_.network), before);
  }
}

}  // namespace
