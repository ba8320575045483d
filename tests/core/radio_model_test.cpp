// The radio model a plan computes with: switching it rebuilds the connections as an import does
// (and switching back gives the network as it was), the indoor model reaches past the fixed reach
// of the other; every entry of the model table keeps what its marks promise; and the signal map
// against a plain all-pairs reference written here.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/indoor_model.h"
#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/radio_models.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "core/signal_map.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using Lines = std::vector<std::string>;

// One wall on floor 1 and one on floor 2, each running the whole span from 0 to 16, so links that
// cross them on those floors carry a wall loss in every network built here.
const std::vector<Wall> kWalls = {wall_of(WallMaterial::kConcrete, 1, 6, 0, 6, 16),
                                  wall_of(WallMaterial::kWood, 2, 0, 8, 16, 8)};

// The position in this list becomes the SSID the tests below use. Access point 4 repeats access
// point 0 exactly, so any card hearing both gets a tie; the 'a' and 'b' entries keep the other
// protocols in play.
const std::vector<AccessPoint> kAccessPoints = {make_ap(3, 5, 1, 100), make_ap(12, 4, 1, 40),
                                                make_ap(8, 12, 0, 100, 'a'), make_ap(4, 14, 3, 70, 'b'),
                                                make_ap(3, 5, 1, 100)};

// Two floors beyond the fixed reach of every g access point, but heard in the indoor model.
const std::vector<WifiCard> kCards = {make_card(5, 5, 1),       make_card(13, 4, 1),      make_card(8, 12, 1, 'a'),
                                      make_card(4, 13, 3, 'b'), make_card(3, 5, 4),       make_card(9, 5, 1),
                                      make_card(7, 5, 1),       make_card(16, 16, 5, 'a'), make_card(2, 2, 0, 'b')};

// The network as an import in `model` makes it: the walls, then the access points, then the cards.
Network imported(RadioModel model, Lines* lines = nullptr) {
  Network network;
  // Walls and model go in before any device, so every association made below is already computed
  // with them. This runs outside the capture, so the returned lines come from adding devices
  // alone.
  EXPECT_TRUE(replace_network(network, {}, {}, kWalls, model));
  const Lines printed = console_lines_of([&] {
    for (const AccessPoint& ap : kAccessPoints) add_access_point(network, ap);
    for (const WifiCard& card : kCards) add_card(network, card);
  });
  if (lines != nullptr) *lines = printed;
  return network;
}

// Walks one network from basic to indoor and back, comparing it after each switch with a network
// built afresh in that model. Text output, walls, connections and invariants must all agree, so a
// switch may leave nothing behind from the model before it.
TEST(RadioModelSwitchTest, RebuildsTheConnectionsAsAnImportInThatModelAndBackAgain) {
  Network network = imported(RadioModel::kBasic);
  const std::string by_default = describe_network(network);

  // The network starts in basic, so indoor has to come first for both passes to be real switches;
  // the second pass then ends where the network began, which the check after the loop relies on.
  for (const RadioModel model : {RadioModel::kIndoor, RadioModel::kBasic}) {
    const std::string name(radio_model_name(model));
    SCOPED_TRACE(name);
    Lines import_lines;
    const Network expected = imported(model, &import_lines);
    const Lines lines = console_lines_of([&] { switch_radio_model(network, model); });

    Lines expected_lines = {"Radio model: " + name};
    expected_lines.insert(expected_lines.end(), import_lines.begin(), import_lines.end());
    EXPECT_EQ(lines, expected_lines);
    // Together with the equality above, this pins the import itself to one line per card: with 9
    // cards a switch prints 10 lines, and adding the access points prints none.
    ASSERT_EQ(lines.size(), 1 + kCards.size()) << "only the cards' association lines follow";
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("WC " + std::to_string(i - 1) + " ", 0), 0u);

    EXPECT_EQ(network.radio_model(), model);
    EXPECT_EQ(network.walls(), kWalls) << "the walls stay";
    EXPECT_EQ(describe_network(network), describe_network(expected));
    expect_network_invariants(network);
  }
  EXPECT_EQ(describe_network(network), by_default) << "switched there and back";
}

TEST(RadioModelSwitchTest, TheIndoorModelHasNoFixedReachAndOffersTheRatesThroughput) {
  const Network by_default = imported(RadioModel::kBasic);
  const Network indoor = imported(RadioModel::kIndoor);
  // Card 4 stands three floors above APs 0 and 4, beyond the other model's 2 floors.
  EXPECT_EQ(by_default.cards()[4].connected_ap, -1);
  const int32_t heard_from = indoor.cards()[4].connected_ap;
  // The fatal form matters: -1 cast to size_t below would index far past the end of the access
  // points.
  ASSERT_NE(heard_from, -1);
  // The floor is checked rather than an SSID, because the twins 0 and 4 stand on the same cell and
  // either may hold the card.
  EXPECT_EQ(indoor.access_points()[static_cast<size_t>(heard_from)].cell.floor, 1);

  // Card 0, two cells from AP 0 on its floor and the first card: -49.7 dBm, 54 Mbit/s, 30.50
  // alone; the twin AP 4 offers as much and the earlier one wins.
  EXPECT_EQ(indoor.cards()[0].connected_ap, 0);
  ASSERT_FALSE(indoor.cards()[0].candidates.empty());
  EXPECT_EQ(indoor.cards()[0].candidates[0].ssid, 0);
  // The stored offer is the one made when card 0 was added first and nothing shared the access
  // point; it stays 30.50 although more cards are connected by now.
  EXPECT_EQ(indoor.cards()[0].candidates[0].capacity, 30.50f);
  // Its cards share its air time: each gets 1 / (the sum of 1 / T over them).
  const AccessPoint& ap = indoor.access_points()[0];
  // With a single card the shared figure equals its throughput alone, so at least two are needed
  // for the check to show any sharing.
  ASSERT_GT(ap.connected_cards.size(), 1u);
  // Sums the seconds each connected card needs for one megabit. Two cards of 30 and 15 Mbit/s
  // alone would need 1/30 + 1/15 = 0.1 s, so each would get 10. The card being asked about is
  // already in the list and must be counted once, not added again.
  double seconds = 0;
  for (const int32_t n : ap.connected_cards)
    seconds += 1.0 / link_signal(ap, indoor.cards()[static_cast<size_t>(n)], indoor.environment()).alone_mbps;
  for (const int32_t n : ap.connected_cards)
    EXPECT_FLOAT_EQ(link_capacity(ap, indoor.cards()[static_cast<size_t>(n)], indoor.environment()), 1.0 / seconds);
}

// --- the table of models ---

// A script reads the name as one word of its line and a plan file compares it exactly, so each is
// one lower-case word, and no two entries share one.
TEST(RadioModelTableTest, EveryEntryIsFoundAgainByItsNameAndListedAmongTheChoices) {
  std::set<std::string_view> names;
  for (const RadioModelEntry& entry : kRadioModels) {
    const std::string name(entry.name);
    SCOPED_TRACE(name);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    EXPECT_TRUE(names.insert(entry.name).second) << "named twice";
    EXPECT_EQ(radio_model_from_name(entry.name), entry.model);
    EXPECT_EQ(radio_model_name(entry.model), entry.name);
    EXPECT_NE(radio_model_choices().find(name), std::string::npos);
    // The quote passed in must surround each name. Searching for the quoted form also rules out a
    // name found only as a part of a longer one.
    EXPECT_NE(radio_model_choices("'").find("'" + name + "'"), std::string::npos);
  }
  EXPECT_EQ(kRadioModels[0].model, RadioModel::kBasic) << "the first row and the model a plan leaves unwritten";
}

// Fixed-reach lookups skip every pair more than 8 cells or 2 floors apart, so a model of fixed
// reach must offer nothing there, at any power and through any walls.
TEST(RadioModelTableTest, AModelOfFixedReachOffersNothingBeyondIt) {
  for (const RadioModelEntry& entry : kRadioModels) {
    if (entry.reach != ModelReach::kFixed) continue;
    SCOPED_TRACE(std::string(entry.name));
    // Counts linked pairs inside the reach, so a model that offers nothing anywhere cannot pass by
    // returning 0 throughout.
    int within = 0;
    for (const bool walled : {false, true}) {
      RadioEnvironment environment;
      environment.model = entry.model;
      if (walled) environment.walls = WallGrid(kWalls);
      for (const float power : {1.0f, 100.0f, 1.0e12f}) {
        for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
          const AccessPoint ap = make_ap(8, 8, 2, power, protocol);
          // The access point stands at (8,8,2), so these loops go 4 floors and 10 cells to each
          // side, past both limits in every direction, including places off the 1 to 16 grid.
          for (int32_t floor = -2; floor <= 6; ++floor) {
            for (int32_t y = -2; y <= 18; ++y) {
              for (int32_t x = -2; x <= 18; ++x) {
                const WifiCard card = make_card(x, y, floor, protocol);
                // The two limits need separate tests: a card three floors straight above is near
                // by distance yet out of reach. A pair exactly at a limit still counts as within.
                const bool beyond = card_distance(ap, card) > kMaxDistance || floor_difference(ap, card) > 2;
                const float capacity = link_capacity(ap, card, environment);
                if (beyond) {
                  ASSERT_EQ(capacity, 0.0f) << power << protocol_letter(protocol) << " (" << x << "," << y << "," << floor << ")";
                }
                within += !beyond && capacity > 0.0f;
              }
            }
          }
        }
      }
    }
    EXPECT_GT(within, 1000) << "pairs within reach that the model links";
  }
}

// The signal map, the signal target and the readout all ask link_signal; a model that says it has
// a signal must offer one card alone what that signal carries, walls and all.
TEST(RadioModelTableTest, AModelWithASignalOffersWhatItsSignalCarries) {
  std::mt19937 random(11);
  // Both ends are inclusive, so draw(0, 2) indexes all three letters of "abg" and never the
  // terminator. The seed fixes the generator, but the distribution's mapping is up to the standard
  // library.
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (const RadioModelEntry& entry : kRadioModels) {
    if (!entry.has_signal_dbm) continue;
    SCOPED_TRACE(std::string(entry.name));
    RadioEnvironment environment;
    environment.model = entry.model;
    environment.walls = WallGrid(kWalls);
    int linked = 0;
    for (int i = 0; i < 20000; ++i) {
      const Protocol protocol = *protocol_from_letter("abg"[draw(0, 2)]);
      // Several draws in one call have no fixed order, so another compiler may build different
      // links from the same seed. The checks therefore hold for any draw, and only a loose count
      // is asked for at the end.
      const AccessPoint ap = make_ap(draw(1, 16), draw(1, 16), draw(0, 5), static_cast<float>(draw(0, 100)), protocol);
      const WifiCard card = make_card(draw(1, 16), draw(1, 16), draw(0, 5), protocol);
      const IndoorLink link = link_signal(ap, card, environment);
      // Comparing bits instead of values tells 0 from -0 and lets a NaN equal the same NaN, so the
      // table's function and link_signal must agree exactly.
      ASSERT_EQ(std::bit_cast<uint32_t>(entry.alone_mbps(ap, card, environment)),
                std::bit_cast<uint32_t>(link.alone_mbps));
      linked += link.rate_mbps > 0.0f;
    }
    EXPECT_GT(linked, 1000);
  }
}

// A plan refuses a stored offer above the most its model states, or a NaN it says it does not
// make, so every model must keep to its entry at any power, place, walls and load, and reach
// its most.
TEST(RadioModelTableTest, EveryModelOffersWithinTheMostItStatesAndReachesIt) {
  std::mt19937 random(29);
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // From no power at all to close to the largest finite float, where a careless formula would
  // overflow to infinity or produce a NaN.
  const float kPowers[] = {0.0f, 1.0e-3f, 1.0f, 100.0f, 1.0e6f, 3.0e38f};
  for (const RadioModelEntry& entry : kRadioModels) {
    RadioEnvironment environment;
    environment.model = entry.model;
    environment.walls = WallGrid(kWalls);
    for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
      SCOPED_TRACE(std::string(entry.name) + " " + protocol_letter(protocol));
      const float most = entry.most_alone_mbps(protocol);
      float highest = 0.0f;
      int nans = 0;
      for (int i = 0; i < 20000; ++i) {
        const float power = draw(0, 1) == 0 ? kPowers[draw(0, 5)] : static_cast<float>(draw(0, 100));
        AccessPoint ap = make_ap(draw(1, 16), draw(1, 16), draw(0, 5), power, protocol);
        // Gives the access point 0 to 3 entries of load, so link_capacity below is also held to
        // the limit when the air time is shared.
        ap.connected_cards.resize(static_cast<size_t>(draw(0, 3)));
        // A third of the cards stand on the access point's own cell. That cell would seldom come
        // up by chance, and the closest places are needed for the highest offer to be seen. The
        // others may fall outside the grid.
        const WifiCard card = draw(0, 2) == 0 ? make_card(ap.cell.x, ap.cell.y, ap.cell.floor, protocol)
                                              : make_card(draw(-2, 18), draw(-2, 18), draw(0, 5), protocol);
        const float alone = entry.alone_mbps(ap, card, environment);
        ASSERT_EQ(offer_the_model_makes(entry, protocol, alone), true) << alone;
        ASSERT_EQ(offer_the_model_makes(entry, protocol, link_capacity(ap, card, environment)), true);
        nans += std::isnan(alone);
        // A NaN compares false here, so it is counted above but never becomes the highest offer.
        if (alone > highest) highest = alone;
      }
      // Exact equality makes the stated most a value the model really gives, not merely a bound
      // that is high enough.
      EXPECT_EQ(highest, most) << "reached";
      EXPECT_EQ(nans > 0, entry.offers_nan);
      // The very next float above the most must already be refused. The step goes towards 100, so
      // this works only while every stated most is below 100. The line after it does the same at
      // the lower end, with the smallest negative number.
      EXPECT_FALSE(offer_the_model_makes(entry, protocol, std::nextafter(most, 100.0f)));
      EXPECT_FALSE(offer_the_model_makes(entry, protocol, -std::numeric_limits<float>::denorm_min()));
    }
  }
}

// --- the signal map against a reference ---

struct Best {
  // Starting at minus infinity lets any real signal win the first comparison, while an SSID of -1
  // remains if none is heard.
  double rssi = -std::numeric_limits<double>::infinity();
  int32_t ssid = -1;
};

// Every access point of the protocol at one cell, its signal from the model's steps directly.
Best reference_signal(const Network& network, Protocol protocol, const Cell& cell) {
  Best best;
  const WifiCard probe = make_card(cell.x, cell.y, cell.floor, protocol);
  for (size_t i = 0; i < network.access_points().size(); ++i) {
    const AccessPoint& ap = network.access_points()[i];
    if (ap.protocol != protocol) continue;
    const double walls = network.environment().walls.loss_db(ap.cell, cell);
    const IndoorLink link = indoor_link(ap, probe, walls);
    // The strict comparison keeps the earlier access point on a tie, which is the rule the map
    // must follow. A signal of exactly -120 dBm still counts as heard; a missing one, as with a
    // power of 0, is passed over.
    if (link.rssi_dbm && *link.rssi_dbm >= -120.0 && *link.rssi_dbm > best.rssi) best = {*link.rssi_dbm, static_cast<int32_t>(i)};
  }
  return best;
}

// Builds a small indoor plan from a seed, with walls first, then access points, then cards, and
// swallows the association lines. Some access points have no power and some are followed by an
// exact copy, so silence and ties both occur.
Network random_indoor_network(uint32_t seed) {
  std::mt19937 random(seed);
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Network network;
  EXPECT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] {
    for (int i = draw(0, 8); i > 0; --i) {
      // These draws run in order, one per declarator. Since from is at most 15, to always has room
      // to lie beyond it, and no wall has length 0: from = 15 forces to = 16.
      const int32_t at = draw(0, 16), from = draw(0, 15), to = draw(from + 1, 16);
      EXPECT_TRUE(add_wall(network, wall_of(kNamedMaterials[static_cast<size_t>(draw(0, 5))], draw(0, 5), at, from, at, to)));
    }
    for (int i = draw(2, 12); i > 0; --i) {
      const float power = draw(0, 6) == 0 ? 0.0f : static_cast<float>(draw(1, 100));
      // Floors -1 and 6 lie just outside the floors 0 to 5 that cards are drawn on, so signals
      // also arrive from access points on no mapped floor.
      add_access_point(network, make_ap(draw(1, 16), draw(1, 16), draw(-1, 6), power, "abg"[draw(0, 2)]));
      if (draw(0, 3) == 0) add_access_point(network, network.access_points().back());  // a tie
    }
    for (int i = draw(0, 30); i > 0; --i) add_card(network, make_card(draw(1, 16), draw(1, 16), draw(0, 5), "abg"[draw(0, 2)]));
  });
  return network;
}

TEST(SignalMapTest, EveryCellHoldsTheStrongestSignalOfTheProtocolAndTheFirstAccessPointGivingIt) {
  int heard = 0;
  int below_lowest_rate = 0;
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    const Network network = random_indoor_network(seed);
    for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
      const SignalMap map = compute_signal_map(network, protocol);
      EXPECT_EQ(map.protocol, protocol);
      for (int32_t floor = 0; floor < kMapFloors; ++floor) {
        for (int32_t y = 1; y <= kMapGridSize; ++y) {
          for (int32_t x = 1; x <= kMapGridSize; ++x) {
            const std::string where = "seed " + std::to_string(seed) + " " + protocol_letter(protocol) + " (" + std::to_string(x) +
                                      "," + std::to_string(y) + "," + std::to_string(floor) + ")";
            const Best expected = reference_signal(network, protocol, {x, y, floor});
            const SignalCell& cell = map.at({x, y, floor});
            ASSERT_EQ(cell.best_ap, expected.ssid) << where;
            // The lookup of a single cell must give the same access point and the same bits as the
            // whole map, since both answer the same question.
            const SignalCell one = signal_at(network, protocol, {x, y, floor});
            ASSERT_EQ(one.best_ap, cell.best_ap) << where;
            // The SSIDs have been compared by now; where nothing is heard there is no signal to
            // compare.
            if (expected.ssid == -1) continue;
            ++heard;
            below_lowest_rate += expected.rssi < kLowestSensitivityDbm;
            // The reference picks its winner in double and narrows only here. Two signals that
            // differ by less than a float can show are therefore still ranked, not treated as a
            // tie.
            ASSERT_EQ(std::bit_cast<uint32_t>(cell.rssi_dbm), std::bit_cast<uint32_t>(static_cast<float>(expected.rssi)))
                << where;
            ASSERT_EQ(std::bit_cast<uint32_t>(one.rssi_dbm), std::bit_cast<uint32_t>(cell.rssi_dbm)) << where;
          }
        }
      }
    }
  }
  EXPECT_GT(heard, 10000);
  EXPECT_GT(below_lowest_rate, 100) << "cells that hear a signal too weak for any rate";
}

TEST(SignalMapTest, LoadsDoNotCountTiesGoToTheLowerSsidAndNoPowerOrOtherLettersGiveNothing) {
  const Network network = network_of({make_ap(5, 5, 1, 60), make_ap(5, 5, 1, 60), make_ap(12, 12, 3, 80),
                                      make_ap(3, 14, 5, 0), make_ap(14, 3, 5, 100, 'a')},
                                     {connected_to(make_card(5, 6, 1), 0), connected_to(make_card(5, 6, 1), 0)});
  const SignalMap map = compute_signal_map(network, Protocol::kG);
  // AP 1 has the same cell and power but no cards, so it would win here if load counted for
  // anything.
  EXPECT_EQ(map.at({6, 5, 1}).best_ap, 0) << "two cards on AP 0 change no signal";
  // 60 mW, one cell (5 m): 17.78 - (67.74 + 20.97 - 28).
  EXPECT_NEAR(map.at({6, 5, 1}).rssi_dbm, -42.9, 0.05);
  EXPECT_EQ(map.at({12, 12, 3}).best_ap, 2);
  // Another 'g' access point may well be heard in this cell, so the check only rules out the one
  // with no power.
  EXPECT_NE(map.at({3, 14, 5}).best_ap, 3);
  EXPECT_NE(map.at({14, 3, 5}).best_ap, 4) << "the 'a' access point is not on the 'g' map";
  EXPECT_EQ(compute_signal_map(network, Protocol::kA).at({14, 3, 5}).best_ap, 4);
  EXPECT_EQ(compute_signal_map(network, Protocol::kB).at({5, 5, 1}).best_ap, -1);
}

TEST(SignalMapTest, FloorStatisticsCountEveryCellAndTheMedianIsWhatHalfTheFloorHears) {
  const Network network = random_indoor_network(4);
  const SignalMap map = compute_signal_map(network, Protocol::kG);
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    std::vector<float> heard;
    int at_least = 0;
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        // Silent cells enter neither count, yet the share below is still taken of all 256 cells of
        // the floor, so they lower it.
        if (map.at({x, y, floor}).best_ap == -1) continue;
        heard.push_back(map.at({x, y, floor}).rssi_dbm);
        at_least += map.at({x, y, floor}).rssi_dbm >= kDesignTargetDbm;
      }
    }
    // Sorting through reverse iterators puts the strongest signal first.
    std::sort(heard.rbegin(), heard.rend());
    const SignalFloorStatistics statistics = signal_floor_statistics(map, floor, kDesignTargetDbm);
    // Dividing by 256, a power of two, is exact, so plain equality is enough.
    EXPECT_EQ(statistics.share_at_least, at_least / 256.0) << floor;
    // The median is the 128th strongest signal of the 256 cells, index 127. With exactly 128 cells
    // heard it is the weakest of them; with 127, half the floor hears nothing and there is no
    // median.
    ASSERT_EQ(statistics.median_dbm.has_value(), heard.size() >= 128) << floor;
    if (statistics.median_dbm) {
      EXPECT_EQ(*statistics.median_dbm, heard[127]) << floor;
    }
  }
  // A map nobody has computed counts as heard nowhere, so its share is 0 and it has no median.
  SignalMap silent;
  const SignalFloorStatistics none = signal_floor_statistics(silent, 0, kDesignTargetDbm);
  EXPECT_EQ(none.share_at_least, 0.0);
  EXPECT_FALSE(none.median_dbm.has_value());
}

TEST(SignalCacheTest, ComputedAgainOnlyWhenTheRadioOrTheProtocolChanged) {
  Network network = random_indoor_network(2);
  SignalCache cache;
  // This goes through the cache itself, so a call on a stale map recomputes it and moves the
  // revision. The revision checks after each call count on that.
  const auto same_as_fresh = [&](Protocol protocol) {
    const SignalMap& cached = cache.map_for(network, protocol);
    const SignalMap fresh = compute_signal_map(network, protocol);
    for (size_t i = 0; i < fresh.cells.size(); ++i) {
      if (cached.cells[i].best_ap != fresh.cells[i].best_ap ||
          std::bit_cast<uint32_t>(cached.cells[i].rssi_dbm) != std::bit_cast<uint32_t>(fresh.cells[i].rssi_dbm))
        return false;
    }
    return true;
  };
  EXPECT_TRUE(same_as_fresh(Protocol::kG));
  EXPECT_EQ(cache.revision(), 1u);
  cache.map_for(network, Protocol::kG);
  EXPECT_EQ(cache.revision(), 1u) << "nothing changed";
  // Cards add load but no signal, so the cached map must survive this edit, unlike the wall and
  // the access point added further down.
  console_lines_of([&] { add_card(network, make_card(4, 4, 2)); });
  cache.map_for(network, Protocol::kG);
  EXPECT_EQ(cache.revision(), 1u) << "a load changes no signal";
  EXPECT_TRUE(same_as_fresh(Protocol::kA));
  EXPECT_EQ(cache.revision(), 2u);
  console_lines_of([&] { EXPECT_TRUE(add_wall(network, wall_of(WallMaterial::kMetal, 2, 9, 0, 9, 16))); });
  EXPECT_TRUE(same_as_fresh(Protocol::kA));
  EXPECT_EQ(cache.revision(), 3u);
  console_lines_of([&] { add_access_point(network, make_ap(9, 9, 2, 100, 'a')); });
  EXPECT_TRUE(same_as_fresh(Protocol::kA));
  EXPECT_EQ(cache.revision(), 4u);
}

}  // namespace
