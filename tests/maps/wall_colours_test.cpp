// The walls' material colours and their keys' entries: one colour per material, none that a map
// value, the no-service grey or another material could be read as; the materials present on the
// floors asked about, once each and in order; the entries' names.
#include "maps/wall_colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::array<WallMaterial, 7> kAllMaterials = {WallMaterial::kGlass,    WallMaterial::kDrywall,
                                                      WallMaterial::kWood,     WallMaterial::kBrick,
                                                      WallMaterial::kConcrete, WallMaterial::kMetal,
                                                      WallMaterial::kCustom};

double distance(const Colour& a, const Colour& b) {
  const auto d = [](uint8_t x, uint8_t y) { return static_cast<double>(x) - static_cast<double>(y); };
  return std::sqrt(d(a.r, b.r) * d(a.r, b.r) + d(a.g, b.g) * d(a.g, b.g) + d(a.b, b.b) * d(a.b, b.b));
}

// Far enough apart in RGB to tell at a glance, on the map and in the view.
constexpr double kApart = 40.0;

TEST(WallColoursTest, EveryMaterialHasItsOwnColourClearOfTheMapsColours) {
  for (size_t i = 0; i < kAllMaterials.size(); ++i) {
    const Colour c = wall_colour(kAllMaterials[i]);
    SCOPED_TRACE(std::string(material_name(kAllMaterials[i])));
    EXPECT_GT(distance(c, kNoServiceColour), kApart);
    for (int step = 0; step <= 255; ++step) {
      ASSERT_GT(distance(c, colour_at_position(step / 255.0)), kApart) << "scale position " << step;
    }
    for (size_t j = i + 1; j < kAllMaterials.size(); ++j) {
      EXPECT_GT(distance(c, wall_colour(kAllMaterials[j])), kApart) << material_name(kAllMaterials[j]);
    }
  }
}

TEST(WallColoursTest, MaterialsPresentOnTheFloorsAskedOnceEachInTheMaterialsOrder) {
  const std::vector<Wall> walls = {custom_wall(5.0f, 1, 0, 0, 0, 3), wall_of(WallMaterial::kMetal, 1, 1, 1, 1, 4),
                                   wall_of(WallMaterial::kGlass, 0, 2, 2, 6, 2),
                                   wall_of(WallMaterial::kMetal, 3, 4, 4, 9, 4),
                                   wall_of(WallMaterial::kBrick, 5, 1, 1, 1, 9)};
  struct Case {
    int32_t first;
    int32_t last;
    std::vector<WallMaterial> expected;
  };
  const Case cases[] = {
      {0, 5, {WallMaterial::kGlass, WallMaterial::kBrick, WallMaterial::kMetal, WallMaterial::kCustom}},
      {0, 4, {WallMaterial::kGlass, WallMaterial::kMetal, WallMaterial::kCustom}},
      {1, 1, {WallMaterial::kMetal, WallMaterial::kCustom}},
      {3, 3, {WallMaterial::kMetal}},
      {2, 2, {}},
      {4, 4, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(materials_present(walls, c.first, c.last), c.expected) << "floors " << c.first << " to " << c.last;
  }
  EXPECT_TRUE(materials_present({}, 0, 5).empty());
}

TEST(WallColoursTest, KeyEntriesNameTheMaterialAndItsLoss) {
  EXPECT_EQ(wall_key_label(WallMaterial::kGlass), "glass, 2 dB");
  EXPECT_EQ(wall_key_label(WallMaterial::kConcrete), "concrete, 12 dB");
  EXPECT_EQ(wall_key_label(WallMaterial::kMetal), "metal, 20 dB");
  EXPECT_EQ(wall_key_label(WallMaterial::kCustom), "custom loss");
}

}  // namespace
