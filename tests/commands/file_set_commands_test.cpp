// The map and csv commands as the batch planner calls them, in a scratch folder: what their files
// hold, a failed file told on the console and in the status while the other is still written,
// numbers per kind that pass over an earlier run's files, and the network left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/radio_model_editing.h"
#include "core/signal_map.h"
#include "files/coverage_csv.h"
#include "files/report_tables_csv.h"
#include "maps/coverage_png.h"
#include "maps/drawing_caches.h"
#include "tests/commands/command_failure.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/full_disk.h"
#include "tests/files/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Font caches are freed once the tests are done, as ardenet-plan does at its end.
class DrawingCaches : public testing::Environment {
 public:
  // Runs once after all tests of the program, not after each, so tests that draw can share the
  // caches up to then.
  void TearDown() override { release_drawing_caches(); }
};
// The variable exists so that the call is made while globals are set up, before the tests start.
// GoogleTest takes ownership of the object, so it must not be deleted here.
testing::Environment* const kDrawingCaches = testing::AddGlobalTestEnvironment(new DrawingCaches);

// Two protocols, two cards sharing an access point (so a refresh of their stored capacities, as
// the report makes, would change them) and one card that has no access point of its protocol.
Network small_network() {
  Network network;
  // Built with the core functions and not the commands, so no session and no file number is
  // involved. The connection lines they print are captured and dropped.
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 4, 1, 10.0f, 'g'));
    add_access_point(network, make_ap(12, 12, 2, 60.0f, 'a'));
    add_card(network, make_card(5, 5, 1, 'g'));
    add_card(network, make_card(4, 4, 1, 'g'));
    add_card(network, make_card(9, 9, 3, 'b'));
  });
  return network;
}

// Built from the range of bytes, so zero bytes inside an image are kept and the comparison covers
// the whole file.
std::string text_of(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class FileSetCommandsTest : public ScratchDirTest {};

TEST_F(FileSetCommandsTest, MapWritesTheMapsImageAndCsvAndChangesNothingButItsNumber) {
  Session session(small_network());
  Network& network = session.network;
  const CoverageMap expected = compute_coverage_map(network, Protocol::kA);
  const std::string before = describe_network(network);
  CommandOutcome outcome;
  const Lines console = console_lines_of([&] { outcome = command_coverage_map(session, Protocol::kA); });
  EXPECT_EQ(console, Lines{"Coverage map of protocol a written to file map_1.png"});
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Created files map_1.png and map_1.csv");
  EXPECT_EQ(outcome.file_written, "map_1.png");
  EXPECT_FALSE(outcome.status_repeats_console);
  EXPECT_EQ(read_text("map_1.png"), text_of(render_coverage_png(network, expected)));
  EXPECT_EQ(read_text("map_1.csv"), coverage_map_csv(expected));
  EXPECT_EQ(session.files.map_count, 2);
  session.files.map_count = 1;
  EXPECT_EQ(describe_network(network), before);
}

// A run of floors reaches the image and the CSV; floors that are none or run backwards are
// refused for their values, write nothing and keep the number free.
TEST_F(FileSetCommandsTest, AMapOfSomeFloorsHoldsThoseAloneAndWrongFloorsAreRefused) {
  Session session(small_network());
  const CoverageMap expected = compute_coverage_map(session.network, Protocol::kG);
  struct Case {
    FloorRange floors;
    const char* status;
  } refusals[] = {
      {{2, 1}, "The map's floors run from 2 to 1; the first must be the lower"},
      {{0, 6}, "Floor 6 is not a floor; floors are 0 to 5"},
      {{-1, 3}, "Floor -1 is not a floor; floors are 0 to 5"},
  };
  for (const Case& c : refusals) {
    CommandOutcome outcome;
    EXPECT_TRUE(console_lines_of([&] { outcome = command_coverage_map(session, Protocol::kG, 1.0f, c.floors); }).empty());
    EXPECT_TRUE(outcome.values_refused()) << c.status;
    EXPECT_EQ(outcome.status, c.status);
  }
  EXPECT_FALSE(std::filesystem::exists("map_1.png"));
  EXPECT_EQ(session.files.map_count, 1);

  CommandOutcome outcome;
  console_lines_of([&] { outcome = command_coverage_map(session, Protocol::kG, 1.0f, {1, 3}); });
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(read_text("map_1.png"), text_of(render_coverage_png(session.network, expected, 1.0f, {1, 3})));
  EXPECT_EQ(read_text("map_1.csv"), coverage_map_csv(expected, {1, 3}));

  console_lines_of([&] {
    switch_radio_model(session.network, RadioModel::kIndoor);
    outcome = command_signal_map(session, Protocol::kG, {2, 2});
  });
  EXPECT_TRUE(outcome.result.ok());
  const SignalMap signal = compute_signal_map(session.network, Protocol::kG);
  EXPECT_EQ(read_text("map_2.png"), text_of(render_signal_png(session.network, signal, {2, 2})));
  EXPECT_EQ(read_text("map_2.csv"), signal_map_csv(signal, {2, 2}));
  EXPECT_TRUE(command_signal_map(session, Protocol::kG, {3, 2}).values_refused());
  EXPECT_EQ(session.files.map_count, 3);
}

// Under the indoor model the signal map takes the coverage map's next number; under the
// default one it is refused for its values, writes nothing and keeps the number free.
TEST_F(FileSetCommandsTest, SignalMapWritesItsImageAndCsvOnlyUnderTheIndoorModel) {
  Session session(small_network());
  Network& network = session.network;
  CommandOutcome outcome;
  EXPECT_TRUE(console_lines_of([&] { outcome = command_signal_map(session, Protocol::kG); }).empty());
  EXPECT_FALSE(outcome.result.ok());
  EXPECT_TRUE(outcome.values_refused());
  EXPECT_EQ(outcome.status, "The signal map needs the indoor radio model");
  EXPECT_FALSE(std::filesystem::exists("map_1.png"));
  EXPECT_FALSE(std::filesystem::exists("map_1.csv"));
  EXPECT_EQ(session.files.map_count, 1);

  console_lines_of([&] {
    switch_radio_model(network, RadioModel::kIndoor);
    command_coverage_map(session, Protocol::kG);
  });
  const SignalMap expected = compute_signal_map(network, Protocol::kG);
  const std::string before = describe_network(network);
  const Lines console = console_lines_of([&] { outcome = command_signal_map(session, Protocol::kG); });
  EXPECT_EQ(console, Lines{"Signal map of protocol g written to file map_2.png"});
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_FALSE(outcome.values_refused());
  EXPECT_EQ(outcome.status, "Created files map_2.png and map_2.csv");
  EXPECT_EQ(outcome.file_written, "map_2.png");
  EXPECT_EQ(read_text("map_2.png"), text_of(render_signal_png(network, expected)));
  EXPECT_EQ(read_text("map_2.csv"), signal_map_csv(expected));
  EXPECT_EQ(read_text("map_2.csv").substr(0, 36), "floor,x,y,protocol,best_ap,rssi_dbm\n");
  EXPECT_EQ(session.files.map_count, 3);
  EXPECT_EQ(describe_network(network), before);
}

// Every layer that needs the indoor model is refused under the basic one with its own reason,
// writing nothing and keeping the number free; under the indoor model it writes its image and CSV
// under the next number, with its console line, changing nothing in the network.
TEST_F(FileSetCommandsTest, EveryLayerMapWritesItsFilesOnlyWhereTheModelHasIt) {
  const struct {
    MapLayer layer;
    const char* refusal;  // under the basic model; none where it is written
    const char* console;
    std::vector<uint8_t> (*png)(const Network&);
    std::string (*csv)(const Network&);
  } cases[] = {
      {kCapacityLayer, nullptr, "Coverage map of protocol g written to file map_1.png",
       [](const Network& n) { return render_coverage_png(n, compute_coverage_map(n, Protocol::kG)); },
       [](const Network& n) { return coverage_map_csv(compute_coverage_map(n, Protocol::kG)); }},
      {kSignalLayer, "The signal map needs the indoor radio model", "Signal map of protocol g written to file map_1.png",
       [](const Network& n) { return render_signal_png(n, compute_signal_map(n, Protocol::kG)); },
       [](const Network& n) { return signal_map_csv(compute_signal_map(n, Protocol::kG)); }},
      {kChannelLayer, "The channel map needs the indoor radio model",
       "Channel map of protocol g written to file map_1.png",
       [](const Network& n) { return render_channel_png(n, compute_channel_map(n, Protocol::kG)); },
       [](const Network& n) { return channel_map_csv(compute_channel_map(n, Protocol::kG)); }},
      {kHeardLayer, "The heard map needs the indoor radio model", "Heard map of protocol g written to file map_1.png",
       [](const Network& n) { return render_heard_png(n, compute_heard_map(n, Protocol::kG)); },
       [](const Network& n) { return heard_map_csv(compute_heard_map(n, Protocol::kG)); }},
      {kSinrLayer, "The SINR map needs the indoor radio model", "SINR map of protocol g written to file map_1.png",
       [](const Network& n) { return render_sinr_png(n, compute_sinr_map(n, Protocol::kG)); },
       [](const Network& n) { return sinr_map_csv(compute_sinr_map(n, Protocol::kG)); }},
  };
  ASSERT_EQ(std::size(cases), std::size(kMapLayers)) << "a case for every layer";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(map_layer_entry(c.layer).name));
    std::filesystem::remove("map_1.png");
    std::filesystem::remove("map_1.csv");
    for (const RadioModel model : {RadioModel::kBasic, RadioModel::kIndoor}) {
      Session session(small_network());
      console_lines_of([&] { switch_radio_model(session.network, model); });
      const std::string before = describe_network(session.network);
      CommandOutcome outcome;
      const Lines console = console_lines_of([&] { outcome = command_layer_map(session, c.layer, Protocol::kG); });
      EXPECT_EQ(describe_network(session.network), before);
      if (model == RadioModel::kBasic && c.refusal) {
        EXPECT_TRUE(console.empty());
        EXPECT_TRUE(outcome.values_refused());
        EXPECT_EQ(outcome.status, c.refusal);
        EXPECT_FALSE(std::filesystem::exists("map_1.png"));
        EXPECT_EQ(session.files.map_count, 1);
        continue;
      }
      EXPECT_EQ(console, Lines{c.console});
      EXPECT_TRUE(outcome.result.ok());
      EXPECT_EQ(outcome.status, "Created files map_1.png and map_1.csv");
      EXPECT_EQ(read_text("map_1.png"), text_of(c.png(session.network)));
      EXPECT_EQ(read_text("map_1.csv"), c.csv(session.network));
      EXPECT_EQ(session.files.map_count, 2);
      std::filesystem::remove("map_1.png");
      std::filesystem::remove("map_1.csv");
      EXPECT_TRUE(command_layer_map(session, c.layer, Protocol::kG, {3, 2}).values_refused()) << "floors backwards";
    }
  }
}

TEST_F(FileSetCommandsTest, CsvWritesTheReportsTablesAndChangesNothingButItsNumber) {
  Session session(small_network());
  Network& network = session.network;
  const std::string before = describe_network(network);
  CommandOutcome outcome;
  EXPECT_TRUE(console_lines_of([&] { outcome = command_report_tables(session); }).empty());
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Created files aps_1.csv and cards_1.csv");
  EXPECT_EQ(outcome.file_written, "aps_1.csv");
  EXPECT_EQ(read_text("aps_1.csv"), access_points_csv(network));
  EXPECT_EQ(read_text("cards_1.csv"), cards_csv(network));
  EXPECT_EQ(session.files.tables_count, 2);
  session.files.tables_count = 1;
  EXPECT_EQ(describe_network(network), before) << "no refresh of the stored capacities, unlike the report";
}

TEST_F(FileSetCommandsTest, MapsTablesAndReportsAreNumberedEachFromOne) {
  Session session(small_network());
  Network& network = session.network;
  console_lines_of([&] {
    command_coverage_map(session, Protocol::kG);
    command_report_tables(session);
    command_coverage_map(session, Protocol::kB);
    command_result_txt(session);
  });
  for (const char* name :
       {"map_1.png", "map_1.csv", "map_2.png", "map_2.csv", "aps_1.csv", "cards_1.csv", "res_1.txt"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists("aps_2.csv"));
}

// An earlier run's files, in any form, are passed over: the pair takes the first number free for
// both and nothing of the earlier run is touched.
TEST_F(FileSetCommandsTest, AnEarlierRunsFilesArePassedOverForTheWholePair) {
  block_file_name("map_1.png");
  write_bytes("map_2.csv", {'o', 'l', 'd'});
  block_file_name("cards_1.csv");
  Session session(small_network());
  CommandOutcome map;
  CommandOutcome tables;
  const Lines console = console_lines_of([&] {
    map = command_coverage_map(session, Protocol::kG);
    tables = command_report_tables(session);
  });
  EXPECT_EQ(console, Lines{"Coverage map of protocol g written to file map_3.png"});
  EXPECT_EQ(map.status, "Created files map_3.png and map_3.csv");
  EXPECT_EQ(tables.status, "Created files aps_2.csv and cards_2.csv");
  EXPECT_EQ(read_text("map_2.csv"), "old");
  EXPECT_FALSE(std::filesystem::exists("map_1.csv"));
  EXPECT_FALSE(std::filesystem::exists("aps_1.csv"));
  EXPECT_EQ(session.files.map_count, 4);
  EXPECT_EQ(session.files.tables_count, 3);
}

struct FailureCase {
  const char* name;
  std::function<rlim_t(const Network&)> room;  // the most a file may grow to: a disk that fills up
  std::function<CommandOutcome(Session&)> run;
  Lines console;  // the command's lines, then its status and the files it could not write
  std::vector<const char*> written;
  std::vector<const char*> not_there;
};

// The disk fills up part-way through a pair: the file too large for it is told on the console and
// in the status, with why; the other is still written, and nothing is left of the failed one.
TEST_F(FileSetCommandsTest, AFileThatCannotBeCreatedIsToldWithWhyAndTheOtherIsStillWritten) {
  const auto map = [](Session& n) { return command_coverage_map(n, Protocol::kG); };
  const auto tables = [](Session& n) { return command_report_tables(n); };
  // Between the sizes of the two files of the pair, so the smaller fits and the larger does not.
  const auto between_map_files = [](const Network& network) {
    const CoverageMap coverage = compute_coverage_map(network, Protocol::kG);
    const std::size_t png = render_coverage_png(network, coverage).size();
    const std::size_t csv = coverage_map_csv(coverage).size();
    EXPECT_LT(csv, png);
    return static_cast<rlim_t>((png + csv) / 2);
  };
  const auto between_tables = [](const Network& network) {
    const std::size_t aps = access_points_csv(network).size();
    const std::size_t cards = cards_csv(network).size();
    EXPECT_LT(aps, cards);
    return static_cast<rlim_t>((aps + cards) / 2);
  };
  const FailureCase cases[] = {
      {"image", between_map_files, map,
       {"Error creating file map_1.png: File too large",
        "Could not create file map_1.png: File too large; created file map_1.csv", "not written: map_1.png"},
       {"map_1.csv"}, {"map_1.png"}},
      {"both", [](const Network&) { return rlim_t{10}; }, map,
       {"Error creating file map_1.png: File too large", "Error creating file map_1.csv: File too large",
        "Could not create files map_1.png and map_1.csv: File too large", "not written: map_1.png map_1.csv"},
       {}, {"map_1.png", "map_1.csv"}},
      {"cards", between_tables, tables,
       {"Error creating file cards_1.csv: File too large",
        "Could not create file cards_1.csv: File too large; created file aps_1.csv", "not written: cards_1.csv"},
       {"aps_1.csv"}, {"cards_1.csv"}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::create_directory(c.name);
    std::filesystem::current_path(c.name);
    Session session(small_network());
    const rlim_t room = c.room(session.network);
    const Lines console = console_lines_on_a_full_disk(
        [&] {
          const CommandOutcome outcome = c.run(session);
          if (failure_of(outcome) != CommandFailure::kFileFailed || outcome.status_repeats_console) return;
          console_line("%s", outcome.status.c_str());
          std::string not_written = "not written:";
          for (const std::string& name : outcome.files_not_written) not_written += " " + name;
          console_line("%s", not_written.c_str());
        },
        room);
    EXPECT_EQ(console, c.console);
    for (const char* name : c.written) EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
    for (const char* name : c.not_there) EXPECT_FALSE(std::filesystem::exists(name)) << name;
    std::filesystem::current_path("..");
  }
}

}  // namespace
