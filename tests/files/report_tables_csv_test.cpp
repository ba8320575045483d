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
    "card,x,y,floor,protocol,ap_ssid,ap_x,ap_y,ap_floor,distance_grid,distance_m,capacity_mbps\n";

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
  EXPECT_EQ(access_points_csv(network),
            "ssid,protocol,power,x,y,floor,connected_cards,channel\n"
            "0,g,10,3,4,1,2,1\n"
            "1,b,2.5,16,1,5,0,6\n"
            "2,a,1,9,9,3,1,149\n");
  EXPECT_EQ(access_points_csv(Network{}), "ssid,protocol,power,x,y,floor,connected_cards,channel\n");
}

TEST(ReportTablesCsvTest, CardRowsGiveDistanceInGridUnitsAndMetresAndTheCapacityAtPresentLoad) {
  const Network network = shared_access_point();
  const std::string csv = cards_csv(network);
  EXPECT_EQ(csv, kCardsHeader +
                     "0,5,5,1,g,0,3,4,1,2.23606801,11.1803401,0.00583413197\n"
                     "1,9,9,3,a,-1,,,,,,\n"
                     "2,4,4,1,g,0,3,4,1,1,5,0.144932985\n");
  EXPECT_EQ(cards_csv(Network{}), kCardsHeader);
}

}  // namespace
