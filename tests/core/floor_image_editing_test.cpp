// Floor images in a network: put, replaced and removed with their console lines and refusals,
// one a floor in ascending floor, kept by what changes only the devices, and reaching no capacity.
#include "core/floor_image_editing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/demo_network.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

using Lines = std::vector<std::string>;

// Builds an image in memory: `file` is only a label, nothing is opened. By default it is 40 x 30
// pixels, and a test passes only the values it is about.
FloorImage image_of(int32_t floor, const char* file, float opacity = kDefaultImageOpacity, int width = 40,
                    int height = 30) {
  auto pixels = std::make_shared<ImagePixels>();
  pixels->width = width;
  pixels->height = height;
  // Four bytes a pixel, all 200. The cast comes first so that the whole product is computed in
  // size_t: 40 x 30 x 4 = 4,800 bytes, 4000 x 3000 x 4 = 48,000,000.
  pixels->rgba.assign(static_cast<size_t>(width) * height * 4, 200);
  return {floor, file, opacity, std::move(pixels)};
}

// Keeps the network's own order and any repeats, unsorted, so that comparing the result checks
// order and uniqueness as well as content.
std::vector<int32_t> floors_of(const Network& network) {
  std::vector<int32_t> floors;
  for (const FloorImage& image : network.floor_images()) floors.push_back(image.floor);
  return floors;
}

TEST(FloorImageEditingTest, PutReplaceAndRemoveSayWhatTheyDid) {
  Network network;
  EXPECT_EQ(console_lines_of([&] {
              EXPECT_TRUE(put_floor_image(network, image_of(3, "third.png", 1.0f)));
              EXPECT_TRUE(put_floor_image(network, image_of(1, "office-1.png", 0.6f, 4000, 3000)));
              // Floor 3 has an image by now, so this put replaces it; the line it prints has the
              // same form as a first put's.
              EXPECT_TRUE(put_floor_image(network, image_of(3, "plans/third v2.jpg", 0.25f)));
              EXPECT_TRUE(remove_floor_image(network, 1));
            }),
            (Lines{"Floor 3 image: third.png, 40 x 30 pixels, opacity 1",
                   "Floor 1 image: office-1.png, 4000 x 3000 pixels, opacity 0.6",
                   "Floor 3 image: plans/third v2.jpg, 40 x 30 pixels, opacity 0.25", "Floor 1 image removed"}));
  // Three puts, one of them a replacement, and one removal leave a single image: floor 3's second.
  ASSERT_EQ(network.floor_images().size(), 1u);
  EXPECT_EQ(network.floor_image(3)->file, "plans/third v2.jpg");
  EXPECT_EQ(network.floor_image(1), nullptr);
}

TEST(FloorImageEditingTest, TheListKeepsOneImageAFloorInAscendingFloor) {
  Network network;
  console_lines_of([&] {
    // Floors 4 and 0 come twice and out of order, so six puts must leave four entries. A failed
    // ASSERT leaves only the lambda; the check after it still runs.
    for (const int32_t floor : {4, 0, 5, 2, 0, 4}) ASSERT_TRUE(put_floor_image(network, image_of(floor, "f.png")));
  });
  EXPECT_EQ(floors_of(network), (std::vector<int32_t>{0, 2, 4, 5}));
  // The new list takes the place of the old one whole: floors 0, 2, 4 and 5 go though nothing
  // names them, and 3 before 1 comes out as 1, 3.
  ASSERT_TRUE(replace_floor_images(network, {image_of(3, "c.png"), image_of(1, "a.png")}));
  EXPECT_EQ(floors_of(network), (std::vector<int32_t>{1, 3}));
}

TEST(FloorImageEditingTest, RefusalsSayWhyAndChangeNothing) {
  // Every ordered comparison with NaN is false, so a range check written as "below 0.1 or above 1"
  // would let it through; it needs a case of its own.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Network network;
  // Floor 2 has an image, so the refusals are tried on a network with something to lose, while
  // floor 4 stays free for the removal that finds none.
  console_lines_of([&] { ASSERT_TRUE(put_floor_image(network, image_of(2, "two.png"))); });
  const std::string before = describe_network(network);
  // Compared along with the description: a refusal that moved the revision but left the content
  // alone would still fail.
  const uint64_t revision = network.revision();
  const struct {
    const char* name;
    std::function<Status()> change;
    const char* message;
  } cases[] = {
      {"floor below", [&] { return put_floor_image(network, image_of(-1, "x.png")); },
       "The image's floor is -1; it must be 0 to 5"},
      {"floor above", [&] { return put_floor_image(network, image_of(6, "x.png")); },
       "The image's floor is 6; it must be 0 to 5"},
      {"too faint", [&] { return put_floor_image(network, image_of(1, "x.png", 0.05f)); },
       "The image's opacity is 0.05; it must be 0.1 to 1"},
      {"more than opaque", [&] { return put_floor_image(network, image_of(1, "x.png", 1.5f)); },
       "The image's opacity is 1.5; it must be 0.1 to 1"},
      {"no number", [&] { return put_floor_image(network, image_of(1, "x.png", nan)); },
       "The image's opacity is nan; it must be 0.1 to 1"},
      {"no image there", [&] { return remove_floor_image(network, 4); }, "Floor 4 has no image"},
      {"two for one floor", [&] { return replace_floor_images(network, {image_of(1, "a.png"), image_of(1, "b.png")}); },
       "floor_images[1].floor is 1, which floor_images[0] has already; a floor has one image"},
      {"a wrong one among them", [&] { return replace_floor_images(network, {image_of(0, "a.png", 2.0f)}); },
       "floor_images[0].opacity is 2; it must be 0.1 to 1"},
  };
  // All cases share one network and one starting state, which works only because each refusal
  // leaves it as it was; a change made by one case would show in the later ones too.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Status done;
    // The call's own result leaves the lambda through `done`, as the capture returns the printed
    // lines. A refusal prints none: its reason is only in the Status.
    EXPECT_EQ(console_lines_of([&] { done = c.change(); }), Lines{});
    ASSERT_FALSE(done);
    EXPECT_EQ(done.error().message, c.message);
    EXPECT_EQ(describe_network(network), before);
    EXPECT_EQ(network.revision(), revision);
  }
}

TEST(FloorImageEditingTest, WhatChangesOnlyTheDevicesKeepsTheImages) {
  Network network;
  console_lines_of([&] {
    // Put first, so that each change after it runs with the image in place.
    ASSERT_TRUE(put_floor_image(network, image_of(1, "office-1.png")));
    add_access_point(network, make_ap(2, 5, 1, 100));
    add_card(network, make_card(6, 5, 1));
    clear_network(network);
    RandomDraws random(3);
    generate_demo_network(network, random);
    ASSERT_TRUE(add_wall(network, wall_of(WallMaterial::kBrick, 1, 0, 2, 8, 2)));
  });
  // Empty lists replace what the network held, and no images are passed, so the one on floor 1
  // must outlast even this.
  ASSERT_TRUE(replace_network(network, {}, {}, {}));
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(network.floor_image(1), nullptr);
  EXPECT_EQ(network.floor_image(1)->file, "office-1.png");
}

// An image is drawn under a floor, never in the way of a signal: offers, connections and the
// radio's revision stay as they were.
TEST(FloorImageEditingTest, AnImageChangesNoCapacityAndNoConnection) {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(2, 5, 1, 60));
    add_card(network, make_card(9, 5, 1));
    add_card(network, make_card(3, 3, 1));
  });
  const std::string devices = describe_network(network);
  // The three counters are read before the put: the general one must move, the other two must not.
  const uint64_t radio = network.radio_revision();
  const uint64_t loads = network.access_point_revision();
  const uint64_t revision = network.revision();
  console_lines_of([&] { ASSERT_TRUE(put_floor_image(network, image_of(1, "office-1.png"))); });
  EXPECT_NE(network.revision(), revision) << "the autosave must see the change";
  EXPECT_EQ(network.radio_revision(), radio);
  EXPECT_EQ(network.access_point_revision(), loads);
  // Added while the image is in place, so this card's connection is made with it there.
  console_lines_of([&] { add_card(network, make_card(4, 5, 1)); });
  // The control: the same access point and cards in the same order, and never an image, so a
  // difference at the end can come only from the image.
  Network without;
  console_lines_of([&] {
    add_access_point(without, make_ap(2, 5, 1, 60));
    add_card(without, make_card(9, 5, 1));
    add_card(without, make_card(3, 3, 1));
    add_card(without, make_card(4, 5, 1));
  });
  // Removed before the comparison, so that the image itself cannot make the two descriptions
  // differ, only an effect it left behind.
  console_lines_of([&] { ASSERT_TRUE(remove_floor_image(network, 1)); });
  EXPECT_EQ(describe_network(network), describe_network(without));
}

}  // namespace
