// The coverage map CSV: the exact text for a small network (golden file) and rows that match the
// link model's worked values and read back as the map's floats.
#include "files/coverage_csv.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

// AP 0: 'g', power 100 on floor 1. AP 1: 'g', power 20 on floor 4 with two cards. AP 2: 'a'.
Network two_access_points() {
  return network_of({make_ap(8, 8, 1, 100), make_ap(2, 15, 4, 20), make_ap(9, 8, 1, 100, 'a')},
                    {connected_to(make_card(2, 15, 4), 1), connected_to(make_card(2, 14, 4), 1)});
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CoverageCsvTest, SmallNetworkGivesTheGoldenText) {
  const std::string golden =
      file_text(ARDENET_SOURCE_DIR "/tests/files/golden/coverage_map_two_aps.csv");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(coverage_map_csv(compute_coverage_map(two_access_points(), Protocol::kG)), golden);
}

TEST(CoverageCsvTest, RowsFollowTheLinkModelAndReadBackAsTheMapsFloats) {
  const CoverageMap map = compute_coverage_map(two_access_points(), Protocol::kG);
  const std::string csv = coverage_map_csv(map);
  // Worked values of the link model: its own cell (the cap), one unit away, two floors above,
  // three floors above (nothing).
  for (const char* row : {"\n1,8,8,g,0,54\n", "\n1,9,8,g,0,2.73991418\n",
                          "\n3,8,8,g,0,0.310425252\n", "\n4,8,8,g,-1,0\n"}) {
    EXPECT_NE(csv.find(row), std::string::npos) << row;
  }
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "floor,x,y,protocol,best_ap,capacity_mbps");
  int rows = 0;
  int floor = 0, x = 0, y = 0, best = 0;
  char protocol = 0;
  char value[32] = {};
  while (std::getline(lines, line)) {
    ASSERT_EQ(
        std::sscanf(line.c_str(), "%d,%d,%d,%c,%d,%31s", &floor, &x, &y, &protocol, &best, value),
        6)
        << line;
    const CoverageCell& cell = map.at({x, y, floor});
    EXPECT_EQ(best, cell.best_ap) << line;
    EXPECT_EQ(std::strtof(value, nullptr), cell.capacity_mbps) << line;
    ++rows;
  }
  EXPECT_EQ(rows, kMapFloors * kMapCellsPerFloor);
}

// Each line's comma-separated fields, empty ones kept.
std::vector<std::vector<std::string>> fields_of(const std::string& csv) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') fields.emplace_back();
      else fields.back() += c;
    }
    rows.push_back(std::move(fields));
  }
  return rows;
}

// Under the indoor model every row holds what signal_at finds for its cell, read back as the same
// float; the cells no access point of the protocol reaches have both fields empty.
TEST(SignalCsvTest, RowsHoldSignalAtOfTheirCellAndEmptyFieldsWithoutAnAccessPoint) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 5, 1, 100, 'g'));
    add_access_point(network, make_ap(14, 12, 4, 30, 'g'));
    add_access_point(network, make_ap(8, 8, 2, 100, 'a'));
  });
  const std::string csv = signal_map_csv(compute_signal_map(network, Protocol::kG));
  const std::vector<std::vector<std::string>> rows = fields_of(csv);
  ASSERT_EQ(rows.size(), static_cast<size_t>(1 + kMapFloors * kMapCellsPerFloor));
  EXPECT_EQ(rows[0], (std::vector<std::string>{"floor", "x", "y", "protocol", "best_ap", "rssi_dbm"}));
  bool saw_second = false;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& row = rows[i];
    ASSERT_EQ(row.size(), 6u) << i;
    const SignalCell cell = signal_at(network, Protocol::kG, {std::stoi(row[1]), std::stoi(row[2]), std::stoi(row[0])});
    EXPECT_EQ(row[3], "g");
    ASSERT_NE(cell.best_ap, -1) << "every cell hears one of them: " << i;
    EXPECT_EQ(std::stoi(row[4]), cell.best_ap) << i;
    EXPECT_EQ(std::strtof(row[5].c_str(), nullptr), cell.rssi_dbm) << i;
    saw_second = saw_second || cell.best_ap == 1;
  }
  EXPECT_TRUE(saw_second);
  // The worked value: two cells apart on one floor at 100 mW.
  EXPECT_NE(csv.find("\n1,5,5,g,0,-49.7"), std::string::npos);

  // No 'b' access point: every row ends in two empty fields.
  const std::string none = signal_map_csv(compute_signal_map(network, Protocol::kB));
  EXPECT_EQ(none.substr(0, none.find('\n', 40) + 1), "floor,x,y,protocol,best_ap,rssi_dbm\n0,1,1,b,,\n");
  const std::vector<std::vector<std::string>> empty_rows = fields_of(none);
  ASSERT_EQ(empty_rows.size(), static_cast<size_t>(1 + kMapFloors * kMapCellsPerFloor));
  for (size_t i = 1; i < empty_rows.size(); ++i) {
    ASSERT_EQ(empty_rows[i].size(), 6u) << i;
    EXPECT_EQ(empty_rows[i][4], "") << i;
    EXPECT_EQ(empty_rows[i][5], "") << i;
  }
}

// Each row holds its own cell's value of the map, in the signal map's row order; a cell no access
// point would serve has both the channel map's fields empty, and the heard map counts every one.
TEST(ChannelCsvTest, RowsHoldTheirCellsChannelAndCountAndEmptyFieldsWithoutService) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  AccessPoint on_6 = make_ap(3, 5, 1, 100, 'g');
  on_6.channel = 6;
  AccessPoint on_13 = make_ap(14, 12, 4, 30, 'g');
  on_13.channel = 13;
  console_lines_of([&] {
    add_access_point(network, on_6);
    add_access_point(network, on_13);
    for (int i = 0; i < 4; ++i) add_access_point(network, make_ap(8, 8, 2, 100, 'a'));
  });
  const struct {
    Protocol protocol;
    bool some_served;
    bool some_unserved;
  } cases[] = {{Protocol::kG, true, true}, {Protocol::kA, true, true}, {Protocol::kB, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(protocol_letter(c.protocol));
    const ChannelMap channel = compute_channel_map(network, c.protocol);
    const HeardMap heard = compute_heard_map(network, c.protocol);
    const std::vector<std::vector<std::string>> channel_rows = fields_of(channel_map_csv(channel));
    const std::vector<std::vector<std::string>> heard_rows = fields_of(heard_map_csv(heard));
    ASSERT_EQ(channel_rows.size(), static_cast<size_t>(1 + kMapFloors * kMapCellsPerFloor));
    ASSERT_EQ(heard_rows.size(), channel_rows.size());
    EXPECT_EQ(channel_rows[0], (std::vector<std::string>{"floor", "x", "y", "protocol", "best_ap", "channel"}));
    EXPECT_EQ(heard_rows[0], (std::vector<std::string>{"floor", "x", "y", "protocol", "aps_heard"}));
    const std::vector<std::vector<std::string>> signal_rows = fields_of(signal_map_csv(compute_signal_map(network, c.protocol)));
    bool served = false;
    bool unserved = false;
    for (size_t i = 1; i < channel_rows.size(); ++i) {
      const std::vector<std::string>& row = channel_rows[i];
      ASSERT_EQ(row.size(), 6u) << i;
      ASSERT_EQ(heard_rows[i].size(), 5u) << i;
      EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 4),
                std::vector<std::string>(signal_rows[i].begin(), signal_rows[i].begin() + 4)) << i;
      EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 4),
                std::vector<std::string>(heard_rows[i].begin(), heard_rows[i].begin() + 4)) << i;
      const Cell cell{std::stoi(row[1]), std::stoi(row[2]), std::stoi(row[0])};
      const ChannelCell& expected = channel.at(cell);
      EXPECT_EQ(std::stoi(heard_rows[i][4]), heard.at(cell)) << i;
      if (expected.best_ap == -1) {
        unserved = true;
        EXPECT_EQ(row[4], "") << i;
        EXPECT_EQ(row[5], "") << i;
        continue;
      }
      served = true;
      EXPECT_EQ(std::stoi(row[4]), expected.best_ap) << i;
      EXPECT_EQ(std::stoi(row[5]), expected.channel) << i;
    }
    EXPECT_EQ(served, c.some_served);
    EXPECT_EQ(unserved, c.some_unserved);
  }
  const std::string g = channel_map_csv(compute_channel_map(network, Protocol::kG));
  EXPECT_NE(g.find("\n1,3,5,g,0,6\n"), std::string::npos);
  EXPECT_NE(g.find("\n4,14,12,g,1,13\n"), std::string::npos);
  EXPECT_NE(heard_map_csv(compute_heard_map(network, Protocol::kA)).find("\n2,8,8,a,4\n"), std::string::npos);
}

// A run of floors keeps the header and, of every floor's rows, those of its floors, in order.
TEST(CoverageCsvTest, SomeFloorsKeepTheirRowsOfTheWholeMapAndNoOthers) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 5, 1, 100, 'g'));
    add_access_point(network, make_ap(14, 12, 4, 30, 'g'));
  });
  const CoverageMap coverage = compute_coverage_map(network, Protocol::kG);
  const SignalMap signal = compute_signal_map(network, Protocol::kG);
  const ChannelMap channel = compute_channel_map(network, Protocol::kG);
  const HeardMap heard = compute_heard_map(network, Protocol::kG);
  const auto rows_of = [](const std::string& csv, const FloorRange& floors) {
    std::vector<std::vector<std::string>> kept;
    for (const std::vector<std::string>& row : fields_of(csv)) {
      if (kept.empty() || floors.contains(std::stoi(row[0]))) kept.push_back(row);
    }
    return kept;
  };
  for (const FloorRange floors : {FloorRange{0, 0}, FloorRange{1, 4}, FloorRange{5, 5}, FloorRange{0, 5}}) {
    SCOPED_TRACE(testing::Message() << floors.first << " to " << floors.last);
    const std::string some = coverage_map_csv(coverage, floors);
    EXPECT_EQ(fields_of(some), rows_of(coverage_map_csv(coverage), floors));
    EXPECT_EQ(fields_of(some).size(), static_cast<size_t>(1 + floors.count() * kMapCellsPerFloor));
    EXPECT_EQ(fields_of(signal_map_csv(signal, floors)), rows_of(signal_map_csv(signal), floors));
    EXPECT_EQ(fields_of(channel_map_csv(channel, floors)), rows_of(channel_map_csv(channel), floors));
    EXPECT_EQ(fields_of(heard_map_csv(heard, floors)), rows_of(heard_map_csv(heard), floors));
  }
  EXPECT_EQ(coverage_map_csv(coverage, {0, 5}), coverage_map_csv(coverage));
}

}  // namespace
