// Result report: the text byte for byte, the numbering, the share in its edge cases, the refresh
// that a later recalculate works from, and a file that cannot be created or written.
#include "files/result_report.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/files/full_disk.h"
#include "tests/files/scratch_dir.h"

namespace {

const std::string kApRule(71, '-');
const std::string kCardRule(120, '-');

std::string report_head(int number, const std::string& share) {
  return "802.11 Ardenet by Pellmar and Dovrin\n\n\nResult file #" + std::to_string(number) +
         "\n\n\nWiFi nodes connected to optimal Access Point: " + share +
         " percent\n\nList of Access Points:\n\nSSID\tProtocol\tPower\t\t Position\tConnected Nodes\n" +
         kApRule + "\n";
}

const std::string kCardHead =
    "\n\nList of WiFi nodes:\n\n#\tPosition\tProtocol\tAccess Point SSID\tAccess Point "
    "Position\t   Distance\tMinimum Capacity\n" +
    kCardRule + "\n";

// The line of the report that starts with `prefix`, or "" when there is none.
std::string line_starting(const std::string& text, const std::string& prefix) {
  size_t at = text.rfind("\n" + prefix);
  if (at == std::string::npos) return "";
  size_t end = text.find('\n', at + 1);
  return text.substr(at + 1, end - at - 1);
}

std::string share_line_of(const std::string& text) {
  return line_starting(text, "WiFi nodes connected to optimal Access Point: ");
}

class ResultReportTest : public ScratchDirTest {
 protected:
  // Writes the next report quietly and returns its text; its outcome is kept in last_.
  std::string report(Network& network) {
    console_lines_of([&] { last_ = write_result_report(network, files_); });
    return read_text(last_.file_name);
  }
  // Writes the next report and returns its console lines; its outcome is kept in last_.
  std::vector<std::string> report_lines(Network& network) {
    return console_lines_of([&] { last_ = write_result_report(network, files_); });
  }

  FileOutcome last_;
  FileCounters files_;
};

TEST_F(ResultReportTest, WorkedExampleByteForByte) {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 4, 1, 10, 'g'));
    add_card(network, make_card(5, 5, 1, 'g'));
    add_card(network, make_card(9, 9, 3, 'a'));
  });
  const std::vector<std::string> lines = report_lines(network);

  EXPECT_EQ(read_text("res_1.txt"),
            report_head(1, "100.00") + "0\t    g\t\t10.00\t\t (3,4,1)\t\t1\n" + kCardHead +
                "0\t (5,5,1)\t   g\t\t\t0\t\t\t(3,4,1) \t 2.24=>11.18 m\t   0.01166826\n"
                "1\t (9,9,3)\t   a\t\t\t\tNot connected\n");
  EXPECT_EQ(last_.status, "Created file res_1.txt");
  EXPECT_TRUE(last_.result.ok());
  EXPECT_EQ(last_.file_name, "res_1.txt");
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(files_.report_count, 2);
}

// The worked example behind a concrete wall (x = 4 on floor 1): the row's capacity is the one
// through the wall, 10^1.2 times weaker in the signal ratio; the distance is the same.
TEST_F(ResultReportTest, TheCapacityColumnIsTheOneThroughTheWalls) {
  Network network;
  console_lines_of([&] {
    ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kConcrete, 1, 4, 0, 4, 9)));
    add_access_point(network, make_ap(3, 4, 1, 10, 'g'));
    add_card(network, make_card(5, 5, 1, 'g'));
  });
  report_lines(network);
  EXPECT_EQ(line_starting(read_text("res_1.txt"), "0\t (5,5,1)"),
            "0\t (5,5,1)\t   g\t\t\t0\t\t\t(3,4,1) \t 2.24=>11.18 m\t   0.00073640");
}

// In the indoor model the column is the throughput of the 802.11 rate, shared: two cells apart
// at 100 mW the signal is -49.7 dBm, 54 Mbit/s, 30.50 alone; a second card there halves it.
TEST_F(ResultReportTest, InTheIndoorModelTheCapacityColumnIsTheRatesThroughputShared) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 5, 1, 100, 'g'));
    add_card(network, make_card(5, 5, 1, 'g'));
  });
  const std::string text = report(network);
  EXPECT_EQ(text.substr(0, text.find("\n\n\nResult file")),
            "802.11 Ardenet by Pellmar and Dovrin\nRadio model: indoor (ITU-R P.1238 office, 802.11 rate tables)")
      << "the model named after the title";
  EXPECT_EQ(line_starting(text, "0\t (5,5,1)"),
            "0\t (5,5,1)\t   g\t\t\t0\t\t\t(3,5,1) \t 2.00=>10.00 m\t   30.50000000");
  console_lines_of([&] { add_card(network, make_card(5, 5, 1, 'g')); });
  report_lines(network);
  EXPECT_EQ(line_starting(read_text("res_2.txt"), "0\t (5,5,1)"),
            "0\t (5,5,1)\t   g\t\t\t0\t\t\t(3,5,1) \t 2.00=>10.00 m\t   15.25000000");
}

TEST_F(ResultReportTest, EmptyNetworkHasOnlyHeadersAndRules) {
  Network network;
  EXPECT_EQ(report(network), report_head(1, "0.00") + kCardHead);
}

// A report an earlier run left is never replaced: its number is passed over.
TEST_F(ResultReportTest, NumbersRunOnAcrossClearAndPassOverOlderFiles) {
  write_bytes("res_2.txt", {'o', 'l', 'd'});
  Network network;
  EXPECT_EQ(line_starting(report(network), "Result file #"), "Result file #1");
  clear_network(network);
  const std::string second = report(network);
  EXPECT_EQ(second, report_head(3, "0.00") + kCardHead);
  EXPECT_EQ(last_.status, "Created file res_3.txt");
  EXPECT_EQ(read_text("res_2.txt"), "old");
  EXPECT_EQ(files_.report_count, 4);
}

struct ShareCase {
  const char* name;
  std::vector<AccessPoint> aps;
  std::vector<WifiCard> cards;
  const char* share;
};

TEST_F(ResultReportTest, ShareInItsEdgeCases) {
  const ShareCase cases[] = {
      {"cards but no access points", {}, {make_card(2, 2, 0), make_card(3, 3, 1)}, "0.00"},
      {"access points but no cards", {make_ap(2, 2, 0, 10)}, {}, "0.00"},
      {"letters differ, card waits with no candidate", {make_ap(2, 2, 0, 10, 'a')},
       {make_card(2, 3, 0, 'b')}, "100.00"},
      {"two identical access points, two cards",
       {make_ap(6, 6, 2, 50), make_ap(6, 6, 2, 50)},
       {make_card(6, 7, 2), make_card(7, 6, 2)}, "0.00"},
      {"two identical access points, one card", {make_ap(6, 6, 2, 50), make_ap(6, 6, 2, 50)},
       {make_card(6, 7, 2)}, "100.00"},
      {"one of three cards on its optimum", {make_ap(6, 6, 2, 50), make_ap(6, 6, 2, 50)},
       {make_card(6, 7, 2), make_card(7, 6, 2), make_card(5, 6, 2)}, "33.33"},
  };
  for (const ShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    Network network;
    console_lines_of([&] {
      for (const AccessPoint& ap : c.aps) add_access_point(network, ap);
      for (const WifiCard& card : c.cards) add_card(network, card);
    });
    const std::string text = report(network);
    EXPECT_EQ(share_line_of(text), std::string("WiFi nodes connected to optimal Access Point: ") +
                                       c.share + " percent");
    if (c.aps.empty()) {
      EXPECT_EQ(line_starting(text, "1\t"), "1\t (3,3,1)\t   g\t\t\t\tNot connected");
    }
  }
}

TEST_F(ResultReportTest, PowerOfOneHundredPrintsWithTwoDecimals) {
  Network network;
  add_access_point(network, make_ap(16, 1, 5, 100, 'b'));
  EXPECT_EQ(line_starting(report(network), "0\t"), "0\t    b\t\t100.00\t\t (16,1,5)\t\t0");
}

TEST_F(ResultReportTest, RefreshedCapacitiesMoveCardsOnTheNextRecalculate) {
  // Three cards wait, AP 0 takes them all, an identical AP 1 takes none.
  Network network;
  RandomDraws random;
  console_lines_of([&] {
    for (int i = 0; i < 3; ++i) add_card(network, make_card(6 + i, 6, 2));
    add_access_point(network, make_ap(7, 7, 2, 80));
    add_access_point(network, make_ap(7, 7, 2, 80));
    recalculate(network, random);
  });
  for (const WifiCard& card : network.cards()) ASSERT_EQ(card.connected_ap, 0);
  const float stored = network.cards()[1].candidates[0].capacity;

  // The refresh divides AP 0's offers by its three cards; no connection changes.
  EXPECT_EQ(share_line_of(report(network)), "WiFi nodes connected to optimal Access Point: 0.00 percent");
  EXPECT_EQ(network.cards()[1].candidates[0].capacity, stored / 3.0f);
  EXPECT_EQ(network.cards()[1].candidates[1].capacity, stored);
  for (const WifiCard& card : network.cards()) EXPECT_EQ(card.connected_ap, 0);

  console_lines_of([&] { recalculate(network, random); });
  for (const WifiCard& card : network.cards()) EXPECT_EQ(card.connected_ap, 1);
  EXPECT_EQ(network.access_points()[1].connected_cards.size(), 3u);
  EXPECT_EQ(network.access_points()[0].connected_cards.size(), 0u);
}

TEST_F(ResultReportTest, FileThatCannotBeCreatedIsReportedWithWhyAndNumberAdvances) {
  lose_working_folder();
  Network network;
  EXPECT_EQ(report_lines(network), std::vector<std::string>{"Error creating file res_1.txt: No such file or directory"});
  EXPECT_EQ(last_.status, "Could not create file res_1.txt: No such file or directory");
  EXPECT_FALSE(last_.result.ok());
  EXPECT_EQ(last_.file_name, "res_1.txt");
  EXPECT_EQ(files_.report_count, 2);
  report_lines(network);
  EXPECT_EQ(last_.file_name, "res_2.txt") << "the failed report used up its number";
}

// A full disk: the report is not called created, and nothing of it is left, under its name or
// another; an earlier run's report keeps its number and its text.
TEST_F(ResultReportTest, FullDiskLeavesNoFragmentAndTheEarlierReportAsItWas) {
  Network network;
  const std::string earlier = report(network);
  files_.report_count = 1;
  console_lines_of([&] { add_card(network, make_card(2, 2, 0)); });
  EXPECT_EQ(console_lines_on_a_full_disk([&] {
              const FileOutcome outcome = write_result_report(network, files_);
              console_line("%s", outcome.status.c_str());
            }),
            (std::vector<std::string>{"Error writing file res_2.txt: File too large",
                                      "Could not write file res_2.txt: File too large"}));
  EXPECT_EQ(read_text("res_1.txt"), earlier);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

}  // namespace
