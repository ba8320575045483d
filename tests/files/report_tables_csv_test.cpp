// The report's tables as CSV: the report's columns, floats that read back, and the capacity at
// the present load rather than the value a card stored when it joined.
#include "files/report_tables_csv.h"

#include <string>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/network_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

const std::string kCardsHeader =
    "card,x,y,floor,protocol,ap_ssid,ap_x,ap_y,ap_floor,distance_grid,distance_m,capacity_mbps,rssi_dbm,rate_mbps\n";
const std::string kAccessPointsHeader = "ssid,protocol,power,x,y,floor,connected_cards,airtime_load,channel\n";

// Two cards share AP 0, so its present offer is half of what card 0 stored when it joined;
// card 1 ('a') stays unconnected.
Network shared_access_point() {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 4, 1, 10));
    add_card(network, make_card(5, 5, 1));
    add_card(network, make_card(9, 9, 3, 'a'));
    add_card(network, make_card(4, 4, 1));
  });
  return network;
}

// The b access point takes 6 by the rule, the g one on 1 weighing on 1; the a one is set to 149.
TEST(ReportTablesCsvTest, AccessPointRowsCarryProtocolPowerPositionConnectedCardsAndChannel) {
  Network network = shared_access_point();
  console_lines_of([&] {
    add_access_point(network, make_ap(16, 1, 5, 2.5f, 'b'));
    add_access_point(network, make_ap(9, 9, 3, 1.0f, 'a'));
    ASSERT_TRUE(set_access_point_channel(network, 2, 149));
  });
  EXPECT_EQ(access_points_csv(network), kAccessPointsHeader +
                                            "0,g,10,3,4,1,2,,1\n"
                                            "1,b,2.5,16,1,5,0,,6\n"
                                            "2,a,1,9,9,3,1,,149\n")
      << "no air-time load in the basic model";
  EXPECT_EQ(access_points_csv(Network{}), kAccessPointsHeader);
}

TEST(ReportTablesCsvTest, CardRowsGiveDistanceInGridUnitsAndMetresAndTheCapacityAtPresentLoad) {
  const Network network = shared_access_point();
  const std::string csv = cards_csv(network);
  EXPECT_EQ(csv, kCardsHeader +
                     "0,5,5,1,g,0,3,4,1,2.23606801,11.1803401,0.00583413197,,\n"
                     "1,9,9,3,a,-1,,,,,,,,\n"
                     "2,4,4,1,g,0,3,4,1,1,5,0.144932985,,\n")
      << "no signal or rate in the basic model";
  EXPECT_EQ(cards_csv(Network{}), kCardsHeader);
}

// In the indoor model each card's row ends with the signal it hears of its access point and the
// rate that carries, and each access point's with the sum of 1 / T over its cards: here a card
// two cells from a 100 mW access point (-49.7 dBm, 54 Mbit/s, 30.50 alone) and one eight cells
// away (-67.8 dBm, 36 Mbit/s, 23.55 alone), sharing 1 / (1/30.50 + 1/23.55) = 13.29 each.
TEST(ReportTablesCsvTest, InTheIndoorModelCardsGiveTheirSignalAndRateAndAccessPointsTheirAirTime) {
  Network network;
  ASSERT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    add_access_point(network, make_ap(1, 5, 0, 100));
    add_access_point(network, make_ap(16, 16, 0, 100, 'a'));
    add_card(network, make_card(3, 5, 0));
    add_card(network, make_card(9, 5, 0));
    add_card(network, make_card(1, 1, 0, 'b'));
  });
  const double airtime = 1.0 / 30.50f + 1.0 / 23.55f;
  const std::string aps = access_points_csv(network);
  const size_t first_end = aps.find('\n', kAccessPointsHeader.size());
  const std::string row = aps.substr(kAccessPointsHeader.size(), first_end - kAccessPointsHeader.size());
  ASSERT_EQ(row.substr(row.rfind(',')), ",1") << "the channel last";
  const std::string first_row = row.substr(0, row.rfind(','));
  ASSERT_EQ(first_row.substr(0, first_row.rfind(',') + 1), "0,g,100,1,5,0,2,");
  EXPECT_NEAR(std::stod(first_row.substr(first_row.rfind(',') + 1)), airtime, 1e-9);
  EXPECT_EQ(aps.substr(first_end + 1), "1,a,100,16,16,0,0,0,36\n") << "no cards, no air time";

  EXPECT_EQ(cards_csv(network), kCardsHeader +
                                    "0,3,5,0,g,0,1,5,0,2,10,13.2890835,-49.7371106,54\n"
                                    "1,9,5,0,g,0,1,5,0,8,40,13.2890835,-67.7989103,36\n"
                                    "2,1,1,0,b,-1,,,,,,,,\n");
  EXPECT_FLOAT_EQ(13.2890835f, static_cast<float>(1.0 / airtime));
}

}  // namespace
