// The SINR map against the rules, from outside: a card added at any cell reads, in the card table,
// the access point and the sinr_db the map's CSV gives that cell; every served cell's figure
// against a plain all-pairs count of the interference; worked values of one interferer; the CSV's
// form. The map and its CSV text together, as map P sinr writes them.
#include "files/coverage_csv.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/channels.h"
#include "core/radio_model_editing.h"
#include "core/sinr_map.h"
#include "files/report_tables_csv.h"
#include "tests/core/channel_reference.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/random_indoor_network.h"

namespace {

constexpr Protocol kProtocols[] = {Protocol::kA, Protocol::kB, Protocol::kG};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

// The map's CSV row of a cell: rows by floor, x, y after the header.
std::vector<std::string> map_row(const std::vector<std::string>& rows, const Cell& cell) {
  return fields_of(rows[static_cast<size_t>(1 + (cell.floor * 16 + (cell.x - 1)) * 16 + (cell.y - 1))]);
}

std::string where(uint32_t seed, Protocol protocol, const Cell& cell) {
  return "seed " + std::to_string(seed) + " " + protocol_letter(protocol) + " (" + std::to_string(cell.x) + "," +
         std::to_string(cell.y) + "," + std::to_string(cell.floor) + ")";
}

double mw_of(double dbm) { return std::pow(10.0, dbm / 10.0); }

TEST(SinrMapTest, ACardAddedAtAnyCellReadsTheMapsAccessPointAndSinrInTheCardTable) {
  const ConsoleCapture swallowed;
  int served = 0;
  int unserved = 0;
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    const Network network = random_indoor_network(seed);
    for (const Protocol protocol : kProtocols) {
      const std::vector<std::string> rows = lines_of(sinr_map_csv(compute_sinr_map(network, protocol)));
      ASSERT_EQ(rows.size(), 1u + 1536u);
      for (int32_t floor = 0; floor < kMapFloors; ++floor) {
        for (int32_t y = 1; y <= kMapGridSize; ++y) {
          for (int32_t x = 1; x <= kMapGridSize; ++x) {
            const Cell cell{x, y, floor};
            Network copy = network;
            add_card(copy, make_card(x, y, floor, protocol));
            const std::vector<std::string> cards = lines_of(cards_csv(copy));
            const std::vector<std::string> card = fields_of(cards.back());  // ...,ap_ssid 5th; sinr_db last
            const std::vector<std::string> row = map_row(rows, cell);
            ASSERT_EQ(row.size(), 6u) << where(seed, protocol, cell);
            ASSERT_EQ(card.size(), 15u) << where(seed, protocol, cell);
            const std::string joined = card[5] == "-1" ? "" : card[5];
            ASSERT_EQ(row[4], joined) << where(seed, protocol, cell);
            ASSERT_EQ(row[5], card[14]) << where(seed, protocol, cell);
            (joined.empty() ? unserved : served) += 1;
          }
        }
      }
    }
  }
  EXPECT_GT(served, 1000);
  EXPECT_GT(unserved, 0);
}

// Each served cell: the chosen access point's signal over the noise and what every unheard access
// point with cards on an overlapping channel sends there, summed afresh over every pair.
TEST(SinrMapTest, EveryServedCellIsTheSignalOverNoiseAndThePlainInterference) {
  const ConsoleCapture swallowed;
  int interfered = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const Network network = random_indoor_network(seed);
    for (const Protocol protocol : kProtocols) {
      const SinrMap map = compute_sinr_map(network, protocol);
      const CoverageMap coverage = compute_coverage_map(network, protocol);
      for (size_t k = 0; k < map.cells.size(); ++k) {
        const Cell cell{static_cast<int32_t>(k % 16) + 1, static_cast<int32_t>(k / 16 % 16) + 1,
                        static_cast<int32_t>(k / 256)};
        const SinrCell& at = map.at(cell);
        ASSERT_EQ(at.best_ap, coverage.at(cell).best_ap) << where(seed, protocol, cell);
        if (at.best_ap == -1) continue;
        const AccessPoint& ap = network.access_points()[static_cast<size_t>(at.best_ap)];
        const double rssi = *signal_dbm_at(network.environment(), ap, cell);
        const uint64_t interference = reference_interference(network, ap, cell);
        const double expected =
            rssi - 10.0 * std::log10(mw_of(kNoiseDbm) + static_cast<double>(interference) / kInterferenceUnitsPerMw);
        ASSERT_NEAR(at.sinr_db, expected, 1e-9) << where(seed, protocol, cell);
        interfered += interference > 0;
      }
    }
  }
  EXPECT_GT(interfered, 100) << "cells that unheard access points interfere with";
}

// Access point 0 at (1, 1) and access point 1 at (8, 1), 1 mW each, out of earshot; a new card at
// (2, 1) joins 0, and 1 interferes there only when it has a card and their channels overlap.
TEST(SinrMapTest, OneInterfererLowersTheCellBySinrOnlyOnAnOverlappingChannelWhileItHasCards) {
  struct Case {
    const char* name;
    int32_t channel;  // of access point 1; access point 0 is on 1
    bool card;        // access point 1 has one
    double overlap;
  } cases[] = {
      {"same channel, sending", 1, true, 1.0},
      {"two apart, sending", 3, true, 0.2714},
      {"1 and 6 do not overlap", 6, true, 0.0},
      {"same channel, silent", 1, false, 0.0},
  };
  const Cell cell{2, 1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Network network;
    const ConsoleCapture swallowed;
    switch_radio_model(network, RadioModel::kIndoor);
    AccessPoint first = make_ap(1, 1, 0, 1);
    first.channel = 1;
    AccessPoint second = make_ap(8, 1, 0, 1);
    second.channel = c.channel;
    add_access_point(network, first);
    add_access_point(network, second);
    if (c.card) add_card(network, make_card(9, 1, 0));
    ASSERT_FALSE(network.channel_air().hears(0, 1));
    ASSERT_EQ(network.access_points()[1].connected_cards.size(), c.card ? 1u : 0u);

    const SinrCell at = compute_sinr_map(network, Protocol::kG).at(cell);
    ASSERT_EQ(at.best_ap, 0);
    const double rssi = *signal_dbm_at(network.environment(), network.access_points()[0], cell);
    const double interference_mw = c.overlap * signal_mw_at(network.environment(), network.access_points()[1], cell);
    EXPECT_NEAR(at.sinr_db, rssi - 10.0 * std::log10(mw_of(kNoiseDbm) + interference_mw), 1e-6);
    if (c.overlap == 0.0) EXPECT_EQ(at.sinr_db, rssi - kNoiseDbm) << "the SNR itself";
    if (c.overlap > 0.0) EXPECT_LT(at.sinr_db, rssi - kNoiseDbm - 1.0);
  }
}

TEST(SinrCsvTest, RowsHoldTheJoinedAccessPointAndSinrAndEmptyFieldsWithoutService) {
  const ConsoleCapture swallowed;
  Network network;
  switch_radio_model(network, RadioModel::kIndoor);
  add_access_point(network, make_ap(3, 5, 1, 100));
  const SinrMap map = compute_sinr_map(network, Protocol::kG);
  const std::vector<std::string> rows = lines_of(sinr_map_csv(map));
  ASSERT_EQ(rows.size(), 1537u);
  EXPECT_EQ(rows[0], "floor,x,y,protocol,best_ap,sinr_db");
  int empty = 0;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> row = fields_of(rows[i]);
    const Cell cell{std::stoi(row[1]), std::stoi(row[2]), std::stoi(row[0])};
    ASSERT_EQ(row[3], "g");
    const SinrCell& at = map.at(cell);
    if (at.best_ap == -1) {
      ASSERT_EQ(row[4], "") << rows[i];
      ASSERT_EQ(row[5], "") << rows[i];
      ++empty;
      continue;
    }
    ASSERT_EQ(row[4], "0");
    ASSERT_NEAR(std::stod(row[5]), at.sinr_db, 1e-6) << rows[i] << ": nine figures of it";
  }
  EXPECT_GT(empty, 0) << "far cells no access point serves";
  EXPECT_EQ(lines_of(sinr_map_csv(map, {2, 3})).size(), 1u + 512u);
  EXPECT_EQ(lines_of(sinr_map_csv(map, {2, 3}))[1].substr(0, 6), "2,1,1,");
}

}  // namespace
