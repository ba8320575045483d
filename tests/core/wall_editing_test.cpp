// Walls in a network: added and removed with their console lines and refusals, kept by what
// changes only the devices, brought by a plan, and seen by the next evaluation, never by the
// offers already stored.
#include "core/wall_editing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/demo_network.h"
#include "core/link_model.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using Lines = std::vector<std::string>;

// Stands on floor 1 on the grid line between cells x 4 and x 5, so a link along row 5 from cell x
// 2 to cell x 6 crosses it. The offer test at the end depends on that position.
const Wall kConcrete = wall_of(WallMaterial::kConcrete, 1, 4, 0, 4, 9);
const Wall kGlass = wall_of(WallMaterial::kGlass, 0, 0, 3, 16, 3);

TEST(WallEditingTest, AddAndRemoveSayWhatTheyDidAndRefuseWhatCannotBe) {
  Network network;
  EXPECT_EQ(console_lines_of([&] {
              EXPECT_TRUE(add_wall(network, kConcrete));
              EXPECT_TRUE(add_wall(network, kGlass));
              EXPECT_TRUE(add_wall(network, custom_wall(7.5f, 2, 8, 8, 8, 10)));
            }),
            (Lines{"Wall 0 added: concrete, 12 dB, floor 1 from (4,0) to (4,9)",
                   "Wall 1 added: glass, 2 dB, floor 0 from (0,3) to (16,3)",
                   "Wall 2 added: custom, 7.5 dB, floor 2 from (8,8) to (8,10)"}));
  // Taken with three walls in place and compared after the refusals below, so a refused call that
  // still changed something would show.
  const std::string before = describe_network(network);
  Status refused;
  EXPECT_EQ(console_lines_of([&] { refused = add_wall(network, wall_of(WallMaterial::kBrick, 0, 1, 1, 2, 2)); }), Lines{});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "The wall is diagonal: (1,1) to (2,2)");
  // With walls 0 to 2 present, 3 is the first index past the end and -1 the one before the start.
  for (const int32_t missing : {3, -1}) {
    EXPECT_EQ(console_lines_of([&] { refused = remove_wall(network, missing); }), Lines{});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "No wall " + std::to_string(missing));
  }
  EXPECT_EQ(describe_network(network), before);

  EXPECT_EQ(console_lines_of([&] { EXPECT_TRUE(remove_wall(network, 0)); }), Lines{"Wall 0 removed"});
  // A wall's number is its place in the list, not a lasting name: once wall 0 is gone, the glass
  // wall that was 1 answers to 0.
  EXPECT_EQ(network.walls(), (std::vector<Wall>{kGlass, custom_wall(7.5f, 2, 8, 8, 8, 10)})) << "the later ones move up";
}

TEST(WallEditingTest, WhatChangesOnlyTheDevicesKeepsTheWalls) {
  Network network;
  console_lines_of([&] {
    // An ASSERT inside the lambda leaves only the lambda, so after a failure here the checks below
    // it still run.
    ASSERT_TRUE(add_wall(network, kConcrete));
    add_access_point(network, make_ap(2, 5, 1, 100));
    add_card(network, make_card(6, 5, 1));
    clear_network(network);
    EXPECT_EQ(network.walls(), std::vector<Wall>{kConcrete}) << "after Clear";
    RandomDraws random(3);
    generate_demo_network(network, random);
  });
  EXPECT_EQ(network.walls(), std::vector<Wall>{kConcrete}) << "after Demo Nodes";
  // Without a fourth argument the device records are replaced and the walls stay; with one, even
  // over existing walls, the given list takes their place.
  ASSERT_TRUE(replace_network(network, {}, {}));
  EXPECT_EQ(network.walls(), std::vector<Wall>{kConcrete}) << "after the records were replaced";
  ASSERT_TRUE(replace_network(network, {}, {}, {kGlass}));
  EXPECT_EQ(network.walls(), std::vector<Wall>{kGlass}) << "a plan brings its own";
}

TEST(WallEditingTest, APlanWithAWrongWallIsRefusedWholeNamingIt) {
  Network network;
  console_lines_of([&] { add_card(network, make_card(3, 3, 0)); });
  const std::string before = describe_network(network);
  // The glass wall is good and comes first, so the message has to name index 1. The empty device
  // lists would drop the card, so the comparison below also shows that no part of a refused plan
  // stays.
  const Status refused = replace_network(network, {}, {}, {kGlass, custom_wall(150.0f, 0, 1, 1, 1, 5)});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message, "walls[1] loses 150 dB; a wall loses 0.1 to 100 dB");
  EXPECT_EQ(describe_network(network), before);
}

// An offer is made when a device is added and kept as made: a new wall changes none of them, the
// next card and the report's refresh meet it.
TEST(WallEditingTest, AWallChangesNoStoredOfferButTheNextEvaluationMeetsIt) {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(2, 5, 1, 100));
    add_card(network, make_card(6, 5, 1));
  });
  const std::string before = describe_network(network);
  // Copied out as a number before the wall exists, since the stored offer is overwritten by the
  // refresh further down.
  const float open_offer = network.cards()[0].candidates.at(0).capacity;
  console_lines_of([&] { ASSERT_TRUE(add_wall(network, kConcrete)); });
  EXPECT_EQ(network.cards()[0].candidates.at(0).capacity, open_offer);
  EXPECT_EQ(network.cards()[0].connected_ap, 0);

  console_lines_of([&] { add_card(network, make_card(6, 5, 1)); });
  AccessPoint loaded = network.access_points()[0];
  // Rebuilds the access point as the second card met it, with card 0 alone connected. The capacity
  // depends on the load, so the list as it stands after the second card was added is not used for
  // the expected value.
  loaded.connected_cards = {0};
  EXPECT_EQ(network.cards()[1].candidates.at(0).capacity, link_capacity(loaded, make_card(6, 5, 1), network.environment()));
  // The same link without an environment gives more, which shows that the wall took part and that
  // the equality above does not hold merely because both sides ignored it.
  EXPECT_LT(network.cards()[1].candidates.at(0).capacity, link_capacity(loaded, make_card(6, 5, 1)));
  refresh_offers(network);
  // After the refresh the expected value comes from the access point's current list of cards, not
  // from the rebuilt one above.
  EXPECT_EQ(network.cards()[0].candidates.at(0).capacity,
            link_capacity(network.access_points()[0], network.cards()[0], network.environment()));
  EXPECT_LT(network.cards()[0].candidates.at(0).capacity, open_offer);
}

}  // namespace
