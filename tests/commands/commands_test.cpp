// The commands called directly, as the batch planner calls them: the outcome each one hands the
// front ends (accepted, status, whether the status only repeats the console, the file written)
// and what it leaves in the network and the working folder, which is a scratch folder.
#include "commands/commands.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/core/console_capture.h"
#include "tests/files/scratch_dir.h"
#include "tests/files/topology_bytes.h"

namespace {

using Lines = std::vector<std::string>;

constexpr const char* kWrongValues = "Wrong Values! Please try again!";

class CommandsTest : public ScratchDirTest {};

struct EntryCase {
  const char* name;
  std::function<CommandOutcome(Network&)> add;
  bool accepted;
};

TEST_F(CommandsTest, EntriesOutsideTheRangesAreRefusedWithTheMessageAndTouchNothing) {
  const EntryCase cases[] = {
      {"access point", [](Network& n) { return command_add_access_point(n, {16, 16, 5, 0, Protocol::kA}); }, true},
      {"access point x 17", [](Network& n) { return command_add_access_point(n, {17, 1, 0, 0, Protocol::kA}); }, false},
      {"access point power -1", [](Network& n) { return command_add_access_point(n, {1, 1, 0, -1, Protocol::kA}); },
       false},
      {"card", [](Network& n) { return command_add_card(n, {1, 1, 0, Protocol::kB}); }, true},
      {"card floor 6", [](Network& n) { return command_add_card(n, {1, 1, 6, Protocol::kB}); }, false},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    Network network;
    CommandOutcome outcome;
    const Lines lines = console_lines_of([&] { outcome = c.add(network); });
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_EQ(outcome.status, c.accepted ? "" : kWrongValues);
    EXPECT_FALSE(outcome.status_repeats_console);
    EXPECT_EQ(outcome.file_written, "");
    EXPECT_EQ(outcome.file_not_written, "") << "a refused entry is no failed write";
    EXPECT_EQ(network.access_points.size() + network.cards.size(), c.accepted ? 1u : 0u);
    if (!c.accepted) {
      EXPECT_TRUE(lines.empty());
    }
  }
}

TEST_F(CommandsTest, AcceptedEntriesBecomeRecordsOfTheirProtocol) {
  Network network;
  const Lines lines = console_lines_of([&] {
    command_add_access_point(network, {16, 16, 5, 10, Protocol::kA});
    command_add_card(network, {16, 15, 5, Protocol::kA});
  });
  EXPECT_EQ(lines, Lines{"WC 0 connected to AP 0"});
  ASSERT_EQ(network.access_points.size(), 1u);
  const AccessPoint& added = network.access_points[0];
  EXPECT_EQ(added.x, 16);
  EXPECT_EQ(added.floor, 5);
  EXPECT_EQ(added.power, 10.0f);
  EXPECT_EQ(added.protocol, 'a');
  EXPECT_EQ(added.max_rate, 54);
  EXPECT_EQ(added.ssid, 0);
  ASSERT_EQ(network.cards.size(), 1u);
  EXPECT_EQ(network.cards[0].y, 15);
  EXPECT_EQ(network.cards[0].protocol, 'a');
}

struct FileCommandCase {
  const char* name;
  std::function<void()> prepare;  // what the working folder holds first
  std::function<CommandOutcome(Network&)> run;
  bool accepted;
  const char* status;
  bool status_repeats_console;
  const char* file_written;
  const char* file_not_written;
  Lines console;
};

TEST_F(CommandsTest, FileCommandsTellWhatTheyWroteOrWhyNot) {
  const auto nothing = [] {};
  const auto write_example = [] { write_bytes("net.top", kExampleFile); };
  const auto block = [](const char* name) { return [name] { block_file_name(name); }; };
  const auto report = [](Network& n) { return command_result_txt(n); };
  const auto export_file = [](Network& n) { return command_export(n); };
  const auto import_file = [](const char* name) { return [name](Network& n) { return command_import(n, name); }; };
  const FileCommandCase cases[] = {
      {"report", nothing, report, true, "Created file res_1.txt", false, "res_1.txt", "", {}},
      // The report speaks through the status message, failure included.
      {"report blocked", block("res_1.txt"), report, false, "Could not create file res_1.txt", false, "",
       "res_1.txt", {"Error creating file res_1.txt"}},
      {"export", nothing, export_file, true, "", false, "Top_1.txt", "", {"Network topology extracted to file Top_1.txt"}},
      {"export blocked", block("Top_1.txt"), export_file, false, "Could not create file Top_1.txt", true, "",
       "Top_1.txt", {"Error creating file Top_1.txt"}},
      {"import", write_example, import_file("net.top"), true, "", false, "", "",
       {"Importing network topology from net.top ........", "Importing AP: SSID=0 (3,4,1) Power=10 Protocol=g",
        "Importing WC: #=0 (5,5,1) Protocol=g", "WC 0 connected to AP 0", "net.top"}},
      {"import missing", nothing, import_file("gone.top"), false, "Could not open file gone.top", true, "",
       "", {"Error opening file gone.top", "gone.top"}},
  };
  for (const FileCommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case in a folder of its own, so the numbered files of one do not meet another's.
    std::filesystem::create_directory(c.name);
    std::filesystem::current_path(c.name);
    c.prepare();
    Network network;
    CommandOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = c.run(network); }), c.console);
    EXPECT_EQ(outcome.accepted, c.accepted);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.status_repeats_console, c.status_repeats_console);
    EXPECT_EQ(outcome.file_written, c.file_written);
    EXPECT_EQ(outcome.file_not_written, c.file_not_written);
    if (!outcome.file_written.empty()) {
      EXPECT_TRUE(std::filesystem::is_regular_file(outcome.file_written));
    }
    std::filesystem::current_path("..");
  }
}

TEST(CommandToggleTest, FlipsOnlyTheSwitchItIsGivenAndShowsNothing) {
  bool flipped = false;
  bool other = false;
  EXPECT_EQ(command_toggle(flipped).status, "");
  EXPECT_TRUE(flipped);
  EXPECT_FALSE(other);
  EXPECT_TRUE(command_toggle(flipped).accepted);
  EXPECT_FALSE(flipped);
}

}  // namespace
