// The commands called directly, as the batch planner calls them: the outcome each one hands the
// front ends (done or why not, status, whether the status only repeats the console, the file written)
// and what it leaves in the network and the working folder, which is a scratch folder.
#include "commands/commands.h"

#include <functional>
#include <optional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/plan_format.h"
#include "files/topology_file.h"
#include "tests/commands/command_failure.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/scratch_dir.h"
#include "tests/files/topology_bytes.h"
#include "tests/placement/placement_fixtures.h"
#include "tests/support/test_images.h"

namespace {

using Lines = std::vector<std::string>;


// File names in these tests are relative and resolve in the scratch folder, so numbered names such
// as Top_1.txt start from 1.
class CommandsTest : public ScratchDirTest {};

// One entry command and its expected answer. The refusal text doubles as the flag: its emptiness
// decides whether a device must have been added.
struct EntryCase {
  const char* name;
  std::function<CommandOutcome(Session&)> add;
  const char* refusal;  // empty: accepted
};

TEST_F(CommandsTest, EntriesOutsideTheRangesAreRefusedWithTheMessageAndTouchNothing) {
  const EntryCase cases[] = {
      {"access point", [](Session& n) { return command_add_access_point(n, {{16, 16, 5}, 0, Protocol::kA}); }, ""},
      {"access point x 17", [](Session& n) { return command_add_access_point(n, {{17, 1, 0}, 0, Protocol::kA}); },
       "AP position X is 17; it must be 1 to 16"},
      {"access point power -1", [](Session& n) { return command_add_access_point(n, {{1, 1, 0}, -1, Protocol::kA}); },
       "AP power is -1; it must be 0 or more"},
      {"card", [](Session& n) { return command_add_card(n, {{1, 1, 0}, Protocol::kB}); }, ""},
      {"card floor 6", [](Session& n) { return command_add_card(n, {{1, 1, 6}, Protocol::kB}); },
       "Card floor is 6; it must be 0 to 5"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    Network& network = session.network;
    CommandOutcome outcome;
    const Lines lines = console_lines_of([&] { outcome = c.add(session); });
    // An empty refusal has its terminator as first character, so this reads the expected result
    // from the text instead of keeping a second field in step with it.
    const bool accepted = c.refusal[0] == '\0';
    EXPECT_EQ(outcome.result.ok(), accepted);
    EXPECT_EQ(outcome.values_refused(), !accepted);
    // Holds for both kinds of case: a refused entry shows its message, an accepted one leaves the
    // status empty.
    EXPECT_EQ(outcome.status, c.refusal);
    EXPECT_FALSE(outcome.status_repeats_console);
    EXPECT_EQ(outcome.file_written, "");
    EXPECT_TRUE(outcome.files_not_written.empty()) << "a refused entry is no failed write";
    // Each case starts from an empty session, so the two lists together hold one device after an
    // accepted entry and none after a refused one, whichever kind was added.
    EXPECT_EQ(network.access_points().size() + network.cards().size(), accepted ? 1u : 0u);
    if (!accepted) {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(CommandsTest, AcceptedEntriesBecomeRecordsOfTheirProtocol) {
  Session session;
  Network& network = session.network;
  const Lines lines = console_lines_of([&] {
    command_add_access_point(session, {{16, 16, 5}, 10, Protocol::kA});
    command_add_card(session, {{16, 15, 5}, Protocol::kA});
  });
  // The single line must come from the second command, as no card exists when the access point is
  // added.
  EXPECT_EQ(lines, Lines{"WC 0 connected to AP 0"});
  ASSERT_EQ(network.access_points().size(), 1u);
  const AccessPoint& added = network.access_points()[0];
  EXPECT_EQ(added.cell.x, 16);
  EXPECT_EQ(added.cell.floor, 5);
  EXPECT_EQ(added.power, 10.0f);
  EXPECT_EQ(added.protocol, Protocol::kA);
  // Neither the rate nor the SSID is part of the entry: the record is completed with 54 for
  // protocol a and with 0 for the first access point.
  EXPECT_EQ(added.max_rate, 54);
  EXPECT_EQ(added.ssid, 0);
  ASSERT_EQ(network.cards().size(), 1u);
  EXPECT_EQ(network.cards()[0].cell.y, 15);
  EXPECT_EQ(network.cards()[0].protocol, Protocol::kA);
}

// One file command with the folder it finds and everything it must report. An empty string in one
// of the name fields means that no such file is expected.
struct FileCommandCase {
  const char* name;
  std::function<void()> prepare;  // what the working folder holds first
  std::function<CommandOutcome(Session&)> run;
  std::optional<CommandFailure> failure;
  const char* status;
  // True where the status tells the same as the console line even if the wording differs: "Could
  // not create file Top_1.txt" beside "Error creating file Top_1.txt".
  bool status_repeats_console;
  const char* file_written;
  const char* file_not_written;
  const char* file_not_read;
  Lines console;
};

// Turns a table entry into the list an outcome carries. Without the special case an empty name
// would become a list of one empty string, which does not equal the empty list of an outcome with
// nothing to report.
std::vector<std::string> names_of(const char* name) {
  return name[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{name};
}

TEST_F(CommandsTest, FileCommandsTellWhatTheyWroteOrWhyNot) {
  const auto nothing = [] {};
  const auto write_example = [] { write_bytes("net.top", kExampleFile); };
  // Returns a function to be run later, inside the case's folder. It captures just the pointer,
  // which stays valid because the names passed are string literals.
  const auto block = [](const char* name) { return [name] { block_file_name(name); }; };
  const auto lose_folder = [] { lose_working_folder(); };
  const auto report = [](Session& n) { return command_result_txt(n); };
  const auto export_file = [](Session& n) { return command_export(n); };
  const auto import_file = [](const char* name) { return [name](Session& n) { return command_import(n, name); }; };
  constexpr CommandFailure kFile = CommandFailure::kFileFailed;
  const FileCommandCase cases[] = {
      // The report speaks through the status message, failure included.
      {"report", nothing, report, kDone, "Created file res_1.txt", false, "res_1.txt", "", "", {}},
      // An earlier run's file of the name is passed over, whatever it is.
      {"report after another run", block("res_1.txt"), report, kDone, "Created file res_2.txt", false, "res_2.txt", "",
       "", {}},
      {"report in a folder gone", lose_folder, report, kFile, "Could not create file res_1.txt: No such file or directory",
       false, "", "res_1.txt", "", {"Error creating file res_1.txt: No such file or directory"}},
      {"export", nothing, export_file, kDone, "", false, "Top_1.txt", "", "",
       {"Network topology extracted to file Top_1.txt"}},
      {"export after another run", block("Top_1.txt"), export_file, kDone, "", false, "Top_2.txt", "", "",
       {"Network topology extracted to file Top_2.txt"}},
      {"export in a folder gone", lose_folder, export_file, kFile,
       "Could not create file Top_1.txt: No such file or directory", true, "", "Top_1.txt", "",
       {"Error creating file Top_1.txt: No such file or directory"}},
      {"import", write_example, import_file("net.top"), kDone, "", false, "", "", "",
       {"Importing network topology from net.top ........", "Importing AP: SSID=0 (3,4,1) Power=10 Protocol=g",
        "Importing WC: #=0 (5,5,1) Protocol=g", "WC 0 connected to AP 0", "net.top"}},
      // The console line is the one the original design gives; only the status says why, so the
      // batch planner prints it too.
      {"import missing", nothing, import_file("gone.top"), kFile, "Could not open file gone.top: No such file or directory",
       false, "", "", "gone.top", {"Error opening file gone.top", "gone.top"}},
  };
  // An absolute path, kept so the loop can come back even from a case that has lost its working
  // folder, where ".." cannot be relied on.
  const std::filesystem::path here = std::filesystem::current_path();
  for (const FileCommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case in a folder of its own, so the numbered files of one do not meet another's.
    std::filesystem::create_directory(here / c.name);
    // The folder is entered before prepare() runs, because the files to block, write or lose are
    // those of the current folder.
    std::filesystem::current_path(here / c.name);
    c.prepare();
    Session session;
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = c.run(session); }), c.console);
    // Comparing optionals covers both outcomes in one check: kDone is the empty optional, so a
    // command that failed differs from it as much as one that failed for another reason differs
    // from kFileFailed.
    EXPECT_EQ(failure_of(outcome), c.failure);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.status_repeats_console, c.status_repeats_console);
    EXPECT_EQ(outcome.file_written, c.file_written);
    EXPECT_EQ(outcome.files_not_written, names_of(c.file_not_written)) << "the batch planner's exit status counts them";
    EXPECT_EQ(outcome.files_not_read, names_of(c.file_not_read)) << "and these";
    if (!outcome.file_written.empty()) {
      // Looked up by its relative name, so this has to happen before the working folder is changed
      // back.
      EXPECT_TRUE(std::filesystem::is_regular_file(outcome.file_written));
    }
    std::filesystem::current_path(here);
  }
}

// The topology file holds the devices alone: an export says what of the plan it leaves out, and
// nothing when it leaves nothing out. Its channels are the rule's again on import, so a channel is
// said to be left out exactly when importing the file would give another one.
TEST_F(CommandsTest, AnExportSaysWhatOfThePlanTheTopologyFileLeavesOut) {
  // The order of the rows matters. They share one folder and each exports once, so row n writes
  // Top_n.txt, and the rows with an empty status use up a number too: the fifth writes Top_5.txt
  // and the sixth names Top_6.txt. A row inserted in the middle shifts the names in those after
  // it.
  const struct {
    bool walls;
    RadioModel model;
    int32_t channel;  // access point 1's, by hand; 0 leaves it the rule's
    const char* status;
  } cases[] = {
      {false, RadioModel::kBasic, 0, ""},
      {true, RadioModel::kBasic, 0, "Walls are not stored in Top_2.txt; save a plan to keep them"},
      {false, RadioModel::kIndoor, 0, "The indoor radio model is not stored in Top_3.txt; save a plan to keep it"},
      {true, RadioModel::kIndoor, 0,
       "Walls and the indoor radio model are not stored in Top_4.txt; save a plan to keep them"},
      {false, RadioModel::kBasic, 6, ""},  // the rule's own
      {false, RadioModel::kBasic, 3, "Channels are not stored in Top_6.txt; save a plan to keep them"},
      {true, RadioModel::kBasic, 11, "Walls and channels are not stored in Top_7.txt; save a plan to keep them"},
      {false, RadioModel::kIndoor, 1,
       "The indoor radio model and channels are not stored in Top_8.txt; save a plan to keep them"},
      {true, RadioModel::kIndoor, 2,
       "Walls, the indoor radio model and channels are not stored in Top_9.txt; save a plan to keep them"},
  };
  // One session serves all rows; the model, the devices and the walls are set afresh at the start
  // of each.
  Session session;
  Network& network = session.network;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    console_lines_of([&] { command_radio_model(session, c.model); });
    std::vector<Wall> walls;
    if (c.walls) walls.push_back(wall_of(WallMaterial::kBrick, 1, 4, 0, 4, 9));
    // Replacing the devices also drops a channel set by hand in the row before, which the check
    // below relies on.
    ASSERT_TRUE(replace_network(network, {with_ssid(make_ap(2, 2, 1, 50), 0), with_ssid(make_ap(6, 2, 1, 50), 1)},
                                {}, walls));
    // The rule gives access point 1 channel 6. The row that sets 6 by hand depends on this: its
    // channel equals the rule's, so nothing is reported as left out.
    ASSERT_EQ(network.access_points()[1].channel, 6);
    if (c.channel != 0) console_lines_of([&] { ASSERT_TRUE(command_set_channel(session, 1, c.channel).result); });
    CommandOutcome outcome;
    console_lines_of([&] { outcome = command_export(session); });
    EXPECT_TRUE(outcome.result.ok());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_FALSE(outcome.status_repeats_console);

    // The file is imported into a copy, so that the session's network remains as exported and the
    // two can be compared.
    Network imported = network;
    console_lines_of([&] { ASSERT_TRUE(import_topology(imported, outcome.file_written).result); });
    const bool same_channels = imported.access_points()[0].channel == network.access_points()[0].channel &&
                               imported.access_points()[1].channel == network.access_points()[1].channel;
    // The first letter is left off so that both "Channels are" and "and channels are" match. With
    // channel 3 set by hand the import gives 6 again, the channels differ and the status must
    // mention them; with 6 they agree and it must not.
    EXPECT_EQ(same_channels, std::string(c.status).find("hannels") == std::string::npos);
  }
}

// Two cards on (3,3,1), one on (4,3,1), one on floor 5 and one of protocol a: at 54 Mbit/s only
// a cell of its own serves a card, and none serves floor 5.
Network capped_network() {
  // The commands work on a session, so one is made for the building of the network and dropped at
  // the end.
  Session session;
  Network& network = session.network;
  console_lines_of([&] {
    // The order fixes the numbers in the expected lines: WC 0 and WC 1 on (3,3,1), WC 2 on
    // (4,3,1), WC 3 on floor 5 and WC 4 of protocol a.
    for (const CardEntry& card : {CardEntry{{3, 3, 1}, Protocol::kG}, CardEntry{{3, 3, 1}, Protocol::kG},
                                  CardEntry{{4, 3, 1}, Protocol::kG}, CardEntry{{8, 8, 5}, Protocol::kG},
                                  CardEntry{{4, 3, 1}, Protocol::kA}})
      command_add_card(session, card);
  });
  // The name is a reference into the local session, but the return type is a value, so the caller
  // gets a copy that outlives the session.
  return network;
}

// Placing for coverage asks what a card can be offered before sharing. The network has five cards,
// four of them of protocol g; WC 3 on floor 5 is out of reach, which leaves 3 of 4. Two cells hold
// those three cards, so two access points are enough.
TEST_F(CommandsTest, PlacingPrintsEachAccessPointBeforeItsConnectionsThenTheSummaryItShows) {
  // Three cards can be offered the cap alone, but the first access point carries all three.
  const std::string counts =
      "3 of 4 cards of protocol g can be offered 54 Mbit/s before sharing; the lowest is offered 54 Mbit/s; 1 cannot "
      "be served; with the present connections 0 get 54 Mbit/s or more";
  // Both methods must reach the same two access points here; the exact one adds that fewer would
  // not do.
  const struct {
    PlacementMethod method;
    std::string summary;
  } cases[] = {
      {PlacementMethod::kGreedy, "Placed 2 access points: " + counts},
      {PlacementMethod::kExact, "Placed 2 access points: " + counts + "; optimum proven: 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summary);
    // A new session for each method, so the second does not find the access points placed by the
    // first.
    Session session(capped_network());
    Network& network = session.network;
    CommandOutcome outcome;
    const Lines lines =
        console_lines_of([&] { outcome = command_place_access_points(session, request_of(100, 54, c.method)); });
    // Card 2 joins the first access point, in reach and added first, as "Add AP" would have it.
    EXPECT_EQ(lines, (Lines{"Placed AP: SSID=0 (3,3,1) Power=100 Protocol=g", "WC 0 connected to AP 0",
                            "WC 1 connected to AP 0", "WC 2 connected to AP 0",
                            "Placed AP: SSID=1 (4,3,1) Power=100 Protocol=g", c.summary,
                            "Cannot be served at 54 Mbit/s: WC 3"}));
    EXPECT_TRUE(outcome.result.ok());
    EXPECT_EQ(outcome.status, c.summary);
    // The summary is on the console too, though not as its last line: the cards that cannot be
    // served are listed after it.
    EXPECT_TRUE(outcome.status_repeats_console);
    EXPECT_EQ(outcome.file_written, "");
    // An assertion that ends the test on failure, since the next lines index the second access
    // point.
    ASSERT_EQ(network.access_points().size(), 2u);
    EXPECT_EQ(network.access_points()[1].power, 100.0f);
    EXPECT_EQ(network.access_points()[1].protocol, Protocol::kG);
  }
}

// Placing for capacity counts what each card gets after sharing, so the same cards that two access
// points cover need three here.
TEST_F(CommandsTest, PlacingForCapacityConnectsThePlannedCardsSoEachGetsTheRate) {
  // Each of the three needs the cap to itself: one access point each, then every planned card
  // joins its own.
  const std::string counts = "3 of 4 cards of protocol g get 54 Mbit/s or more with the planned connections; the "
                             "lowest gets 54 Mbit/s; 1 cannot be served";
  const struct {
    PlacementMethod method;
    std::string summary;
  } cases[] = {
      {PlacementMethod::kGreedy, "Placed 3 access points: " + counts},
      {PlacementMethod::kExact, "Placed 3 access points: " + counts + "; optimum proven: 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.summary);
    Session session(capped_network());
    Network& network = session.network;
    PlacementRequest request = request_of(100, 54, c.method);
    // The request builder is not told of a target, so it is set here; the rest of the request is
    // the same as in the coverage test.
    request.target = PlacementTarget::kCapacity;
    CommandOutcome outcome;
    const Lines lines = console_lines_of([&] { outcome = command_place_access_points(session, request); });
    // The connection lines come twice. The first access point takes all three cards as soon as it
    // is placed; once all three stand, the planned connections are made and printed, WC 0 included
    // although it stays where it was.
    EXPECT_EQ(lines, (Lines{"Placed AP: SSID=0 (3,3,1) Power=100 Protocol=g", "WC 0 connected to AP 0",
                            "WC 1 connected to AP 0", "WC 2 connected to AP 0",
                            "Placed AP: SSID=1 (3,3,1) Power=100 Protocol=g",
                            "Placed AP: SSID=2 (4,3,1) Power=100 Protocol=g", "WC 0 connected to AP 0",
                            "WC 1 connected to AP 1", "WC 2 connected to AP 2", c.summary,
                            "Cannot be served at 54 Mbit/s: WC 3"}));
    EXPECT_TRUE(outcome.result.ok());
    EXPECT_EQ(outcome.status, c.summary);
    // Card n sits on access point n. Access points 0 and 1 share the cell (3,3,1), so WC 0 and WC
    // 1 could also have ended up together on one of them, each below the target rate.
    for (const int32_t n : {0, 1, 2}) EXPECT_EQ(network.cards()[static_cast<size_t>(n)].connected_ap, n);
  }
}

// The network has cards of protocols g and a but none of b. That is no refusal: the command runs
// and reports zero. Power 1 and rate 0 are also the lowest values the request ranges allow.
TEST_F(CommandsTest, PlacingWithNothingToServeAddsNothingAndSaysSo) {
  Session session(capped_network());
  Network& network = session.network;
  CommandOutcome outcome;
  const Lines lines = console_lines_of(
      [&] { outcome = command_place_access_points(session, request_of(1, 0, PlacementMethod::kGreedy, Protocol::kB)); });
  EXPECT_EQ(lines, Lines{"Placed 0 access points: no cards of protocol b"});
  EXPECT_EQ(outcome.status, "Placed 0 access points: no cards of protocol b");
  EXPECT_TRUE(network.access_points().empty());
}

// Each row breaks one range. The accepted side of the two limits, power 1 and rate 0, is used in
// the test above.
TEST_F(CommandsTest, PlacementOutsideItsRangesIsRefusedWithWhatIsWrongAndTouchesNothing) {
  // NaN is neither below nor above a limit, so a plain "less than 1" test would accept it, and
  // infinity does satisfy "1 or more". Both have to be refused separately, with the same message
  // as a value that is too low.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    PlacementRequest request;
    const char* status;
  } cases[] = {
      {"power 0", request_of(0, 1, PlacementMethod::kGreedy), "AP power must be 1 or more"},
      {"power 0.5", request_of(0.5f, 1, PlacementMethod::kExact), "AP power must be 1 or more"},
      {"power -100", request_of(-100, 1, PlacementMethod::kGreedy), "AP power must be 1 or more"},
      {"power nan", request_of(nan, 1, PlacementMethod::kGreedy), "AP power must be 1 or more"},
      {"power inf", request_of(inf, 1, PlacementMethod::kGreedy), "AP power must be 1 or more"},
      {"rate -0.5", request_of(100, -0.5f, PlacementMethod::kGreedy), "Target rate must be 0 or more"},
      {"rate nan", request_of(100, nan, PlacementMethod::kGreedy), "Target rate must be 0 or more"},
      {"rate inf", request_of(100, inf, PlacementMethod::kExact), "Target rate must be 0 or more"},
      // Another letter would end the program in the link model.
      {"protocol x", request_of(100, 1, PlacementMethod::kGreedy, static_cast<Protocol>('x')), "Protocol must be a, b or g"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(capped_network());
    Network& network = session.network;
    CommandOutcome outcome;
    // Each case has its own session with cards that could be served, so an empty console and no
    // access points show that the planner's result was not applied.
    EXPECT_EQ(console_lines_of([&] { outcome = command_place_access_points(session, c.request); }), Lines{});
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_TRUE(outcome.values_refused());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_FALSE(outcome.status_repeats_console);
    EXPECT_TRUE(network.access_points().empty());
  }
}

// The signal target needs the indoor model before anything else; under it the signal must be
// -120 to 0 dBm, both ends included. A refusal places nothing and prints nothing.
TEST(PlaceCommandTest, SignalTargetIsRefusedOutsideTheIndoorModelAndItsRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    RadioModel model;
    float dbm;
    // Null marks a request that is accepted; its status is then checked by its form, not word for
    // word.
    const char* status;  // nullptr: planned and placed
  } cases[] = {
      {"basic model", RadioModel::kBasic, -67.0f, "The signal target needs the indoor radio model"},
      {"basic model, signal out of range too", RadioModel::kBasic, 5.0f,
       "The signal target needs the indoor radio model"},
      {"below -120", RadioModel::kIndoor, -120.5f, "Target signal must be -120 to 0 dBm"},
      {"above 0", RadioModel::kIndoor, 0.5f, "Target signal must be -120 to 0 dBm"},
      {"nan", RadioModel::kIndoor, nan, "Target signal must be -120 to 0 dBm"},
      {"-120", RadioModel::kIndoor, -120.0f, nullptr},
      {"-67", RadioModel::kIndoor, -67.0f, nullptr},
      {"0 (no cell reaches it)", RadioModel::kIndoor, 0.0f, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    Network& network = session.network;
    // Sets the radio model together with the network, which holds one card and no access point.
    ASSERT_TRUE(replace_network(network, {}, {make_card(5, 5, 1)}, {}, c.model));
    CommandOutcome outcome;
    const Lines lines =
        console_lines_of([&] { outcome = command_place_access_points(session, signal_request_of(100, c.dbm)); });
    // The check that a front end can make beforehand must agree with the command. It gives an
    // empty text for an acceptable request, so the null of the table is turned into one; a null
    // pointer cannot be compared as text.
    EXPECT_EQ(placement_request_refusal(network, signal_request_of(100, c.dbm)), c.status ? c.status : "");
    if (c.status != nullptr) {
      EXPECT_EQ(lines, Lines{});
      EXPECT_FALSE(outcome.result.ok());
      EXPECT_TRUE(outcome.values_refused());
      EXPECT_EQ(outcome.status, c.status);
      EXPECT_TRUE(network.access_points().empty());
    } else {
      EXPECT_FALSE(outcome.values_refused());
      // Searching backwards from position 0 can match at the very start or not at all, which makes
      // this a test for the prefix.
      EXPECT_EQ(outcome.status.rfind("Placed ", 0), 0u) << outcome.status;
      // The wording shows that the figures were given for a signal target and not for a rate in
      // Mbit/s.
      EXPECT_NE(outcome.status.find("dBm or more"), std::string::npos) << outcome.status;
    }
  }
}

// --- changing and removing one device ---

// AP 0 and AP 1 of protocol g far apart; card 0 on AP 0, card 1 on AP 1, card 2 of protocol a.
Network two_rooms() {
  Session session;
  Network& network = session.network;
  // The access points come first, so each card of protocol g finds its neighbour when it is added.
  // The last card finds none, as both access points are of protocol g.
  console_lines_of([&] {
    command_add_access_point(session, {{4, 4, 1}, 50, Protocol::kG});
    command_add_access_point(session, {{12, 12, 1}, 50, Protocol::kG});
    command_add_card(session, {{4, 5, 1}, Protocol::kG});
    command_add_card(session, {{12, 13, 1}, Protocol::kG});
    command_add_card(session, {{5, 5, 1}, Protocol::kA});
  });
  // Returns a copy of the network, as the session it belongs to ends here.
  return network;
}

// With two access points and three cards, 2 and 3 are the first numbers past the end. The rows
// wrong in two ways show the order of the checks: the device is looked for first, so "No access
// point 7" wins over the position X of 17.
TEST_F(CommandsTest, AChangeOfAMissingDeviceOrAnEntryOutOfRangeIsRefusedAndTouchesNothing) {
  const struct {
    const char* name;
    std::function<CommandOutcome(Session&)> change;
    const char* status;
  } cases[] = {
      {"move ap past the end", [](Session& s) { return command_move_access_point(s, 2, {5, 5, 1}); },
       "No access point 2"},
      {"move ap -1", [](Session& s) { return command_move_access_point(s, -1, {5, 5, 1}); }, "No access point -1"},
      {"move ap missing, position out too", [](Session& s) { return command_move_access_point(s, 7, {17, 5, 1}); },
       "No access point 7"},
      {"move ap x 0", [](Session& s) { return command_move_access_point(s, 0, {0, 5, 1}); },
       "AP position X is 0; it must be 1 to 16"},
      {"move ap y 17", [](Session& s) { return command_move_access_point(s, 0, {5, 17, 1}); },
       "AP position Y is 17; it must be 1 to 16"},
      {"move ap floor 6", [](Session& s) { return command_move_access_point(s, 1, {5, 5, 6}); },
       "AP floor is 6; it must be 0 to 5"},
      {"move card past the end", [](Session& s) { return command_move_card(s, 3, {5, 5, 1}); }, "No card 3"},
      {"move card floor -1", [](Session& s) { return command_move_card(s, 0, {5, 5, -1}); },
       "Card floor is -1; it must be 0 to 5"},
      {"set ap past the end", [](Session& s) { return command_set_access_point(s, 2, {{5, 5, 1}, 10, Protocol::kA}); },
       "No access point 2"},
      {"set ap missing, power out too",
       [](Session& s) { return command_set_access_point(s, 5, {{5, 5, 1}, -1, Protocol::kA}); }, "No access point 5"},
      {"set ap power -1", [](Session& s) { return command_set_access_point(s, 0, {{5, 5, 1}, -1, Protocol::kA}); },
       "AP power is -1; it must be 0 or more"},
      {"set ap x 17", [](Session& s) { return command_set_access_point(s, 0, {{17, 5, 1}, 10, Protocol::kG}); },
       "AP position X is 17; it must be 1 to 16"},
      {"set card past the end", [](Session& s) { return command_set_card(s, 12, {{5, 5, 1}, Protocol::kG}); },
       "No card 12"},
      {"set card y 0", [](Session& s) { return command_set_card(s, 2, {{5, 0, 1}, Protocol::kG}); },
       "Card pos Y is 0; it must be 1 to 16"},
      {"channel past the end", [](Session& s) { return command_set_channel(s, 2, 6); }, "No access point 2"},
      {"channel 14 of g", [](Session& s) { return command_set_channel(s, 0, 14); },
       "Channel 14 is not a channel of protocol g; it must be 1 to 13"},
      {"channel 36 of g", [](Session& s) { return command_set_channel(s, 1, 36); },
       "Channel 36 is not a channel of protocol g; it must be 1 to 13"},
      {"remove ap past the end", [](Session& s) { return command_remove_access_point(s, 2); }, "No access point 2"},
      {"remove card past the end", [](Session& s) { return command_remove_card(s, 3); }, "No card 3"},
      {"remove card lowest", [](Session& s) { return command_remove_card(s, INT32_MIN); }, "No card -2147483648"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(two_rooms());
    Network& network = session.network;
    // The whole network as text, so a refusal that altered a connection, an offer or a channel in
    // the description would show as well as one that moved the device.
    const std::string before = describe_network(network);
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = c.change(session); }), Lines{});
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_TRUE(outcome.values_refused()) << "a missing device and an entry out of range alike";
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_FALSE(outcome.status_repeats_console);
    EXPECT_FALSE(outcome.network_replaced);
    // The value -1 stands for no removal. A front end that keeps a device selected can rely on it
    // after a refused removal too.
    EXPECT_EQ(outcome.removed_access_point, -1);
    EXPECT_EQ(outcome.removed_card, -1);
    EXPECT_EQ(describe_network(network), before);
  }
}

// The status stays empty on success because the console lines already tell the change and each
// connection it altered.
TEST_F(CommandsTest, ACarriedOutChangeShowsNothingItsConsoleLinesSayWhatHappened) {
  // Each row follows from the two rooms. Setting access point 1 to protocol a, for instance, gives
  // WC 2, the card of protocol a, its first connection and takes away that of WC 1, which is of
  // protocol g. Removing access point 0 leaves WC 0 with none, as the other one is too far away.
  const struct {
    const char* name;
    std::function<CommandOutcome(Session&)> change;
    Lines console;
    // The number the device had before it was removed, or -1 in the rows that remove no access
    // point.
    int32_t removed_access_point;
    int32_t removed_card;
  } cases[] = {
      {"move ap", [](Session& s) { return command_move_access_point(s, 0, {4, 6, 1}); },
       {"AP 0 set to (4,6,1) Power=50 Protocol=g", "WC 0 connected to AP 0"}, -1, -1},
      {"move card", [](Session& s) { return command_move_card(s, 1, {4, 4, 1}); },
       {"WC 1 set to (4,4,1) Protocol=g", "WC 1 connected to AP 0"}, -1, -1},
      {"set ap", [](Session& s) { return command_set_access_point(s, 1, {{5, 6, 1}, 20, Protocol::kA}); },
       {"AP 1 set to (5,6,1) Power=20 Protocol=a", "WC 2 connected to AP 1", "WC 1 found no suitable AP to connect"},
       -1, -1},
      {"set card", [](Session& s) { return command_set_card(s, 2, {{12, 12, 1}, Protocol::kG}); },
       {"WC 2 set to (12,12,1) Protocol=g", "WC 2 connected to AP 1"}, -1, -1},
      {"remove ap", [](Session& s) { return command_remove_access_point(s, 0); },
       {"AP 0 removed", "WC 0 found no suitable AP to connect"}, 0, -1},
      {"remove card", [](Session& s) { return command_remove_card(s, 0); }, {"WC 0 removed"}, -1, 0},
      {"channel", [](Session& s) { return command_set_channel(s, 1, 13); }, {"AP 1 set to channel 13"}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session(two_rooms());
    Network& network = session.network;
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = c.change(session); }), c.console);
    EXPECT_TRUE(outcome.result.ok());
    EXPECT_EQ(outcome.status, "");
    EXPECT_FALSE(outcome.network_replaced);
    EXPECT_EQ(outcome.removed_access_point, c.removed_access_point);
    EXPECT_EQ(outcome.removed_card, c.removed_card);
    // The access points and cards are checked together, so the links between them must still agree
    // after a move, a change of protocol or a removal.
    EXPECT_TRUE(check_network_records(network.access_points(), network.cards()).ok());
  }
}

// A move checks only the position: the power and protocol it keeps may be what a file held.
TEST_F(CommandsTest, AMoveKeepsThePowerAndProtocolItFound) {
  // One power with a fraction and one below 0, which an entry would be refused for. A move must
  // carry both over unchanged.
  for (const float power : {37.5f, -5.0f}) {
    SCOPED_TRACE(power);
    // Built directly from records instead of through the add command, which would refuse the power
    // of -5.
    Session session(network_of({make_ap(4, 4, 1, power, 'a')}, {make_card(9, 9, 1, 'a')}));
    Network& network = session.network;
    CommandOutcome outcome;
    const Lines lines = console_lines_of([&] { outcome = command_move_access_point(session, 0, {9, 8, 1}); });
    EXPECT_TRUE(outcome.result.ok());
    // Just the first line is compared below; whether the card connects depends on the power. The
    // list must not be empty for that line to exist.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], power > 0 ? "AP 0 set to (9,8,1) Power=37.5 Protocol=a"
                                  : "AP 0 set to (9,8,1) Power=-5 Protocol=a");
    EXPECT_EQ(network.access_points()[0].power, power);
    EXPECT_EQ(network.access_points()[0].protocol, Protocol::kA);
    EXPECT_EQ(network.access_points()[0].cell.x, 9);
  }
  // The same for a card: it keeps protocol b even though it then finds no suitable access point
  // right beside one.
  Session session(network_of({make_ap(4, 4, 1, 10.0f)}, {make_card(9, 9, 1, 'b')}));
  Network& network = session.network;
  EXPECT_EQ(console_lines_of([&] { command_move_card(session, 0, {4, 5, 1}); }),
            (Lines{"WC 0 set to (4,5,1) Protocol=b", "WC 0 found no suitable AP to connect"}));
  EXPECT_EQ(network.cards()[0].protocol, Protocol::kB);
}

// One save or open with all it must report. There is no field for a file that could not be read;
// the loop works that out from the failure and the file not written.
struct PlanCommandCase {
  const char* name;
  std::function<CommandOutcome(Session&)> run;
  std::optional<CommandFailure> failure;
  const char* status;
  bool status_repeats_console;
  const char* file_written;
  const char* file_not_written;
  // Tells a front end that the devices it knew are gone. In these cases it goes with a successful
  // open and no other outcome.
  bool network_replaced;
  Lines console;
};

// Save and open in a folder holding office.json (a plan of the empty network) and a folder
// blocked.json, on a network of one card: the outcome, and a network replaced only by an open.
TEST_F(CommandsTest, PlanCommandsRefuseOtherNamesAndTellWhatTheyDid) {
  const auto save = [](const char* name) { return [name](Session& s) { return command_save_plan(s, name); }; };
  const auto open = [](const char* name) { return [name](Session& s) { return command_open_plan(s, name); }; };
  constexpr CommandFailure kFile = CommandFailure::kFileFailed;
  // A wrong name is told apart from a failed file. The ending is compared with its case, so
  // PLAN.JSON is refused just as plan.txt is.
  constexpr CommandFailure kName = CommandFailure::kRefused;
  const PlanCommandCase cases[] = {
      {"save", save("new.json"), kDone, "Saved plan new.json", false, "new.json", "", false, {}},
      {"save over a plan", save("office.json"), kDone, "Saved plan office.json", false, "office.json", "", false, {}},
      {"save as text", save("plan.txt"), kName, "A plan file's name must end in .json: plan.txt", false, "", "", false, {}},
      {"save in capitals", save("PLAN.JSON"), kName, "A plan file's name must end in .json: PLAN.JSON", false, "", "", false, {}},
      {"save blocked", save("blocked.json"), kFile, "Could not create file blocked.json: Is a directory", true, "",
       "blocked.json", false, {"Error creating file blocked.json: Is a directory"}},
      {"open", open("office.json"), kDone, "Opened plan office.json", false, "", "", true, {}},
      {"open a topology file", open("Top_1.txt"), kName, "A plan file's name must end in .json: Top_1.txt", false, "", "",
       false, {}},
      {"open missing", open("gone.json"), kFile, "Could not open file gone.json: No such file or directory", true, "", "",
       false, {"Error opening file gone.json: No such file or directory"}},
      {"open a folder", open("blocked.json"), kFile,
       "Could not read file blocked.json: it is a directory, not a regular file", true, "", "", false,
       {"Error reading file blocked.json: it is a directory, not a regular file"}},
  };
  for (const PlanCommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own folder, so a save over office.json in one does not change what the
    // next one opens.
    std::filesystem::create_directory(c.name);
    std::filesystem::current_path(c.name);
    // The plan in office.json has no devices while the session gets one card below, so the number
    // of cards tells which of the two networks is in place afterwards.
    const std::string empty_plan = encode_plan(Network{});
    write_bytes("office.json", std::vector<uint8_t>(empty_plan.begin(), empty_plan.end()));
    block_file_name("blocked.json");
    write_bytes("Top_1.txt", kExampleFile);
    Session session;
    Network& network = session.network;
    console_lines_of([&] { command_add_card(session, {{1, 1, 0}, Protocol::kG}); });
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = c.run(session); }), c.console);
    EXPECT_EQ(failure_of(outcome), c.failure);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.status_repeats_console, c.status_repeats_console);
    EXPECT_EQ(outcome.file_written, c.file_written);
    EXPECT_EQ(outcome.files_not_written,
              c.file_not_written[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.file_not_written});
    // A file that failed and was not one to write was one to read.
    const bool read_failed = c.failure == kFile && c.file_not_written[0] == '\0';
    EXPECT_EQ(outcome.files_not_read.size(), read_failed ? 1u : 0u);
    EXPECT_EQ(outcome.network_replaced, c.network_replaced);
    // An opened plan leaves 0 cards. A save, a refused name or a file that cannot be read leaves
    // the session's 1.
    EXPECT_EQ(network.cards().size(), c.network_replaced ? 0u : 1u);
    if (!outcome.file_written.empty()) {
      // The file must hold the present network and nothing else. For the save over a plan this
      // also proves that the old contents, a plan with no card, were replaced.
      EXPECT_EQ(read_text(outcome.file_written), encode_plan(network));
    }
    // A refused name must not leave a file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists("plan.txt") || std::filesystem::exists("PLAN.JSON"));
    std::filesystem::current_path("..");
  }
}

// The session's view choices go out with every plan saved and come back with it; a plan without
// them opens with the defaults, and a plan refused leaves them.
TEST_F(CommandsTest, PlansSaveAndRestoreTheSessionsViewChoices) {
  // The session works on this object itself and not on a copy: the assignments below change what
  // is saved, and opening a plan changes it in turn. It is declared first so that it outlives the
  // session.
  ViewChoices view{.floor = 5, .labels = LabelStyle::kScreen, .messages = MessagePlace::kOverView};
  Session session(view);
  Network& network = session.network;
  console_lines_of([&] { command_add_card(session, {{1, 1, 5}, Protocol::kG}); });
  ASSERT_TRUE(command_save_plan(session, "chosen.json").result.ok());
  EXPECT_EQ(read_text("chosen.json"), encode_plan(network, view));
  // Back to the defaults, so that the second plan is saved without a view member and the two files
  // differ in nothing but the choices.
  view = ViewChoices{};
  ASSERT_TRUE(command_save_plan(session, "plain.json").result.ok());

  ASSERT_TRUE(command_open_plan(session, "chosen.json").result.ok());
  EXPECT_EQ(view, (ViewChoices{.floor = 5, .labels = LabelStyle::kScreen, .messages = MessagePlace::kOverView}));
  // A lone brace is no complete plan, so the open fails after the file was read. The choices taken
  // from chosen.json must then still be there.
  write_bytes("broken.json", {'{'});
  console_lines_of([&] { EXPECT_FALSE(command_open_plan(session, "broken.json").result.ok()); });
  EXPECT_EQ(view.floor, 5) << "a plan refused leaves the choices";
  ASSERT_TRUE(command_open_plan(session, "plain.json").result.ok());
  EXPECT_EQ(view, ViewChoices{}) << "a plan without a view member opens with the defaults";

  // The window keeps its lasting choices over a plan that has none, never over one that has them.
  session.plan_without_view_keeps_choices = true;
  // Choices that differ both from the defaults and from those in chosen.json, so each of the two
  // opens below shows clearly whose choices won.
  view = ViewChoices{.from_above = true, .rings = RingsShown::kNone};
  ASSERT_TRUE(command_open_plan(session, "plain.json").result.ok());
  EXPECT_EQ(view, (ViewChoices{.from_above = true, .rings = RingsShown::kNone}));
  ASSERT_TRUE(command_open_plan(session, "chosen.json").result.ok());
  // The plan's choices replace the view as a whole: from_above and the rings go back to their
  // defaults instead of being mixed with the plan's floor, labels and messages.
  EXPECT_EQ(view, (ViewChoices{.floor = 5, .labels = LabelStyle::kScreen, .messages = MessagePlace::kOverView}));
}

// Without a view of its own (the batch planner), the session keeps what a plan opened had.
TEST_F(CommandsTest, SessionWithoutAViewHandsAPlansChoicesOnToTheNextSave) {
  // A plan with one choice that is not the default, so losing it between the open and the save
  // would change the file.
  const std::string chosen = encode_plan(Network{}, {.rings = RingsShown::kSelected});
  write_bytes("chosen.json", std::vector<uint8_t>(chosen.begin(), chosen.end()));
  Session session;
  Network& network = session.network;
  ASSERT_TRUE(command_open_plan(session, "chosen.json").result.ok());
  EXPECT_EQ(session.view.rings, RingsShown::kSelected);
  ASSERT_TRUE(command_save_plan(session, "again.json").result.ok());
  // The network is empty in both, so the whole file can be compared, not just its view member.
  EXPECT_EQ(read_text("again.json"), chosen);
}

// The floor image commands: what each outcome says, what it leaves in the network, and which file
// the batch planner is to name as not read.
TEST_F(CommandsTest, FloorImageCommandsSayWhatTheyDidOrWhyNot) {
  // The drawing's size of 40 by 30 is what the expected console lines report.
  ardenet_test::write_file("office-1.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(40, 30)));
  // A name that ends in .png over contents that are plain text: the refusal has to come from the
  // contents.
  ardenet_test::write_file("notes.png", "notes");
  std::filesystem::create_directory("drawings");
  // Left out, the opacity is the default, which the first row expects to be printed as 0.6.
  const auto load = [](int32_t floor, const char* file, float opacity = kDefaultImageOpacity) {
    return [=](Session& s) { return command_load_floor_image(s, floor, file, opacity); };
  };
  const auto remove = [](int32_t floor) { return [=](Session& s) { return command_remove_floor_image(s, floor); }; };
  // Two kinds of failure: a wrong floor, opacity or name is refused as a value and names no file,
  // while a file that cannot be used is a failed file and is listed as not read.
  constexpr CommandFailure kValues = CommandFailure::kValuesRefused;
  constexpr CommandFailure kFile = CommandFailure::kFileFailed;
  const struct {
    const char* name;
    std::function<CommandOutcome(Session&)> run;
    std::optional<CommandFailure> failure;
    const char* status;
    Lines console;
    const char* not_read;
    bool image_on_floor_1;  // afterwards
  } cases[] = {
      {"load", load(1, "office-1.png"), kDone, "", {"Floor 1 image: office-1.png, 40 x 30 pixels, opacity 0.6"}, "", true},
      {"load in place of one", load(2, "office-1.png", 1.0f), kDone, "",
       {"Floor 2 image: office-1.png, 40 x 30 pixels, opacity 1"}, "", false},
      {"remove", remove(2), kDone, "", {"Floor 2 image removed"}, "", false},
      {"remove none", remove(1), kValues, "Floor 1 has no image", {}, "", false},
      {"floor 6", load(6, "office-1.png"), kValues, "The image's floor is 6; it must be 0 to 5", {}, "", false},
      {"too faint", load(1, "office-1.png", 0.0f), kValues, "The image's opacity is 0; it must be 0.1 to 1", {}, "", false},
      {"no name", load(1, ""), kValues, "A floor image needs a file name", {}, "", false},
      {"missing", load(1, "gone.png"), kFile, "Could not read image gone.png: No such file or directory", {},
       "gone.png", false},
      {"no image", load(1, "notes.png"), kFile, "Could not read image notes.png: not a PNG or JPEG file", {},
       "notes.png", false},
      {"a folder", load(1, "drawings"), kFile, "Could not read image drawings: it is a directory, not a regular file", {},
       "drawings", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session session;
    // Floor 2 has an image beforehand in every case except "remove none". This gives "load in
    // place of one" something to replace and "remove" something to take away, while loading on
    // floor 1 starts without one.
    console_lines_of([&] {
      command_add_card(session, {{1, 1, 1}, Protocol::kG});
      if (std::string(c.name) != "remove none") command_load_floor_image(session, 2, "office-1.png");
    });
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = c.run(session); }), c.console);
    EXPECT_EQ(failure_of(outcome), c.failure);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_FALSE(outcome.status_repeats_console);
    EXPECT_EQ(outcome.files_not_read,
              c.not_read[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.not_read});
    // Floor 1 is looked at in all cases, so a command for floor 2 that touched the wrong floor
    // would show, as would a failed load that left an image behind.
    EXPECT_EQ(session.network.floor_image(1) != nullptr, c.image_on_floor_1);
    // The image commands must leave the devices alone, whether they succeed or fail.
    EXPECT_EQ(session.network.cards().size(), 1u);
  }
}

// A plan whose image is gone opens, and the batch planner hears of the file all the same.
TEST_F(CommandsTest, OpeningAPlanWhoseImageIsGoneNamesItAsNotRead) {
  ardenet_test::write_file("office-1.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(4, 4)));
  Session session;
  console_lines_of([&] {
    command_add_card(session, {{1, 1, 1}, Protocol::kG});
    ASSERT_TRUE(command_load_floor_image(session, 1, "office-1.png").result.ok());
  });
  ASSERT_TRUE(command_save_plan(session, "office.json").result.ok());
  // Removed after the save, so that the plan still names an image which can no longer be found.
  std::filesystem::remove("office-1.png");
  // A second session, so the image cannot come from the one that loaded it.
  Session other;
  CommandOutcome outcome;
  // The missing image is told twice: as a line of its own on the console and, after a semicolon,
  // in the status that reports the opened plan.
  EXPECT_EQ(console_lines_of([&] { outcome = command_open_plan(other, "office.json"); }),
            Lines{"Floor image office-1.png of floor 1 is missing"});
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Opened plan office.json; floor image office-1.png of floor 1 is missing");
  // Success does not mean that every file was read: the result is ok and the image is listed here
  // all the same. A caller that needs to know about missing files has to look at this list as well
  // as at the result.
  EXPECT_EQ(outcome.files_not_read, std::vector<std::string>{"office-1.png"});
  // The rest of the plan must have arrived: the one card is there although the image is not.
  EXPECT_EQ(other.network.cards().size(), 1u);
}

}  // namespace
