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
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/coverage_map.h"
#include "core/link_model.h"
#include "core/network.h"
#include "core/radio_model_editing.h"
#include "files/coverage_csv.h"
#include "maps/drawing_caches.h"
#include "panel/control_ids.h"
#include "panel/dispatch.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/full_disk.h"
#include "tests/support/test_images.h"
#include "view/fit_view.h"

namespace {

namespace fs = std::filesystem;

// Runs the panel's ids through the dispatch on a network, session and view that each test owns,
// then checks the network, the fields, the switches, the status message, the printed text and the
// files. The fixture works in a temporary folder and replaces the clock, the strip's refresh and
// the program's end with lambdas that return a set time, count calls and record the status. A text
// description of the network taken before and after a command shows whether it changed. Placement
// is tested both on the spot and on a worker, whose plan reaches the network only through a
// separate finishing call on the test's own thread.
constexpr int32_t kClockMs = 4321;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison with its expected text fails instead of the read throwing.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old folder is remembered before anything else, because TearDown has to go back to it.
    old_dir_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "ardenet-dispatch-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string's own buffer, so the pattern has to be a
    // writable string and holds the real folder name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    // The working folder belongs to the whole process, so tests of this fixture must not run side
    // by side on threads of one process.
    fs::current_path(scratch_);

    // The lambda reads the member at each call, so a test can move time on by changing now_
    // between two commands.
    dispatch_.clock = [this] { return now_; };
    dispatch_.sync_left_strip = [this] { ++sync_calls_; };
    // Records the status instead of ending the process, so the test that quits can go on and check
    // what happened.
    dispatch_.end_program = [this](int status) { ended_with_.push_back(status); };
  }

  void TearDown() override {
    // Leaves the scratch folder before removing it; otherwise the process would be left in a
    // folder that no longer exists.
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
  // The spinner writes straight into the view's selection, so narrowing its range can change
  // selected_ap without any other code touching it.
  IntSpinner spinner_{&view_.selected_ap};
  ControlDispatch dispatch_{session_, fields_, view_, spinner_};
  int32_t now_ = kClockMs;
  int sync_calls_ = 0;
  std::vector<int> ended_with_;
};

// --- the entry checks ---

enum class Group { kAccessPoint, kCard };

// One entry to try in one of the two groups. The power is used for access points only and is
// ignored for cards.
struct EntryCase {
  const char* name;
  Group group;
  int32_t x, y, floor, power;
  const char* refusal;  // empty: accepted
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const EntryCase& c) { return out << c.name; }

// Each case gets a fixture of its own, and so a new network, new fields and a new scratch folder.
class EntryCheckTest : public DispatchTest, public ::testing::WithParamInterface<EntryCase> {};

// Each limit is tried together with its nearest neighbour outside: 1 and 0, 16 and 17, floors 0
// and -1, 5 and 6. When X and the floor are both out of range, the refusal names X, so the order
// of the checks is fixed here too.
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

// The case name becomes part of the test's name, so each one must be unique and made of letters
// and digits.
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
    int32_t placement_target = kCoverageTargetItem;  // which of the target's texts Place APs reads
  } cases[] = {
      {"AP power", "2.5", ID_ADD_AP, "AP power: '2.5' is not a whole number"},
      {"AP position Y", "1,5", ID_ADD_AP, "AP position Y: '1,5' is not a whole number"},
      {"Card floor", "1e3", ID_ADD_CARD, "Card floor: '1e3' is not a whole number"},
      {"Card pos X", "", ID_ADD_CARD, "Card pos X: '' is not a whole number"},
      {"AP power", "ten", ID_PLACE_APS, "AP power: 'ten' is not a whole number"},
      {"Target rate", "1,5", ID_PLACE_APS, "Target rate: '1,5' is not a decimal number"},
      {"Target signal", "-6x", ID_PLACE_APS, "Target signal: '-6x' is not a decimal number", kSignalTargetItem},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    fields_.unreadable = {{c.field, c.text}};
    fields_.placement_target = c.placement_target;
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
  // The access point and the first card share a protocol, so that card connects. The second has
  // its list set to a, which the access point does not speak, and stays at -1, the value for no
  // connection.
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
  // The two switches are flipped in turn, so each one is seen to keep its value while the other
  // goes on and while it goes off.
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
  // Values set by hand and different from zero and from each other, so a reset or a mix-up of the
  // two counters would show.
  session_.files.report_count = 3;
  session_.files.topology_count = 5;

  EXPECT_EQ(run(ID_CLEAR), "");
  EXPECT_TRUE(network_.access_points().empty());
  EXPECT_TRUE(network_.cards().empty());
  EXPECT_EQ(session_.files.report_count, 3);
  EXPECT_EQ(session_.files.topology_count, 5);
  EXPECT_EQ(spinner_.high(), 0);

  run(ID_ADD_AP);
  // The cleared network held numbers 0 and 1. The next access point gets 0 again, not 2.
  EXPECT_EQ(network_.access_points().at(0).ssid, 0);
}

// The spinner follows the network after every command; a network replaced whole (Clear, a good
// Import) takes the selection back to the first access point, as emptying the list does.
TEST_F(DispatchTest, SpinnerRangeFollowsTheNetworkAndAReplacedOneRestartsTheSelection) {
  fields_.ap_x = 4, fields_.ap_y = 4, fields_.ap_power = 10;
  // Four access points in one cell are accepted, and the spinner's upper limit is the last index,
  // 3, not the count.
  for (int i = 0; i < 4; ++i) run(ID_ADD_AP);
  EXPECT_EQ(spinner_.high(), 3);
  view_.selected_ap = 3;
  // The export also prepares the next step: as the first of this session it writes Top_1.txt,
  // which the import below reads.
  run(ID_EXPORT);
  run(ID_RECALCULATE);
  EXPECT_EQ(view_.selected_ap, 3) << "what keeps the access points keeps the selection";

  fields_.file_name = "Top_1.txt";
  run(ID_IMPORT);
  // The range alone would not show the difference, as the imported network also has four access
  // points; only the selection tells a replaced network from a kept one.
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
  // With an empty history both commands still post a message, and neither prints a line.
  EXPECT_EQ(run(ID_UNDO), "");
  EXPECT_EQ(view_.status.status_message, "Nothing to undo");
  EXPECT_EQ(view_.status.status_time, kClockMs);
  EXPECT_EQ(run(ID_REDO), "");
  EXPECT_EQ(view_.status.status_message, "Nothing to redo");

  fields_.ap_x = 4, fields_.ap_y = 4, fields_.ap_power = 10;
  // Each add is a step of its own, so a single undo removes just the third access point and lowers
  // the limit from 2 to 1.
  for (int i = 0; i < 3; ++i) run(ID_ADD_AP);
  view_.selected_ap = 1;
  EXPECT_EQ(run(ID_UNDO), "") << "no console line";
  EXPECT_EQ(view_.status.status_message, "Undid: Add AP");
  EXPECT_EQ(network_.access_points().size(), 2u);
  EXPECT_EQ(spinner_.high(), 1);
  // The selection is still inside the smaller range. Undoing an add removes one record and does
  // not replace the network, so the selection is kept.
  EXPECT_EQ(view_.selected_ap, 1) << "AP 1 is still there";
  EXPECT_EQ(run(ID_REDO), "");
  EXPECT_EQ(view_.status.status_message, "Redid: Add AP");
  EXPECT_EQ(spinner_.high(), 2);

  run(ID_CLEAR);
  EXPECT_EQ(spinner_.high(), 0);
  view_.selected_ap = 0;
  run(ID_UNDO);
  EXPECT_EQ(view_.status.status_message, "Undid: Clear");
  // Clear is one step, so a single undo brings all three access points back.
  EXPECT_EQ(network_.access_points().size(), 3u);
  EXPECT_EQ(spinner_.high(), 2);
  EXPECT_EQ(view_.selected_ap, 0);
  EXPECT_TRUE(fs::is_empty(scratch_)) << "no file written";
}

TEST_F(DispatchTest, RecalculateReportsEmptyNetworkAndReconnects) {
  // With no access point the command prints one line and has nothing to connect.
  EXPECT_EQ(run(ID_RECALCULATE), "No APs exist!\n");
  build_small_network();
  // The connection is worked out again and printed again, although the card was already connected
  // to the same access point.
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
  // The field is read by Import only. Export takes its name from the session's counter, so this
  // text must not turn up as a file.
  fields_.file_name = "ignored.txt";
  EXPECT_EQ(run(ID_EXPORT), "Network topology extracted to file Top_1.txt\n");
  EXPECT_EQ(run(ID_EXPORT), "Network topology extracted to file Top_2.txt\n");
  // One access point and one card give exactly 46 bytes, so a change in the format or in the line
  // ends shows up here.
  EXPECT_EQ(fs::file_size("Top_1.txt"), 8u + 21u + 17u);
  EXPECT_TRUE(fs::exists("Top_2.txt"));
  EXPECT_FALSE(fs::exists("ignored.txt"));
}

TEST_F(DispatchTest, ImportRestoresExportedNetworkAndPrintsTheName) {
  build_small_network();
  // A second card, of protocol a, cannot connect to the small network's only access point, so the
  // test covers a connected card and an unconnected one.
  fields_.card_x = 2, fields_.card_protocol = 1;
  run(ID_ADD_CARD);
  run(ID_EXPORT);
  const std::string exported = describe_network(network_);
  run(ID_CLEAR);

  const std::string out = run(ID_IMPORT);  // the field still holds "Top_1.txt"
  EXPECT_EQ(describe_network(network_), exported);
  // Only the start and the end of the output are fixed. The end shows that the cards are connected
  // during the import and that the file name is printed last.
  EXPECT_THAT(out, ::testing::StartsWith("Importing network topology from Top_1.txt"));
  EXPECT_THAT(out, ::testing::EndsWith("WC 1 found no suitable AP to connect\nTop_1.txt\n"));
}

TEST_F(DispatchTest, ImportOfMissingNameStillPrintsTheName) {
  fields_.file_name = "no such file.txt";
  const std::string out = run(ID_IMPORT);
  // The name is printed as the last line even though the file could not be opened.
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

TEST_F(DispatchTest, ResultTxtShowsTheCreatedFileAndRestartsTheTime) {
  build_small_network();
  EXPECT_EQ(run(ID_RESULT_TXT), "");
  EXPECT_TRUE(fs::exists("res_1.txt"));
  EXPECT_EQ(view_.status.status_message, "Created file res_1.txt");
  EXPECT_EQ(view_.status.status_time, kClockMs);
  EXPECT_TRUE(view_.status.status_visible);

  // The second report gets the next number and replaces both the message and its time, so the
  // message is shown for a full period again.
  now_ = kClockMs + 700;
  run(ID_RESULT_TXT);
  EXPECT_TRUE(fs::exists("res_2.txt"));
  EXPECT_EQ(view_.status.status_message, "Created file res_2.txt");
  EXPECT_EQ(view_.status.status_time, kClockMs + 700);
}

// The Layer list refuses the signal layer under the basic model, putting capacity back;
// under the indoor model Save Map then writes the signal map, and the capacity map again once the
// plan is back in the basic model.
TEST_F(DispatchTest, LayerListAndSaveMapFollowTheRadioModel) {
  build_small_network();
  view_.switches.map_layer = kSignalLayer;
  EXPECT_EQ(run(ID_MAP_LAYER), "");
  EXPECT_EQ(view_.switches.map_layer, kCapacityLayer);
  EXPECT_EQ(view_.status.status_message, "The signal map needs the indoor radio model");
  EXPECT_TRUE(view_.status.alarm);
  EXPECT_TRUE(fs::is_empty(scratch_));

  {
    const ConsoleCapture swallowed;
    switch_radio_model(network_, RadioModel::kIndoor);
  }
  view_.status.status_visible = false;
  view_.switches.map_layer = kSignalLayer;
  run(ID_MAP_LAYER);
  EXPECT_EQ(view_.switches.map_layer, kSignalLayer);
  EXPECT_FALSE(view_.status.status_visible);
  EXPECT_EQ(run(ID_SAVE_MAP), "Signal map of protocol g written to file map_1.png\n");
  EXPECT_EQ(view_.status.status_message, "Created files map_1.png and map_1.csv");
  EXPECT_EQ(read_file("map_1.csv").substr(0, 36), "floor,x,y,protocol,best_ap,rssi_dbm\n");

  {
    const ConsoleCapture swallowed;
    switch_radio_model(network_, RadioModel::kBasic);
  }
  EXPECT_EQ(run(ID_SAVE_MAP), "Coverage map of protocol g written to file map_2.png\n");
  EXPECT_EQ(read_file("map_2.csv").substr(0, 41), "floor,x,y,protocol,best_ap,capacity_mbps\n");
  release_drawing_caches();  // the images' font caches, as the program frees them at its end
}

// Every layer of the table that needs the indoor model: the list refuses it under the basic model
// with its own reason, and under the indoor model Save Map writes that layer's map.
TEST_F(DispatchTest, EveryIndoorLayerIsRefusedUnderTheBasicModelAndSavedUnderTheIndoor) {
  build_small_network();
  const std::map<MapLayer, std::string> value_column = {
      {kSignalLayer, "rssi_dbm"}, {kChannelLayer, "channel"}, {kHeardLayer, "aps_heard"}, {kSinrLayer, "sinr_db"}};
  int number = 0;
  for (const MapLayerEntry& entry : kMapLayers) {
    if (!entry.needs_indoor_model) continue;
    SCOPED_TRACE(std::string(entry.name));
    {
      const ConsoleCapture swallowed;
      switch_radio_model(network_, RadioModel::kBasic);
    }
    view_.switches.map_layer = entry.layer;
    EXPECT_EQ(run(ID_MAP_LAYER), "");
    EXPECT_EQ(view_.switches.map_layer, kCapacityLayer);
    EXPECT_EQ(view_.status.status_message, entry.needs_indoor_model);
    EXPECT_TRUE(view_.status.alarm);
    {
      const ConsoleCapture swallowed;
      switch_radio_model(network_, RadioModel::kIndoor);
    }
    view_.status.status_visible = false;
    view_.switches.map_layer = entry.layer;
    run(ID_MAP_LAYER);
    EXPECT_EQ(view_.switches.map_layer, entry.layer);
    EXPECT_FALSE(view_.status.status_visible);
    const std::string name = "map_" + std::to_string(++number);
    EXPECT_EQ(run(ID_SAVE_MAP), std::string(entry.kind) + " map of protocol g written to file " + name + ".png\n");
    const std::string csv = read_file(name + ".csv");
    const std::string header = csv.substr(0, csv.find('\n'));
    EXPECT_EQ(header.substr(header.rfind(',') + 1), value_column.at(entry.layer)) << "the layer's own CSV";
  }
  EXPECT_EQ(number, static_cast<int>(value_column.size()));
  release_drawing_caches();
}

// The Map tab's "Save Map" writes the next map files of the protocol shown, numbered per run as a
// script's are; the File tab's buttons save and open the plan named in its field.
TEST_F(DispatchTest, SaveMapAndThePlanButtonsWriteAndReadTheirFiles) {
  build_small_network();
  // List value 1 is protocol a, which must appear in the printed line in place of the starting
  // value's g.
  view_.switches.map_protocol = 1;
  EXPECT_EQ(run(ID_SAVE_MAP), "Coverage map of protocol a written to file map_1.png\n");
  EXPECT_EQ(view_.status.status_message, "Created files map_1.png and map_1.csv");
  run(ID_SAVE_MAP);
  EXPECT_TRUE(fs::exists("map_2.csv"));
  EXPECT_NE(fs::file_size("map_1.csv"), 0u);

  const std::string before = describe_network(network_);
  EXPECT_EQ(fields_.plan_file, "plan.json") << "the field's start";
  run(ID_SAVE_PLAN);
  EXPECT_EQ(view_.status.status_message, "Saved plan plan.json");
  // Clearing between the save and the open makes sure that the network compared afterwards came
  // out of the file.
  run(ID_CLEAR);
  run(ID_OPEN_PLAN);
  EXPECT_EQ(view_.status.status_message, "Opened plan plan.json");
  EXPECT_EQ(describe_network(network_), before);

  fields_.plan_file = "plan.txt";
  // The name is refused before a file is created, so nothing is left on disk under the wrong
  // ending.
  run(ID_SAVE_PLAN);
  EXPECT_EQ(view_.status.status_message, "A plan file's name must end in .json: plan.txt");
  EXPECT_FALSE(fs::exists("plan.txt"));
  release_drawing_caches();
}

// "Load Image" and "Remove Image" work on the floor the View tab shows, floor 0 while all are shown;
// a file that cannot be read, or a floor without an image, is a red status and changes nothing.
TEST_F(DispatchTest, TheImageButtonsWorkOnTheFloorTheViewShows) {
  ardenet_test::write_file("office.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(20, 10)));
  EXPECT_EQ(fields_.floor_image, "") << "the field's start";
  run(ID_LOAD_IMAGE);
  EXPECT_EQ(view_.status.status_message, "A floor image needs a file name");
  EXPECT_TRUE(view_.status.alarm);

  fields_.floor_image = "office.png";
  EXPECT_EQ(run(ID_LOAD_IMAGE), "Floor 0 image: office.png, 20 x 10 pixels, opacity 0.6\n");
  view_.choices.floor = 3;
  EXPECT_EQ(run(ID_LOAD_IMAGE), "Floor 3 image: office.png, 20 x 10 pixels, opacity 0.6\n");
  view_.choices = {.floor = 4, .from_above = true};
  EXPECT_EQ(run(ID_LOAD_IMAGE), "Floor 4 image: office.png, 20 x 10 pixels, opacity 0.6\n");
  ASSERT_EQ(network_.floor_images().size(), 3u);

  view_.choices = {.from_above = true};  // the plan view of all floors shows floor 0
  EXPECT_EQ(run(ID_REMOVE_IMAGE), "Floor 0 image removed\n");
  EXPECT_EQ(run(ID_REMOVE_IMAGE), "");
  EXPECT_EQ(view_.status.status_message, "Floor 0 has no image");
  EXPECT_TRUE(view_.status.alarm);

  const std::string before = describe_network(network_);
  view_.choices = {.floor = 3};
  fields_.floor_image = "gone.png";
  EXPECT_EQ(run(ID_LOAD_IMAGE), "");
  EXPECT_EQ(view_.status.status_message, "Could not read image gone.png: No such file or directory");
  EXPECT_TRUE(view_.status.alarm);
  EXPECT_EQ(describe_network(network_), before);
  run(ID_UNDO);
  EXPECT_EQ(view_.status.status_message, "Undid: Floor Image");
  EXPECT_EQ(network_.floor_images().size(), 3u) << "the removal undone";
}

// The Map tab's "Floors" reach "Save Map": only those floors' rows and tiles.
TEST_F(DispatchTest, SaveMapWritesTheFloorsTheMapTabNames) {
  build_small_network();
  view_.switches.map_first_floor = 2;
  view_.switches.map_last_floor = 3;
  run(ID_SAVE_MAP);
  EXPECT_EQ(read_file("map_1.csv"), coverage_map_csv(compute_coverage_map(network_, Protocol::kG), {2, 3}));
  release_drawing_caches();
}

// "Copy walls to floors" copies the walls of the floor shown (floor 0 while all are drawn, the
// plan view's floor) to the floors its lists name, as `copy walls` does; the status says how many.
TEST_F(DispatchTest, CopyWallsCopiesTheFloorShownToTheListedFloors) {
  console_lines_of([&] {
    ASSERT_TRUE(command_add_wall(session_, wall_of(WallMaterial::kBrick, 0, 2, 0, 2, 16)).result);
    ASSERT_TRUE(command_add_wall(session_, wall_of(WallMaterial::kGlass, 3, 0, 5, 16, 5)).result);
  });
  fields_.copy_first_floor = 1;
  fields_.copy_last_floor = 2;
  EXPECT_EQ(run(ID_COPY_WALLS), "Wall 2 added: brick, 8 dB, floor 1 from (2,0) to (2,16)\n"
                                "Wall 3 added: brick, 8 dB, floor 2 from (2,0) to (2,16)\n"
                                "Copied 2 walls from floor 0 to floors 1 to 2\n");
  EXPECT_EQ(view_.status.status_message, "Copied 2 walls from floor 0 to floors 1 to 2");
  view_.choices = {.floor = 3, .from_above = true};
  fields_.copy_first_floor = 0;
  fields_.copy_last_floor = 0;
  run(ID_COPY_WALLS);
  EXPECT_EQ(network_.walls().back(), wall_of(WallMaterial::kGlass, 0, 0, 5, 16, 5));
  EXPECT_EQ(run(ID_COPY_WALLS), "No walls copied from floor 3 to floor 0; 1 already there\n");
  EXPECT_FALSE(view_.status.alarm) << "nothing to copy is no refusal";
}

// "Fit View" moves the camera in use, the other camera left as it was.
TEST_F(DispatchTest, FitViewMovesTheCameraInUseOnly) {
  build_small_network();
  const Camera plan = view_.plan_camera;
  run(ID_FIT_VIEW);
  EXPECT_NE(view_.camera.view_translate_z, Camera{}.view_translate_z);
  EXPECT_EQ(view_.camera.view_rotation, Camera{}.view_rotation);
  EXPECT_EQ(view_.plan_camera.view_translate_z, plan.view_translate_z);
  ViewState fitted;
  fit_view(fitted, network_);
  EXPECT_EQ(view_.camera.view_translate_xy, fitted.camera.view_translate_xy);
  EXPECT_EQ(view_.camera.view_translate_z, fitted.camera.view_translate_z);
}

// --- placement ---

// Off the window's thread: the worker plans on a copy, the network stays as it was until the
// frame that finds the work ended applies the plan, as one step.
class PlacementOffFrameTest : public DispatchTest {
 protected:
  void SetUp() override {
    DispatchTest::SetUp();
    dispatch_.long_work_off_frame = true;
    {
      const ConsoleCapture swallowed;
      for (int i = 0; i < 40; ++i) add_card(network_, make_card(1 + (i * 5) % 16, 1 + (i * 3) % 16, i % 5, 'g'));
    }
    fields_.ap_power = 60, fields_.ap_protocol = 3;
    fields_.target_rate = 0.5f;
  }
  // Finishes the work once it has ended, as the frames do; what the finish printed.
  std::string finish() {
    for (int i = 0; i < 2000 && !dispatch_.long_work().ended(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const ConsoleCapture capture;
    dispatch_.finish_long_work();
    return capture.text();
  }
};

TEST_F(PlacementOffFrameTest, ThePlanIsAppliedAsOneStepWhenTheFrameFindsItDone) {
  const std::string before = describe_network(network_);
  EXPECT_EQ(run(ID_PLACE_APS), "") << "nothing is printed or placed while it plans";
  EXPECT_TRUE(dispatch_.long_work().running());
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_FALSE(view_.status.status_visible);

  const std::string printed = finish();
  EXPECT_FALSE(dispatch_.long_work().running());
  EXPECT_NE(printed.find("Placed AP: SSID=0"), std::string::npos) << printed;
  ASSERT_FALSE(network_.access_points().empty());
  EXPECT_EQ(view_.status.status_message.rfind("Placed ", 0), 0u) << view_.status.status_message;
  // The same plan as on the spot, from outside: every card is offered the rate.
  Session session;
  Network& on_the_spot = session.network;
  ASSERT_TRUE(replace_network(on_the_spot, {}, {}));
  {
    const ConsoleCapture swallowed;
    for (int i = 0; i < 40; ++i) add_card(on_the_spot, make_card(1 + (i * 5) % 16, 1 + (i * 3) % 16, i % 5, 'g'));
    PlacementRequest request;
    request.protocol = Protocol::kG, request.power = 60, request.rate = 0.5f;
    command_place_access_points(session, request);
  }
  EXPECT_EQ(describe_network(network_), describe_network(on_the_spot));

  run(ID_UNDO);
  EXPECT_EQ(view_.status.status_message, "Undid: Place APs");
  EXPECT_EQ(describe_network(network_), before) << "one step";
}

TEST_F(PlacementOffFrameTest, WhatWouldChangeTheNetworkWaitsWhileItPlans) {
  run(ID_PLACE_APS);
  ASSERT_TRUE(dispatch_.long_work().running());
  const std::string before = describe_network(network_);
  // These commands are refused while the worker plans on its copy of the network. The list also
  // has the report and a second placement, so only one plan is under way at a time.
  for (const int id : {ID_ADD_AP, ID_ADD_CARD, ID_CLEAR, ID_DEMO_NODES, ID_RECALCULATE, ID_IMPORT, ID_RESULT_TXT,
                       ID_OPEN_PLAN, ID_UNDO, ID_PLACE_APS}) {
    SCOPED_TRACE(id);
    view_.status.status_visible = false;
    EXPECT_EQ(run(id), "");
    EXPECT_EQ(view_.status.status_message, "Busy: placing access points");
    EXPECT_TRUE(view_.status.status_visible);
  }
  EXPECT_EQ(describe_network(network_), before);
  // What only reads it, or only the view, goes on.
  view_.status.status_visible = false;
  run(ID_TOGGLE_TEXT);
  EXPECT_TRUE(view_.switches.show_text);
  // Saving a plan is allowed while the worker runs, because it writes the network to a file and
  // leaves it as it is.
  run(ID_SAVE_PLAN);
  EXPECT_EQ(view_.status.status_message, "Saved plan plan.json");
  // The refused commands must not have stopped the work, so it is brought to its end and its plan
  // still arrives.
  finish();
  EXPECT_FALSE(network_.access_points().empty());
}

TEST_F(PlacementOffFrameTest, CancelPlacesNothingAndIsNoStep) {
  const std::string before = describe_network(network_);
  run(ID_PLACE_APS);
  // The cancel is only a request to the worker. The result is dropped, and the message posted,
  // when finish collects the ended work.
  run(ID_CANCEL_WORK);
  EXPECT_EQ(finish(), "");
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_EQ(view_.status.status_message, "Placing access points cancelled; nothing was placed");
  // The 40 cards of SetUp were added without the dispatch and are no steps either, so the history
  // must be empty.
  EXPECT_EQ(session_.history.undo_steps(), 0u);
}

TEST_F(PlacementOffFrameTest, APlanForANetworkChangedMeanwhileIsNotApplied) {
  run(ID_PLACE_APS);
  {
    const ConsoleCapture swallowed;
    add_card(network_, make_card(8, 8, 1, 'g'));  // past the dispatch, as nothing in the window may
  }
  const std::string changed = describe_network(network_);
  EXPECT_EQ(finish(), "");
  EXPECT_EQ(describe_network(network_), changed);
  EXPECT_EQ(view_.status.status_message,
            "The network changed while access points were being placed; nothing was placed");
}

TEST_F(PlacementOffFrameTest, ARequestThatCannotBePlannedIsRefusedAtOnce) {
  fields_.ap_power = 0;
  run(ID_PLACE_APS);
  // The power is checked before any worker starts, so a refusal shows at once and there is nothing
  // to finish.
  EXPECT_FALSE(dispatch_.long_work().running());
  EXPECT_EQ(view_.status.status_message, "AP power must be 1 or more");
}

TEST_F(DispatchTest, PlaceApsPlacesGreedilyWithTheAccessPointGroupsPowerAndProtocol) {
  {
    const ConsoleCapture swallowed;
    add_card(network_, make_card(3, 3, 1, 'a'));
    add_card(network_, make_card(3, 3, 1, 'g'));
  }
  fields_.ap_x = 9, fields_.ap_y = 10, fields_.ap_floor = 4, fields_.ap_power = 100, fields_.ap_protocol = 1;
  fields_.target_rate = 54.0f;
  const std::string summary =
      "Placed 1 access point: 1 of 1 cards of protocol a can be offered 54 Mbit/s before sharing; the lowest is "
      "offered 54 Mbit/s; with the present connections 1 gets 54 Mbit/s or more";

  EXPECT_EQ(run(ID_PLACE_APS), "Placed AP: SSID=0 (3,3,1) Power=100 Protocol=a\nWC 0 connected to AP 0\n" + summary + "\n");
  ASSERT_EQ(network_.access_points().size(), 1u);
  EXPECT_EQ(network_.access_points()[0].power, 100.0f);
  EXPECT_TRUE(view_.status.status_visible);
  EXPECT_EQ(view_.status.status_message, summary);
  EXPECT_EQ(view_.status.status_time, kClockMs);
  EXPECT_EQ(fields_.ap_x, 9) << "the access point group keeps its entries";
  EXPECT_EQ(fields_.ap_floor, 4);
  EXPECT_EQ(sync_calls_, 0);
}

TEST_F(DispatchTest, PlaceApsTakesTheTargetListAndTheExactCheck) {
  // Two cards in one cell at 30 Mbit/s: offered the cap alone, 27 each when they share.
  const struct {
    int32_t target;
    bool exact;
    size_t placed;
    std::string summary;
  } cases[] = {
      {0, false, 1,
       "Placed 1 access point: 2 of 2 cards of protocol a can be offered 30 Mbit/s before sharing; the lowest is "
       "offered 54 Mbit/s; with the present connections 0 get 30 Mbit/s or more"},
      {0, true, 1,
       "Placed 1 access point: 2 of 2 cards of protocol a can be offered 30 Mbit/s before sharing; the lowest is "
       "offered 54 Mbit/s; with the present connections 0 get 30 Mbit/s or more; optimum proven: 1"},
      {1, false, 2,
       "Placed 2 access points: all 2 cards of protocol a get 30 Mbit/s or more with the planned connections; the "
       "lowest gets 54 Mbit/s"},
      {1, true, 2,
       "Placed 2 access points: all 2 cards of protocol a get 30 Mbit/s or more with the planned connections; the "
       "lowest gets 54 Mbit/s; optimum proven: 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summary);
    clear_network(network_);
    {
      const ConsoleCapture swallowed;
      add_card(network_, make_card(3, 3, 1, 'a'));
      add_card(network_, make_card(3, 3, 1, 'a'));
    }
    fields_.ap_power = 100, fields_.ap_protocol = 1;
    fields_.target_rate = 30.0f;
    fields_.placement_target = c.target;
    fields_.placement_exact = c.exact;
    run(ID_PLACE_APS);
    EXPECT_EQ(network_.access_points().size(), c.placed);
    EXPECT_EQ(view_.status.status_message, c.summary);
  }
}

// The Target list's "signal" reads the field's signal in dBm, not its rate: refused under the
// basic model, on the spot and off the frame alike; under the indoor model every card hears its
// access point.
TEST_F(DispatchTest, PlaceApsWithTheSignalTargetReadsTheFieldAsDbmUnderTheIndoorModelOnly) {
  {
    const ConsoleCapture swallowed;
    add_card(network_, make_card(3, 3, 1, 'g'));
    add_card(network_, make_card(12, 12, 3, 'g'));
  }
  fields_.ap_power = 100, fields_.ap_protocol = 3;
  fields_.target_rate = 30.0f;  // a rate no card here could get
  fields_.target_signal = -50.0f;
  fields_.placement_target = kSignalTargetItem;
  for (const bool off_frame : {false, true}) {
    SCOPED_TRACE(off_frame ? "off the frame" : "on the spot");
    dispatch_.long_work_off_frame = off_frame;
    EXPECT_EQ(run(ID_PLACE_APS), "");
    EXPECT_FALSE(dispatch_.long_work().running());
    EXPECT_EQ(view_.status.status_message, "The signal target needs the indoor radio model");
    EXPECT_TRUE(view_.status.alarm);
    EXPECT_TRUE(network_.access_points().empty());
  }
  dispatch_.long_work_off_frame = false;
  {
    const ConsoleCapture swallowed;
    switch_radio_model(network_, RadioModel::kIndoor);
  }
  run(ID_PLACE_APS);
  EXPECT_EQ(view_.status.status_message,
            "Placed 2 access points: 2 of 2 cards of protocol g hear an access point at -50 dBm or more; the weakest "
            "hears -19.8 dBm; with the present connections 2 hear their access point at -50 dBm or more");
  for (const WifiCard& card : network_.cards()) {
    ASSERT_GE(card.connected_ap, 0);
    const IndoorLink link =
        link_signal(network_.access_points()[static_cast<size_t>(card.connected_ap)], card, network_.environment());
    ASSERT_TRUE(link.rssi_dbm.has_value());
    EXPECT_GE(*link.rssi_dbm, -50.0);
  }
}

TEST_F(DispatchTest, PlaceApsWithAPowerBelowOneOrANegativeRateSaysWhichAndResetsNothing) {
  build_small_network();
  const std::string before = describe_network(network_);
  // Each case has one bad value beside a good one: the first two keep a valid rate of 1, the last
  // a valid power of 100, so the message can name only the value at fault.
  const struct {
    int32_t power;
    float rate;
    const char* status;
  } cases[] = {
      {0, 1.0f, "AP power must be 1 or more"},  // the power the group starts with
      {-3, 1.0f, "AP power must be 1 or more"},
      {100, -0.25f, "Target rate must be 0 or more"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    fields_.ap_x = 7, fields_.ap_power = c.power;
    fields_.target_rate = c.rate;
    view_.status.status_visible = false;
    EXPECT_EQ(run(ID_PLACE_APS), "");
    EXPECT_EQ(describe_network(network_), before);
    EXPECT_TRUE(view_.status.status_visible);
    EXPECT_EQ(view_.status.status_message, c.status);
    EXPECT_EQ(fields_.ap_x, 7);
    EXPECT_EQ(fields_.ap_power, c.power);
    // Exact comparison is right here, as the float must be left untouched and not computed again.
    EXPECT_EQ(fields_.target_rate, c.rate);
  }
  EXPECT_EQ(sync_calls_, 0);
}

TEST_F(DispatchTest, TargetRateFieldHasNoActionOfItsOwn) {
  fields_.ap_power = 100;
  fields_.target_rate = 0.5f;
  {
    const ConsoleCapture swallowed;
    add_card(network_, make_card(3, 3, 1));
  }
  EXPECT_EQ(run(ID_TARGET_RATE), "");
  EXPECT_TRUE(network_.access_points().empty());
  EXPECT_FALSE(view_.status.status_visible);
}

// --- the ids without an action, and Quit ---

TEST_F(DispatchTest, IdsWithoutActionChangeNothing) {
  build_small_network();
  // Out-of-range entries: a field id must not run the group's check.
  fields_.ap_x = 0;
  // With the 0 in X this makes both groups invalid, so an add started by mistake would post a
  // refusal and show up in the checks below.
  fields_.card_floor = 9;
  const std::string before = describe_network(network_);
  // The list mixes named ids with plain numbers, a negative one and the largest int: the dispatch
  // must accept any value and do nothing for those it has no action for.
  const int ids[] = {ID_VIEW_TRANSLATE_XY, ID_VIEW_TRANSLATE_Z, ID_VIEW_ROTATION, 3, ID_FIELD_X, ID_FIELD_Y,
                     ID_FIELD_FLOOR, ID_FIELD_POWER, 9, 11, ID_AP_PROTOCOL, ID_CARD_PROTOCOL, ID_SELECT_AP,
                     ID_MAP_PROTOCOL, 27, ID_PLAN_FILE, ID_CLICK_PLACES, -1, INT_MAX};
  for (int id : ids) {
    EXPECT_EQ(run(id), "") << id;
  }
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_EQ(fields_.ap_x, 0);
  EXPECT_EQ(fields_.card_floor, 9);
  EXPECT_FALSE(view_.status.status_visible);
  EXPECT_FALSE(view_.switches.show_text);
  EXPECT_FALSE(view_.switches.solid_floors);
  EXPECT_FALSE(view_.switches.show_map);
  EXPECT_EQ(sync_calls_, 0);
  EXPECT_TRUE(ended_with_.empty());
  EXPECT_TRUE(fs::is_empty(scratch_));
}

TEST_F(DispatchTest, QuitEndsTheProgramWithStatusOneAndTouchesNothingElse) {
  build_small_network();
  const std::string before = describe_network(network_);
  EXPECT_EQ(run(ID_QUIT), "");
  // The hook returns instead of ending the process, so the vector shows one call, with status 1.
  EXPECT_EQ(ended_with_, std::vector<int>{1});
  EXPECT_EQ(describe_network(network_), before);
  EXPECT_FALSE(view_.status.status_visible);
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
  // Both cameras are moved away from their start, so the first reset shows that it touches only
  // the one in use and the second that it follows the choice of view.
  view_.camera.view_translate_z = 400.0f;
  view_.plan_camera.view_translate_z = 30.0f;
  run(ID_RESET_VIEW);
  EXPECT_EQ(view_.camera.view_translate_z, Camera{}.view_translate_z);
  EXPECT_EQ(view_.plan_camera.view_translate_z, 30.0f);
  view_.choices.from_above = true;
  run(ID_RESET_VIEW);
  EXPECT_EQ(view_.plan_camera.view_translate_z, plan_view_start_camera().view_translate_z);

  const std::string before = describe_network(network_);
  // Choices that differ from the defaults, so an id that reset any of them would fail the
  // comparison after the loop.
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
