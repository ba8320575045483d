// The panel's dispatch without a window: every id's action on a session of its own, the live
// variables, the switches, the spinner and the status message, run in a scratch working folder so
// the files it writes are checked and removed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>  // chdir, getcwd, mkdtemp

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/link_model.h"
#include "core/network.h"
#include "core/radio_model_editing.h"
#include "maps/drawing_caches.h"
#include "panel/control_ids.h"
#include "panel/dispatch.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/full_disk.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kClockMs = 4321;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_dir_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "ardenet-dispatch-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    fs::current_path(scratch_);

    dispatch_.clock = [this] { return now_; };
    dispatch_.sync_left_strip = [this] { ++sync_calls_; };
    dispatch_.end_program = [this](int status) { ended_with_.push_back(status); };
  }

  void TearDown() override {
    fs::current_path(old_dir_);
    fs::remove_all(scratch_);
  }

  // Runs one id and returns what it wrote on the console.
  std::string run(int id) {
    const ConsoleCapture capture;
    dispatch_.on_control(id);
    return capture.text();
  }

  // AP 0 at (8,8,2) with card 0 connected to it: a network a rejection must leave alone.
  void build_small_network() {
    add_access_point(network_, make_ap(8, 8, 2, 100.0f));
    const ConsoleCapture swallowed;
    add_card(network_, make_card(8, 9, 2));
  }

  fs::path old_dir_;
  fs::path scratch_;
  Session session_;
  Network& network_ = session_.network;
  PanelFields fields_;
  ViewState view_;
  IntSpinner spinner_{&view_.selected_ap};
  ControlDispatch dispatch_{session_, fields_, view_, spinner_};
  int32_t now_ = kClockMs;
  int sync_calls_ = 0;
  std::vector<int> ended_with_;
};

// --- the entry checks ---

enum class Group { kAccessPoint, kCard };

struct EntryCase {
  const char* name;
  Group group;
  int32_t x, y, floor, power;
  const char* refusal;  // empty: accepted
};

std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.name; }

class EntryCheckTest : public DispatchTest, public ::testing::WithParamInterface<EntryCase> {};

const EntryCase kEntryCases[] = {
    {"ApLowestCorner", Group::kAccessPoint, 1, 1, 0, 0, ""},
    {"ApHighestCorner", Group::kAccessPoint, 16, 16, 5, 0, ""},
    {"ApLargePower", Group::kAccessPoint, 8, 8, 2, INT32_MAX, ""},
    {"ApX0", Group::kAccessPoint, 0, 1, 0, 0, "AP position X is 0; it must be 1 to 16"},
    {"ApX17", Group::kAccessPoint, 17, 1, 0, 0, "AP position X is 17; it must be 1 to 16"},
    {"ApY0", Group::kAccessPoint, 1, 0, 0, 0, "AP position Y is 0; it must be 1 to 16"},
    {"ApY17", Group::kAccessPoint, 1, 17, 0, 0, "AP position Y is 17; it must be 1 to 16"},
    {"ApFloorMinus1", Group::kAccessPoint, 1, 1, -1, 0, "AP floor is -1; it must be 0 to 5"},
    {"ApFloor6", Group::kAccessPoint, 1, 1, 6, 0, "AP floor is 6; it must be 0 to 5"},
    {"ApPowerMinus1", Group::kAccessPoint, 1, 1, 0, -1, "AP power is -1; it must be 0 or more"},
    {"ApXMostNegative", Group::kAccessPoint, INT32_MIN, 1, 0, 0, "AP position X is -2147483648; it must be 1 to 16"},
    {"ApXAndFloorBothOut", Group::kAccessPoint, 0, 1, 9, 0, "AP position X is 0; it must be 1 to 16"},
    {"CardLowestCorner", Group::kCard, 1, 1, 0, 0, ""},
    {"CardHighestCorner", Group::kCard, 16, 16, 5, 0, ""},
    {"CardX0", Group::kCard, 0, 1, 0, 0, "Card pos X is 0; it must be 1 to 16"},
    {"CardX17", Group::kCard, 17, 1, 0, 0, "Card pos X is 17; it must be 1 to 16"},
    {"CardY0", Group::kCard, 1, 0, 0, 0, "Card pos Y is 0; it must be 1 to 16"},
    {"CardY17", Group::kCard, 1, 17, 0, 0, "Card pos Y is 17; it must be 1 to 16"},
    {"CardFloorMinus1", Group::kCard, 1, 1, -1, 0, "Card floor is -1; it must be 0 to 5"},
    {"CardFloor6", Group::kCard, 1, 1, 6, 0, "Card floor is 6; it must be 0 to 5"},
    {"CardYLargest", Group::kCard, 1, INT32_MAX, 0, 0, "Card pos Y is 2147483647; it must be 1 to 16"},
};

// A refusal names the field and its range and leaves every field as it was, so the value to
// correct stays in sight.
TEST_P(EntryCheckTest, AcceptsOrRefusesNamingTheFieldAndResetsNothing) {
  const EntryCase& c = GetParam();
  build_small_network();
  const std::string before = describe_network(network_);
  const bool is_ap = c.group == Group::kAccessPoint;
  // The other group holds odd values that no reset would give.
  if (is_ap) {
    fields_.ap_x = c.x, fields_.ap_y = c.y, fields_.ap_floor = c.floor, fields_.ap_power = c.power, fields_.ap_protocol = 2;
    fields_.card_x = 7, fields_.card_y = 9, fields_.card_floor = 3, fields_.card_protocol = 1;
  } else {
    fields_.card_x = c.x, fields_.card_y = c.y, fields_.card_floor = c.floor, fields_.card_protocol = 2;
    fields_.ap_x = 7, fields_.ap_y = 9, fields_.ap_floor = 3, fields_.ap_power = 42, fields_.ap_protocol = 1;
  }

  const std::string out = run(is_ap ? ID_ADD_AP : ID_ADD_CARD);

  const bool accepted = c.refusal[0] == '\0';
  if (accepted) {
    EXPECT_FALSE(view_.status.status_visible);
    EXPECT_EQ(sync_calls_, 0);
    if (is_ap) {
      ASSERT_EQ(network_.access_points().size(), 2u);
      const AccessPoint& ap = network_.access_points()[1];
      EXPECT_EQ(ap.cell.x, c.x);
      EXPECT_EQ(ap.cell.y, c.y);
      EXPECT_EQ(ap.cell.floor, c.floor);
      EXPECT_EQ(ap.power, static_cast<float>(c.power));
      EXPECT_EQ(ap.protocol, Protocol::kB);
      EXPECT_EQ(ap.ssid, 1);
      EXPECT_EQ(fields_.ap_x, c.x);  // an accepted entry keeps its fields
      EXPECT_EQ(fields_.ap_power, c.power);
    } else {
      ASSERT_EQ(network_.cards().size(), 2u);
      const WifiCard& card = network_.cards()[1];
      EXPECT_EQ(card.cell.x, c.x);
      EXPECT_EQ(card.cell.y, c.y);
      EXPECT_EQ(card.cell.floor, c.floor);
      EXPECT_EQ(card.protocol, Protocol::kB);
      EXPECT_EQ(out, "WC 1 found no suitable AP to connect\n");  // the only AP speaks g
      EXPECT_EQ(fields_.card_x, c.x);
    }
    return;
  }

  EXPECT_EQ(describe_network(network_), before);
  EXPECT_EQ(out, "");
  EXPECT_TRUE(view_.status.status_visible);
  EXPECT_EQ(view_.status.status_message, c.refusal);
  EXPECT_EQ(view_.status.status_time, kClockMs);
  EXPECT_EQ(sync_calls_, 0) << "no field is put back";
  if (is_ap) {
    EXPECT_EQ(fields_.ap_x, c.x);
    EXPECT_EQ(fields_.ap_y, c.y);
    EXPECT_EQ(fields_.ap_floor, c.floor);
    EXPECT_EQ(fields_.ap_power, c.power);
  } else {
    EXPECT_EQ(fields_.card_x, c.x);
    EXPECT_EQ(fields_.card_y, c.y);
    EXPECT_EQ(fields_.card_floor, c.floor);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryCheckTest, ::testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A field whose text holds no whole number refuses every button that reads it, naming it, before
// its command runs; a field the button does not read does not matter.
TEST_F(DispatchTest, AFieldHoldingNoNumberRefusesTheButtonsThatReadIt) {
  build_small_network();
  const std::string before = describe_network(network_);
  const struct {
    const char* field;
    const char* text;
    int id;
    const char* status;
  } cases[] = {
      {"AP power", "2.5", ID_ADD_AP, "AP power: '2.5' is not a whole number"},
      {"AP position Y", "1,5", ID_ADD_AP, "AP position Y: '1,5' is not a whole number"},
      {"Card floor", "1e3", ID_ADD_CARD, "Card floor: '1e3' is not a whole number"},
      {"Card pos X", "", ID_ADD_CARD, "Card pos X: '' is not a whole number"},
      {"AP power", "ten", ID_PLACE_APS, "AP power: 'ten' is not a whole number"},
      {"Target rate", "1,5", ID_PLACE_APS, "Target rate: '1,5' is not a decimal number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    fields_.unreadable = {{c.field, c.text}};
    fields_.ap_power = 100;  // what the field held last, which the button must not use
    view_.status.status_visible = false;
    EXPECT_EQ(run(c.id), "");
    EXPECT_EQ(describe_network(network_), before);
    EXPECT_TRUE(view_.status.status_visible);
    EXPECT_EQ(view_.status.status_message, c.status);
    EXPECT_EQ(fields_.unreadable.at(c.field), c.text) << "the text stays as typed";
  }
  fields_.unreadable = {{"Card pos X", "x"}};
  fields_.ap_power = 10;
  run(ID_ADD_AP);
  EXPECT_EQ(network_.access_points().size(), 2u) << "Add AP does not read the card's fields";
}

// --- the adds ---

TEST_F(DispatchTest, ProtocolListValuesBecomeLetters) {
  const struct {
    int32_t list_value;
    char letter;
  } cases[] = {{1, 'a'}, {2, 'b'}, {3, 'g'}};
  for (const auto& c : cases) {
    fields_.ap_protocol = c.list_value;
    fields_.card_protocol = c.list_value;
    run(ID_ADD_AP);
    run(ID_ADD_CARD);
    EXPECT_EQ(protocol_letter(network_.access_points().back().protocol), c.letter) << c.list_value;
    EXPECT_EQ(protocol_letter(network_.cards().back().protocol), c.letter) << c.list_value;
  }
  ASSERT_EQ(network_.access_points().size(), 3u);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(network_.access_points()[i].ssid, i);
    EXPECT_EQ(network_.access_points()[i].max_rate, 54);
  }
}

TEST_F(DispatchTest, AddedCardConnectsWithItsConsoleLine) {
  fields_.ap_x = 3, fields_.ap_y = 4, fields_.ap_floor = 1, fields_.ap_power = 10;
  EXPECT_EQ(run(ID_ADD_AP), "");
  fields_.card_x = 5, fields_.card_y = 5, fields_.card_floor = 1;
  EXPECT_EQ(run(ID_ADD_CARD), "WC 0 connected to AP 0\n");
  fields_.card_protocol = 1;
  EXPECT_EQ(run(ID_ADD_CARD), "WC 1 found no suitable AP to connect\n");
  EXPECT_EQ(network_.cards()[0].connected_ap, 0);
  EXPECT_EQ(network_.cards()[1].connected_ap, -1);
}

// --- the switches and the network commands ---

TEST_F(DispatchTest, TogglesFlipTheirOwnSwitchOnly) {
  run(ID_TOGGLE_TEXT);
  EXPECT_TRUE(view_.switches.show_text);
  EXPECT_FALSE(view_.switches.solid_floors);
  run(ID_SOLID_FLOORS);
  EXPECT_TRUE(view_.switches.solid_floors);
  run(ID_TOGGLE_TEXT);
  EXPECT_FALSE(view_.switches.show_text);
  EXPECT_TRUE(view_.switches.solid_floors);
  run(ID_SOLID_FLOORS);
  EXPECT_FALSE(view_.switches.solid_floors);
}

TEST_F(DispatchTest, ToggleMapFlipsTheMapAloneAndShowsNothing) {
  build_small_network();
  const std::string before = describe_network(network_);
  EXPECT_EQ(run(ID_TOGGLE_MAP), "");
  EXPECT_TRUE(view_.switches.show_map);
  EXPECT_FALSE(view_.switches.show_text);
  EXPECT_FALSE(view_.switches.solid_floors);
  run(ID_TOGGLE_MAP);
  EXPECT_FALSE(view_.switches.show_map);
  EXPECT_FALSE(view_.status.status_visible);
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_TRUE(fs::is_empty(scratch_)) << "the map is drawn in the view, no file is written";
}

TEST_F(DispatchTest, ClearEmptiesNetworkKeepsCountersAndRestartsSsids) {
  build_small_network();
  run(ID_ADD_AP);
  session_.files.report_count = 3;
  session_.files.topology_count = 5;

  EXPECT_EQ(run(ID_CLEAR), "");
  EXPECT_TRUE(network_.access_points().empty());
  EXPECT_TRUE(network_.cards().empty());
  EXPECT_EQ(session_.files.report_count, 3);
  EXPECT_EQ(session_.files.topology_count, 5);
  EXPECT_EQ(spinner_.high(), 0);

  run(ID_ADD_AP);
  EXPECT_EQ(network_.access_points().at(0).ssid, 0);
}

// The spinner follows the network after every command; a network replaced whole (Clear, a good
// Import) takes the selection back to the first access point, as emptying the list does.
TEST_F(DispatchTest, SpinnerRangeFollowsTheNetworkAndAReplacedOneRestartsTheSelection) {
  fields_.ap_x = 4, fields_.ap_y = 4, fields_.ap_power = 10;
  for (int i = 0; i < 4; ++i) run(ID_ADD_AP);
  EXPECT_EQ(spinner_.high(), 3);
  view_.selected_ap = 3;
  run(ID_EXPORT);
  run(ID_RECALCULATE);
  EXPECT_EQ(view_.selected_ap, 3) << "what keeps the access points keeps the selection";

  fields_.file_name = "Top_1.txt";
  run(ID_IMPORT);
  EXPECT_EQ(spinner_.high(), 3);
  EXPECT_EQ(view_.selected_ap, 0) << "the import replaced the network, though AP 3 is back";

  view_.selected_ap = 2;
  fields_.file_name = "no such file.txt";
  run(ID_IMPORT);
  EXPECT_EQ(view_.selected_ap, 2) << "a failed import leaves the network, and so the selection";
  run(ID_CLEAR);
  EXPECT_EQ(spinner_.high(), 0);
  EXPECT_EQ(view_.selected_ap, 0);
}

// Undo and Redo post their status like any command; the spinner follows the network they leave,
// and an undone clear, which puts every record back, starts it afresh as a replaced network does.
TEST_F(DispatchTest, UndoAndRedoPostTheirStatusAndTheSpinnerFollows) {
  EXPECT_EQ(run(ID_UNDO), "");
  EXPECT_EQ(view_.status.status_message, "Nothing to undo");
  EXPECT_EQ(view_.status.status_time, kClockMs);
  EXPECT_EQ(run(ID_REDO), "");
  EXPECT_EQ(view_.status.status_message, "Nothing to redo");

  fields_.ap_x = 4, fields_.ap_y = 4, fields_.ap_power = 10;
  for (int i = 0; i < 3; ++i) run(ID_ADD_AP);
  view_.selected_ap = 1;
  EXPECT_EQ(run(ID_UNDO), "") << "no console line";
  EXPECT_EQ(view_.status.status_message, "Undid: Add AP");
  EXPECT_EQ(network_.access_points().size(), 2u);
  EXPECT_EQ(spinner_.high(), 1);
  EXPECT_EQ(view_.selected_ap, 1) << "AP 1 is still there";
  EXPECT_EQ(run(ID_REDO), "");
  EXPECT_EQ(view_.status.status_message, "Redid: Add AP");
  EXPECT_EQ(spinner_.high(), 2);

  run(ID_CLEAR);
  EXPECT_EQ(spinner_.high(), 0);
  view_.selected_ap = 0;
  run(ID_UNDO);
  EXPECT_EQ(view_.status.status_message, "Undid: Clear");
  EXPECT_EQ(network_.access_points().size(), 3u);
  EXPECT_EQ(spinner_.high(), 2);
  EXPECT_EQ(view_.selected_ap, 0);
  EXPECT_TRUE(fs::is_empty(scratch_)) << "no file written";
}

TEST_F(DispatchTest, RecalculateReportsEmptyNetworkAndReconnects) {
  EXPECT_EQ(run(ID_RECALCULATE), "No APs exist!\n");
  build_small_network();
  EXPECT_EQ(run(ID_RECALCULATE), "WC 0 connected to AP 0\n");
}

TEST_F(DispatchTest, DemoNodesAddsToWhatExists) {
  session_.random.seed(7);
  const std::string first = run(ID_DEMO_NODES);
  EXPECT_EQ(network_.access_points().size(), 2u);
  EXPECT_EQ(network_.cards().size(), 10u);
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 10);
  run(ID_DEMO_NODES);
  ASSERT_EQ(network_.access_points().size(), 4u);
  ASSERT_EQ(network_.cards().size(), 20u);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(network_.access_points()[i].ssid, i);
  for (const WifiCard& card : network_.cards()) EXPECT_EQ(card.protocol, Protocol::kG);
}

// --- the files ---

TEST_F(DispatchTest, ExportWritesNumberedFilesWhateverTheFieldSays) {
  build_small_network();
  fields_.file_name = "ignored.txt";
  EXPECT_EQ(run(ID_EXPORT), "Network topology extracted to file Top_1.txt\n");
  EXPECT_EQ(run(ID_EXPORT), "Network topology extracted to file Top_2.txt\n");
  EXPECT_EQ(fs::file_size("Top_1.txt"), 8u + 21u + 17u);
  EXPECT_TRUE(fs::exists("Top_2.txt"));
  EXPECT_FALSE(fs::exists("ignored.txt"));
}

TEST_F(DispatchTest, ImportRestoresExportedNetworkAndPrintsTheName) {
  build_small_network();
  fields_.card_x = 2, fields_.card_protocol = 1;
  run(ID_ADD_CARD);
  run(ID_EXPORT);
  const std::string exported = describe_network(network_);
  run(ID_CLEAR);

  const std::string out = run(ID_IMPORT);  // the field still holds "Top_1.txt"
  EXPECT_EQ(describe_network(network_), exported);
  EXPECT_THAT(out, ::testing::StartsWith("Importing network topology from Top_1.txt"));
  EXPECT_THAT(out, ::testing::EndsWith("WC 1 found no suitable AP to connect\nTop_1.txt\n"));
}

TEST_F(DispatchTest, ImportOfMissingNameStillPrintsTheName) {
  fields_.file_name = "no such file.txt";
  const std::string out = run(ID_IMPORT);
  EXPECT_THAT(out, ::testing::EndsWith("\nno such file.txt\n"));
  EXPECT_TRUE(network_.access_points().empty());
  EXPECT_TRUE(network_.cards().empty());
}

TEST_F(DispatchTest, FailedImportOrExportShowsWhyAndGoodOnesShowNothing) {
  build_small_network();
  run(ID_EXPORT);
  fields_.file_name = "Top_1.txt";
  run(ID_IMPORT);
  EXPECT_FALSE(view_.status.status_visible);

  // The console line is the one the original design gives; the status says why.
  fields_.file_name = "no such file.txt";
  EXPECT_EQ(run(ID_IMPORT), "Error opening file no such file.txt\nno such file.txt\n");
  EXPECT_TRUE(view_.status.status_visible);
  EXPECT_EQ(view_.status.status_message, "Could not open file no such file.txt: No such file or directory");
  EXPECT_EQ(view_.status.status_time, kClockMs);

  fs::create_directory("folder.txt");
  fields_.file_name = "folder.txt";
  EXPECT_EQ(run(ID_IMPORT), "Error reading file folder.txt: it is a directory, not a regular file\nfolder.txt\n");
  EXPECT_EQ(view_.status.status_message, "Could not read file folder.txt: it is a directory, not a regular file");

  // A file that cannot take the bytes (a full disk) is no success either, and the field keeps
  // the name it had.
  now_ = kClockMs + 300;
  std::string out;
  {
    const ScopedFullDisk full;
    out = run(ID_EXPORT);
  }
  EXPECT_EQ(out, "Error writing file Top_2.txt: File too large\n");
  EXPECT_EQ(view_.status.status_message, "Could not write file Top_2.txt: File too large");
  EXPECT_EQ(view_.status.status_time, kClockMs + 300);
  EXPECT_EQ(fields_.file_name, "folder.txt");
  EXPECT_FALSE(fs::exists("Top_2.txt"));
}

// A folder an earlier run wrote in: Export passes over its files, "File name" then names the file
// written, and Import reads that one, not the earlier run's Top_1.txt.
TEST_F(DispatchTest, ExportAfterAnEarlierRunNamesItsOwnFileForTheImport) {
  {
    std::ofstream earlier("Top_1.txt", std::ios::binary);
    earlier.write("\0\0\0\0\0\0\0\0", 8);  // an empty network
  }
  build_small_network();
  EXPECT_EQ(fields_.file_name, "Top_1.txt");
  EXPECT_EQ(run(ID_EXPORT), "Network topology extracted to file Top_2.txt\n");
  EXPECT_EQ(fields_.file_name, "Top_2.txt");
  const std::string exported = describe_network(network_);
  run(ID_CLEAR);
  EXPECT_THAT(run(ID_IMPORT), ::testing::StartsWith("Importing network topology from Top_2.txt"));
  EXPECT_EQ(describe_network(network_), exported);
  EXPECT_EQ(read_file("Top_1.txt"), std::string(8, '\0')) << "the earlier run's file as it was";
}

// --- the View tab ---

// A refused entry and a file that could not be read or written are alarms, which the banner shows
// red; everything else is shown in the panel's text colour.
TEST_F(DispatchTest, StatusOfARefusalOrAFailedFileIsAnAlarm) {
  build_small_network();
  fs::create_directory("Top_2147483647.txt");
  const struct {
    const char* name;
    std::function<void()> set_up;
    int id;
    bool alarm;
  } cases[] = {
      {"entry out of range", [&] { fields_.ap_x = 17; }, ID_ADD_AP, true},
      {"field holding no number", [&] { fields_.unreadable = {{"Card floor", "1e3"}}; }, ID_ADD_CARD, true},
      {"plan name refused", [&] { fields_.plan_file = "plan.txt"; }, ID_SAVE_PLAN, true},
      // The last number there is, taken: no name is left to create.
      {"file not created", [&] { session_.files.topology_count = INT32_MAX; }, ID_EXPORT, true},
      {"file not opened", [&] { fields_.file_name = "gone.txt"; }, ID_IMPORT, true},
      {"report written", [] {}, ID_RESULT_TXT, false},
      {"plan saved", [&] { fields_.plan_file = "plan.json"; }, ID_SAVE_PLAN, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fields_ = PanelFields{};
    view_.status = StatusMessage{};
    c.set_up();
    run(c.id);
    EXPECT_TRUE(view_.status.status_visible);
    EXPECT_EQ(view_.status.alarm, c.alarm) << view_.status.status_message;
  }
}

TEST_F(DispatchTest, ResetViewPutsTheCameraInUseBackAndTheChoicesHaveNoAction) {
  build_small_network();
  view_.camera.view_translate_z = 400.0f;
  view_.plan_camera.view_translate_z = 30.0f;
  run(ID_RESET_VIEW);
  EXPECT_EQ(view_.camera.view_translate_z, Camera{}.view_translate_z);
  EXPECT_EQ(view_.plan_camera.view_translate_z, 30.0f);
  view_.choices.from_above = true;
  run(ID_RESET_VIEW);
  EXPECT_EQ(view_.plan_camera.view_translate_z, plan_view_start_camera().view_translate_z);

  const std::string before = describe_network(network_);
  const ViewChoices choices{.floor = 2, .from_above = true, .rings = RingsShown::kNone};
  view_.choices = choices;
  for (const int id : {ID_FROM_ABOVE, ID_FLOORS_SHOWN, ID_LABEL_STYLE, ID_RINGS_SHOWN, ID_MESSAGE_PLACE}) {
    EXPECT_EQ(run(id), "") << id;
  }
  EXPECT_EQ(view_.choices, choices);
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_FALSE(view_.status.status_visible);
}

// The window's session saves the view's choices with the plan and an open restores them; a plan
// without them brings the defaults back.
TEST_F(DispatchTest, PlanButtonsSaveAndRestoreTheViewsChoices) {
  ViewState view;
  Session session{view.choices};
  Network& network = session.network;
  IntSpinner spinner{&view.selected_ap};
  ControlDispatch dispatch{session, fields_, view, spinner};
  view.choices = {.floor = 5, .labels = LabelStyle::kScreen, .messages = MessagePlace::kOverView};
  fields_.plan_file = "chosen.json";
  dispatch.on_control(ID_SAVE_PLAN);
  view.choices = ViewChoices{};
  fields_.plan_file = "plain.json";
  dispatch.on_control(ID_SAVE_PLAN);

  fields_.plan_file = "chosen.json";
  dispatch.on_control(ID_OPEN_PLAN);
  EXPECT_EQ(view.status.status_message, "Opened plan chosen.json");
  EXPECT_EQ(view.choices, (ViewChoices{.floor = 5, .labels = LabelStyle::kScreen, .messages = MessagePlace::kOverView}));
  fields_.plan_file = "plain.json";
  dispatch.on_control(ID_OPEN_PLAN);
  EXPECT_EQ(view.choices, ViewChoices{});
}

}  // namespace
