// The two strips driven through a headless ImGui context: layout and order, each control's id,
// whole-number fields, the spinner's range, the rejected entry's reset, the drag areas and the
// arcball, and the 3D view that ignores the pointer.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>  // GetActiveID: is a field still being edited

#include <climits>
#include <initializer_list>
#include <optional>
#include <cmath>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/network.h"
#include "panel/ap_spinner.h"
#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "panel/number_text.h"
#include "tests/core/console_capture.h"
#include "view/view_state.h"

namespace {

// Drives the two control strips through headless ImGui frames and checks what each gesture does to
// the live values and which control ids it reports. The fixture draws a frame before each test,
// then the clicks, key presses and drags of the panel helper pass ids to a callback that only
// appends them to a list. Tests compare that list with the fields, the camera and the view state,
// which all live in one shared world. Where a command itself must run, the test calls the world's
// dispatch directly. A test that cares about one gesture's ids empties the list first.
const std::array<float, 16> kStartRotation{0.82f, 0.22f, -0.52f, 0, 0.03f, 0.90f, 0.44f, 0,
                                           0.56f, -0.38f, 0.73f,  0, 0,     0,     0,     1};

class ControlStripsTest : public ::testing::Test {
 protected:
  // Draws one frame so the controls have been laid out before a test looks them up, and drops any
  // id it reported, so that each test starts from an empty list.
  void SetUp() override {
    panel_.frame(record_);
    ids_.clear();
  }

  void clear_field(const std::string& key) {
    panel_.click(key, record_);
    // The click puts the cursor under the pointer: clear both sides of it.
    for (int i = 0; i < 14; ++i) {
      // Each round removes one character on either side of the cursor, so text with at most 14
      // characters on each side is emptied wherever the click landed. The longest 32-bit number,
      // -2147483648, has 11.
      panel_.press_key(8, record_);    // Backspace
      panel_.press_key(127, record_);  // Delete
    }
  }

  // Through the dispatch, as "Add AP" adds them, so the spinner follows.
  void add_access_points(int count) {
    for (int i = 0; i < count; ++i) {
      world_.fields.ap_x = 1 + i;
      const ConsoleCapture swallowed;
      world_.panel.dispatch.on_control(ID_ADD_AP);
    }
  }

  // The world must stay the first member: the two references and the panel below are initialised
  // from it in declaration order, and they are destroyed before it.
  PanelWorld world_;
  PanelFields& fields_ = world_.fields;
  Camera& camera_ = world_.view.camera;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

TEST_F(ControlStripsTest, LeftStripHoldsTheControlsInOrderAndTheBottomStripTheCamera) {
  const char* left_order[] = {"AP position X", "AP position Y", "AP floor",    "AP power",   "Add Access Point/Protocol",
                              "Add AP",        "Card pos X",    "Card pos Y",  "Card floor", "Add Wifi Card/Protocol",
                              "Add Wifi Card", "Access Point",  "Import / Export", "Recalculate", "Demo Nodes",
                              "Clear",         "Toggle Text",   "Solid Floors?",   "Result TXT",  "Quit"};
  // Starts above the window's top edge, so the first control passes the same strict comparison as
  // the others.
  float last_y = -1.0f;
  for (const char* key : left_order) {
    const ControlRect r = panel_.rect(key);
    EXPECT_GT(r.centre_y(), last_y) << key << " comes after the control before it";
    EXPECT_LE(r.x1, kLeftStripWidth) << key;
    EXPECT_LT(r.y1, kWindowHeight - kBottomStripHeight) << key;
    last_y = r.centre_y();
  }
  // The rollout starts collapsed.
  EXPECT_EQ(control_rects().count("File name"), 0u);
  EXPECT_EQ(control_rects().count("Import"), 0u);

  const ControlRect xy = panel_.rect("Translation XY");
  const ControlRect z = panel_.rect("Translation Z");
  const ControlRect rotation = panel_.rect("Rotation");
  for (const ControlRect& r : {xy, z, rotation}) {
    EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight);
    EXPECT_LE(r.y1, kWindowHeight);
  }
  EXPECT_LT(xy.x1, z.x0) << "side by side, left to right";
  EXPECT_LT(z.x1, rotation.x0);
}

TEST_F(ControlStripsTest, EveryButtonPassesItsIdWhenPressed) {
  const struct {
    const char* label;
    int id;
  } buttons[] = {
      {"Add AP", ID_ADD_AP},           {"Add Wifi Card", ID_ADD_CARD},     {"Recalculate", ID_RECALCULATE},
      {"Demo Nodes", ID_DEMO_NODES},   {"Clear", ID_CLEAR},                {"Toggle Text", ID_TOGGLE_TEXT},
      {"Solid Floors?", ID_SOLID_FLOORS}, {"Result TXT", ID_RESULT_TXT},   {"Quit", ID_QUIT},
  };
  for (const auto& b : buttons) {
    ids_.clear();
    panel_.click(b.label, record_);
    // The whole list is compared, so a button that reports its id twice, or reports a second id,
    // fails as well.
    EXPECT_EQ(ids_, std::vector<int>{b.id}) << b.label;
  }
}

TEST_F(ControlStripsTest, RolloutOpensToFileNameImportAndExport) {
  panel_.click("Import / Export", record_);
  // Opening the rollout is a change of layout only and reports no id. The Import and Export
  // buttons can be clicked only after it.
  EXPECT_TRUE(ids_.empty());
  panel_.click("Import", record_);
  EXPECT_EQ(ids_, std::vector<int>{ID_IMPORT});
  ids_.clear();
  panel_.click("Export", record_);
  EXPECT_EQ(ids_, std::vector<int>{ID_EXPORT});

  ids_.clear();
  clear_field("File name");
  panel_.type("Top_7.txt", record_);
  EXPECT_EQ(fields_.file_name, "Top_7.txt");
  ASSERT_FALSE(ids_.empty());
  // Typing may report the id once per edit, so the test fixes which id comes, not how many times.
  for (const int id : ids_) EXPECT_EQ(id, ID_FILE_NAME);
}

// A field keeps every character typed. Text that is a whole number is its value, whatever its
// range; other text stays as typed, marked, and the value keeps the last number the field held.
TEST_F(ControlStripsTest, FieldsKeepWhatIsTypedAndReadOnlyWholeNumbers) {
  // The expected value follows from reading after each keystroke. Eleven nines read as a number up
  // to the ninth, 999999999; the tenth makes 9999999999, above the 32-bit limit of 2147483647, so
  // the value stays there while the text goes on growing.
  const struct {
    const char* field;
    const char* typed;
    const int32_t* live;
    int32_t expected;
    bool reads;
    int id;
  } cases[] = {
      {"AP position X", "17", &fields_.ap_x, 17, true, ID_FIELD_X},
      {"AP power", "-5", &fields_.ap_power, -5, true, ID_FIELD_POWER},
      {"Card floor", "4.5", &fields_.card_floor, 4, false, ID_FIELD_FLOOR},  // "4" was a number on the way
      {"Card pos Y", "1,5", &fields_.card_y, 1, false, ID_FIELD_Y},
      {"Card pos X", "1e3", &fields_.card_x, 1, false, ID_FIELD_X},
      {"AP position Y", "99999999999", &fields_.ap_y, 999999999, false, ID_FIELD_Y},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    clear_field(c.field);
    // Emptying the field is an edit too, so its ids are dropped and only those of the typing are
    // checked.
    ids_.clear();
    panel_.type(c.typed, record_);
    EXPECT_EQ(*c.live, c.expected);
    if (c.reads) {
      EXPECT_EQ(fields_.unreadable.count(c.field), 0u);
    } else {
      // Stops the test here if the mark is missing, because the lookup with at() below would
      // throw.
      ASSERT_EQ(fields_.unreadable.count(c.field), 1u) << "marked";
      EXPECT_EQ(fields_.unreadable.at(c.field), c.typed) << "every character kept";
    }
    ASSERT_FALSE(ids_.empty());
    for (const int id : ids_) EXPECT_EQ(id, c.id);
  }
  // Typed back to a whole number, the field reads again.
  clear_field("Card pos Y");
  panel_.type("12", record_);
  EXPECT_EQ(fields_.card_y, 12);
  EXPECT_EQ(fields_.unreadable.count("Card pos Y"), 0u);
}

// The limits are tried on both sides: 2147483647 reads and 2147483648 does not. A leading minus
// and leading zeros are accepted, while a plus sign, a space at either end and an empty text are
// not.
TEST(WholeNumberTextTest, ReadsOnlyTextThatIsAllAWholeNumberOf32Bits) {
  const struct {
    const char* text;
    std::optional<int32_t> expected;
  } cases[] = {
      {"42", 42}, {"-7", -7}, {"007", 7}, {"2147483647", INT32_MAX}, {"-2147483648", INT32_MIN},
      {"", std::nullopt}, {"-", std::nullopt}, {"1-2", std::nullopt}, {"--3", std::nullopt},
      {"1,5", std::nullopt}, {"2.5", std::nullopt}, {"1e3", std::nullopt}, {" 5", std::nullopt},
      {"5 ", std::nullopt}, {"+5", std::nullopt}, {"2147483648", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(whole_number_text(c.text), c.expected) << '"' << c.text << '"';
}

// A refused entry changes no field: what was typed stays in sight to be corrected.
TEST_F(ControlStripsTest, ARefusedEntryLeavesEveryFieldAsTyped) {
  fields_.card_x = 5;
  panel_.frame(record_);
  panel_.click("AP position X", record_);
  // The field is not cleared first, so the 99 goes after the 1 already in it and makes 199, which
  // is outside 1 to 16. The 7 typed later makes 1997.
  panel_.type("99", record_);
  ASSERT_EQ(fields_.ap_x, 199);
  // Without this check, a field that had lost the focus would make the later typing prove nothing
  // about an edit that goes on.
  ASSERT_NE(ImGui::GetActiveID(), 0u) << "the field is being edited";

  world_.panel.dispatch.on_control(ID_ADD_AP);  // what the button does, while the field still has the focus
  EXPECT_EQ(fields_.ap_x, 199);
  EXPECT_EQ(world_.view.status.status_message, "AP position X is 199; it must be 1 to 16");
  panel_.type("7", record_);
  EXPECT_EQ(fields_.ap_x, 1997) << "the edit goes on";
  EXPECT_EQ(fields_.card_x, 5);
  EXPECT_TRUE(world_.network.access_points().empty());
}

// A refusal names the field to correct as the strip labels it: each field of the two add groups,
// typed into through the strip, is named by its button's refusal, whether it holds no number or
// one out of range.
TEST_F(ControlStripsTest, EveryAddFieldIsRefusedByTheLabelTheStripShowsIt) {
  const struct {
    std::initializer_list<const char*> labels;
    int id;
  } groups[] = {{ControlDispatch::kApFields, ID_ADD_AP}, {ControlDispatch::kCardFields, ID_ADD_CARD}};
  const std::string& status = world_.view.status.status_message;
  for (const auto& group : groups) {
    for (const char* label : group.labels) {
      SCOPED_TRACE(label);
      clear_field(label);
      panel_.type("1,5", record_);
      world_.panel.dispatch.on_control(group.id);
      EXPECT_EQ(status, std::string(label) + ": '1,5' is not a whole number");
      clear_field(label);
      panel_.type("-9", record_);  // below every range
      world_.panel.dispatch.on_control(group.id);
      EXPECT_EQ(status.rfind(std::string(label) + " is -9; it must be ", 0), 0u) << status;
      clear_field(label);
      panel_.type("1", record_);  // in every range, so the next field is the first refused
    }
  }
  EXPECT_TRUE(world_.network.access_points().empty());
  EXPECT_TRUE(world_.network.cards().empty());
}

TEST_F(ControlStripsTest, SpinnerStaysInsideTheRangeTheNetworkSets) {
  panel_.click("Access Point/up", record_);
  EXPECT_EQ(world_.view.selected_ap, 0) << "with no access point it cannot move";
  EXPECT_TRUE(ids_.empty());

  add_access_points(3);
  // Three access points give the range 0 to 2. Of the four clicks the first two move the selection
  // from 0 to 2 and report an id; the last two meet the limit and report none.
  for (int i = 0; i < 4; ++i) panel_.click("Access Point/up", record_);
  EXPECT_EQ(world_.view.selected_ap, 2);
  EXPECT_EQ(ids_, (std::vector<int>{ID_SELECT_AP, ID_SELECT_AP}));
  panel_.click("Access Point/down", record_);
  EXPECT_EQ(world_.view.selected_ap, 1);

  clear_field("Access Point");
  panel_.type("7", record_);
  EXPECT_EQ(world_.view.selected_ap, 2) << "typed values are clamped too";

  // Clearing leaves no access point, so the range shrinks to 0 to 0 and the selection of 2 falls
  // back to 0.
  world_.panel.dispatch.on_control(ID_CLEAR);
  EXPECT_EQ(world_.view.selected_ap, 0);
  ids_.clear();
  panel_.click("Access Point/up", record_);
  EXPECT_EQ(world_.view.selected_ap, 0);
  EXPECT_TRUE(ids_.empty());
}

TEST_F(ControlStripsTest, TranslationAreasMoveHalfAUnitPerPixelWhileDragged) {
  panel_.drag("Translation XY", 20.0f, -10.0f, record_);
  // Half a unit per pixel makes the 20 pixels across a move of 10 units, and the 10 pixels upwards
  // a move of 5 in y.
  EXPECT_FLOAT_EQ(camera_.view_translate_xy[0], 15.0f);
  EXPECT_FLOAT_EQ(camera_.view_translate_xy[1], -16.5f);
  ASSERT_FALSE(ids_.empty());
  for (const int id : ids_) EXPECT_EQ(id, ID_VIEW_TRANSLATE_XY);

  ids_.clear();
  panel_.drag("Translation Z", 12.0f, -30.0f, record_);
  EXPECT_FLOAT_EQ(camera_.view_translate_z, 37.0f);
  EXPECT_FLOAT_EQ(camera_.view_translate_xy[0], 15.0f) << "Z moves only z";
  ASSERT_FALSE(ids_.empty());
  for (const int id : ids_) EXPECT_EQ(id, ID_VIEW_TRANSLATE_Z);
}

TEST_F(ControlStripsTest, RotationAreaTurnsTheViewAndKeepsItAProperRotation) {
  panel_.drag("Rotation", 30.0f, 10.0f, record_);
  ASSERT_FALSE(ids_.empty());
  for (const int id : ids_) EXPECT_EQ(id, ID_VIEW_ROTATION);
  const auto& m = camera_.view_rotation;
  // The starting matrix is only nearly a rotation: its first column has a squared length of about
  // 0.991. Making it proper shifts element 8, which starts at 0.56, by far less than 0.1, so a
  // larger change must come from the drag.
  EXPECT_GT(std::fabs(m[8] - kStartRotation[8]), 0.1f) << "the view turned";
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      // The dot product of two columns must be 1 for a column with itself and 0 for two different
      // ones, which is what keeps the view free of scaling and shear.
      const float dot = m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
      EXPECT_NEAR(dot, a == b ? 1.0f : 0.0f, 1e-5f);
    }
  }
}

TEST_F(ControlStripsTest, PointerOverThe3DViewDoesNothing) {
  const auto xy = camera_.view_translate_xy;
  const auto z = camera_.view_translate_z;
  const auto rotation = camera_.view_rotation;
  panel_.move_to(600.0f, 300.0f);
  // A frame with the pointer already in place lets ImGui see it over the view before the button
  // goes down.
  panel_.frame(record_);
  panel_.set_button(true);
  for (int i = 0; i < 5; ++i) {
    // The held pointer travels from (600, 300) to (640, 280), enough to count as a drag if
    // anything there listened.
    panel_.move_to(600.0f + 10.0f * i, 300.0f - 5.0f * i);
    panel_.frame(record_);
  }
  panel_.set_button(false);
  panel_.frame(record_);
  EXPECT_TRUE(ids_.empty());
  EXPECT_EQ(camera_.view_translate_xy, xy);
  EXPECT_EQ(camera_.view_translate_z, z);
  EXPECT_EQ(camera_.view_rotation, rotation);
}

}  // namespace
