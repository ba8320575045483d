// The maps read each access point's signal at every cell from the link tables where they hold it:
// checked bit for bit against link_signal asked pair by pair, and the maps built on it against
// plain references, in buildings where a table that answered wrongly would show.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "core/association.h"
#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/map_signals.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "core/signal_map.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/random_indoor_network.h"

namespace {

constexpr double kNone = -std::numeric_limits<double>::infinity();

double signal_of(const Network& network, const AccessPoint& ap, const WifiCard& probe) {
  return link_signal(ap, probe, network.environment()).rssi_dbm.value_or(kNone);
}

std::string where(const std::string& name, size_t ssid, const Cell& cell) {
  return name + ": access point " + std::to_string(ssid) + " at (" + std::to_string(cell.x) + "," +
         std::to_string(cell.y) + "," + std::to_string(cell.floor) + ")";
}

// Every cell of the maps, with a probe of `protocol` standing on it.
void for_each_probe(Protocol protocol, const std::function<void(const WifiCard&)>& visit) {
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) visit(make_card(x, y, floor, protocol));
    }
  }
}

Network calibrated(Network network) {
  BandCalibration band;
  band.figures = {33.5f, 17.0f, 5.5f};
  band.common_offset_db = -2.5f;
  band.offsets = {{0, 4.25f}, {2, -6.0f}};
  IndoorCalibration calibration;
  calibration.bands[static_cast<size_t>(IndoorBand::k24GHz)] = band;
  band.offsets = {{1, 3.0f}};
  calibration.bands[static_cast<size_t>(IndoorBand::k5GHz)] = band;
  if (!set_indoor_calibration(network, calibration)) ADD_FAILURE() << "calibration refused";
  return network;
}

// The tables are current when the map is asked: walls, a move and a new access point since the
// last reader.
Network changed_since_read(Network network) {
  compute_signal_map(network, Protocol::kG);
  EXPECT_TRUE(add_wall(network, wall_of(WallMaterial::kConcrete, 3, 8, 0, 8, 16)));
  const AccessPoint& first = network.access_points().front();
  EXPECT_TRUE(set_access_point(network, 0, {3, 13, 4}, first.power, first.protocol));
  add_access_point(network, make_ap(12, 4, 3, 70));
  return network;
}

// The basic model's tables hold no cell beyond two floors of their access point, while its signal
// still pays for a wall on the floors between.
Network basic_with_far_wall() {
  Network network;
  EXPECT_TRUE(replace_network(network, {}, {}, {wall_of(WallMaterial::kMetal, 4, 0, 9, 16, 9)}, RadioModel::kBasic));
  add_access_point(network, make_ap(5, 4, 0, 90));
  add_access_point(network, make_ap(11, 14, 5, 40));
  add_card(network, make_card(6, 4, 0));
  return network;
}

// Above and below the building's floors, which the tables' cells do not include.
Network off_the_floors() {
  Network network;
  EXPECT_TRUE(replace_network(network, {}, {}, {wall_of(WallMaterial::kBrick, 5, 4, 0, 4, 16)}, RadioModel::kIndoor));
  add_access_point(network, make_ap(2, 2, -1, 100));
  add_access_point(network, make_ap(14, 9, 6, 100));
  add_access_point(network, make_ap(8, 8, 5, 30));
  add_card(network, make_card(8, 9, 5));
  return network;
}

struct Building {
  const char* name;
  std::function<Network()> make;
};

const Building kBuildings[] = {
    {"indoor, walls", [] { return random_indoor_network(3); }},
    {"indoor, walls, calibrated", [] { return calibrated(random_indoor_network(5)); }},
    {"indoor, changed since the last read", [] { return changed_since_read(random_indoor_network(7)); }},
    {"indoor, off the building's floors", off_the_floors},
    {"basic, a wall three floors away", basic_with_far_wall},
};

TEST(MapSignalsTest, EachSignalIsLinkSignalsBitForBit) {
  const ConsoleCapture swallowed;
  for (const Building& building : kBuildings) {
    const Network network = building.make();
    const MapSignals signals(network);
    int heard = 0;
    for (size_t i = 0; i < network.access_points().size(); ++i) {
      const AccessPoint& ap = network.access_points()[i];
      for_each_probe(ap.protocol, [&](const WifiCard& probe) {
        const IndoorLink link = link_signal(ap, probe, network.environment());
        const MapSignal read = signals.at(static_cast<int32_t>(i), probe);
        ASSERT_EQ(std::bit_cast<uint64_t>(read.rssi_dbm), std::bit_cast<uint64_t>(link.rssi_dbm.value_or(kNone)))
            << where(building.name, i, probe.cell);
        ASSERT_EQ(std::bit_cast<uint32_t>(read.alone_mbps), std::bit_cast<uint32_t>(link.alone_mbps))
            << where(building.name, i, probe.cell);
        heard += link.alone_mbps > 0.0f;
      });
    }
    EXPECT_GT(heard, 100) << building.name << ": cells a rate reaches";
  }
}

// The cases above can catch what they are there for: the calibration and the far wall move signals.
TEST(MapSignalsTest, TheCalibrationAndTheFarWallChangeSignals) {
  const ConsoleCapture swallowed;
  const Network plain = random_indoor_network(5);
  const Network fitted = calibrated(plain);
  int moved = 0;
  for_each_probe(Protocol::kG, [&](const WifiCard& probe) {
    for (size_t i = 0; i < plain.access_points().size(); ++i) {
      moved += signal_of(plain, plain.access_points()[i], probe) != signal_of(fitted, fitted.access_points()[i], probe);
    }
  });
  EXPECT_GT(moved, 1000);

  Network open = basic_with_far_wall();
  const Network walled = open;
  ASSERT_TRUE(replace_network(open, walled.access_points(), walled.cards(), {}));
  const WifiCard across = make_card(5, 12, 5);
  EXPECT_LT(signal_of(walled, walled.access_points()[0], across), signal_of(open, open.access_points()[0], across));
}

// Plainly, pair by pair through link_signal: the signal map's strongest, the heard map's count and
// the coverage map's choice.
TEST(MapSignalsTest, TheMapsAgreeWithPlainReferences) {
  const ConsoleCapture swallowed;
  for (const Building& building : kBuildings) {
    const Network network = building.make();
    const RadioModelEntry& model = network.environment().model_entry();
    for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
      const SignalMap signal = compute_signal_map(network, protocol);
      const HeardMap heard = compute_heard_map(network, protocol);
      const CoverageMap coverage = compute_coverage_map(network, protocol);
      for_each_probe(protocol, [&](const WifiCard& probe) {
        double strongest = kNone;
        int32_t strongest_ap = -1;
        int32_t count = 0;
        WeighedOffer choice = kNoChoice;
        for (size_t i = 0; i < network.access_points().size(); ++i) {
          const AccessPoint& ap = network.access_points()[i];
          if (ap.protocol != protocol) continue;
          const IndoorLink link = link_signal(ap, probe, network.environment());
          const double rssi = link.rssi_dbm.value_or(kNone);
          if (rssi >= kWeakestMappedSignalDbm && rssi > strongest) {
            strongest = rssi;
            strongest_ap = static_cast<int32_t>(i);
          }
          count += rssi >= kHeardDbm;
          if (!links_can_reach(ap, probe.cell.floor, protocol, model.reach)) continue;
          const auto ssid = static_cast<int32_t>(i);
          const WeighedOffer offer = model.association == Association::kStrongestSignal
                                         ? WeighedOffer{ssid, link.alone_mbps, rssi}
                                         : WeighedOffer{ssid, link_capacity(ap, probe, network.environment())};
          if (replaces_choice(model.association, offer, choice)) choice = offer;
        }
        const std::string at = std::string(building.name) + ": " + protocol_letter(protocol) + " at (" +
                               std::to_string(probe.cell.x) + "," + std::to_string(probe.cell.y) + "," +
                               std::to_string(probe.cell.floor) + ")";
        ASSERT_EQ(signal.at(probe.cell).best_ap, strongest_ap) << at;
        if (strongest_ap != -1) {
          ASSERT_EQ(std::bit_cast<uint32_t>(signal.at(probe.cell).rssi_dbm),
                    std::bit_cast<uint32_t>(static_cast<float>(strongest)))
              << at;
        }
        ASSERT_EQ(heard.at(probe.cell), count) << at;
        ASSERT_EQ(coverage.at(probe.cell).best_ap, choice.ssid) << at;
      });
    }
  }
}

}  // namespace
