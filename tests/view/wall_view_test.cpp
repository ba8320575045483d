// Walls in the window's frame, read back with glReadPixels at 1024 x 768: a panel's pixels are its
// material's colour laid over what stands behind it, with grid and with solid floors; from above
// and on the coverage map a wall is a line of exactly its colour; walls off the floors shown leave
// the frame as it is without walls; the key names the materials shown; the editor's highlight.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/network.h"
#include "core/walls.h"
#include "maps/wall_colours.h"
#include "tests/core/network_builders.h"
#include "tests/view/window_frame.h"
#include "view/editor_overlay.h"
#include "view/main_loop.h"
#include "view/shown_view.h"
#include "view/text_band.h"
#include "view/view_state.h"
#include "view/wall_drawing.h"

namespace {

constexpr int kBlendTolerance = 2;  // 8-bit rounding of the blend, per channel

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

Rgb rgb_of(const Colour& c) { return {c.r, c.g, c.b}; }

bool near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

// The panel's colour over `behind`, as the blend of kWallPanelAlpha makes it.
Rgb blended(const Colour& wall, const Rgb& behind) {
  const double a = std::round(kWallPanelAlpha * 255.0) / 255.0;
  const auto mix = [a](int w, int b) { return static_cast<int>(std::lround(a * w + (1.0 - a) * b)); };
  return {mix(wall.r, behind.r), mix(wall.g, behind.g), mix(wall.b, behind.b)};
}

// A read-back frame's pixels as colours.
struct Frame {
  WindowFrame pixels;
  Rgb at(int x, int y) const {
    const uint8_t* p = pixels.at(x, y);
    return {p[0], p[1], p[2]};
  }
};

struct Box {
  int x0 = kWindowWidth, y0 = kWindowHeight, x1 = -1, y1 = -1;  // inclusive
  void add(int x, int y) { *this = {std::min(x0, x), std::min(y0, y), std::max(x1, x), std::max(y1, y)}; }
  bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

int differing_pixels(const Frame& a, const Frame& b) { return differing_pixels(a.pixels, b.pixels); }

Network with_walls(Network network, const std::vector<Wall>& walls) {
  std::vector<AccessPoint> aps = network.access_points();
  std::vector<WifiCard> cards = network.cards();
  if (!replace_network(network, std::move(aps), std::move(cards), walls)) std::abort();
  return network;
}

// A few devices in the building's corners, clear of the walls the tests stand in its middle. The
// access points are 802.11a and the map shows g, so no wall changes the map's values.
Network corner_devices() {
  return network_of({make_ap(1, 1, 0, 10.0f, 'a'), make_ap(16, 16, 4, 10.0f, 'a'), make_ap(2, 15, 2, 10.0f, 'a')},
                    {make_card(15, 2, 1), make_card(1, 16, 3), make_card(16, 1, 4)});
}

constexpr std::array<WallMaterial, 7> kAllMaterials = {WallMaterial::kGlass,    WallMaterial::kDrywall,
                                                      WallMaterial::kWood,     WallMaterial::kBrick,
                                                      WallMaterial::kConcrete, WallMaterial::kMetal,
                                                      WallMaterial::kCustom};

Wall wall_of_any(WallMaterial material, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return material == WallMaterial::kCustom ? custom_wall(7.5f, floor, x1, y1, x2, y2)
                                           : wall_of(material, floor, x1, y1, x2, y2);
}

// Grid corner (x, y) of a floor in world units, `up` above the floor.
WorldPoint corner_world(double x, double y, int32_t floor, double up = 0.0) {
  return {kCellUnits * x, kFloorUnits * floor + up, kRowOneNearZ - kCellUnits * y};
}

class WallViewTest : public WindowFrameTest {
 protected:
  Frame frame(const Network& network, const std::function<void()>& after = nullptr) {
    return {WindowFrameTest::frame(network, nullptr, after)};
  }

  // The window pixel (from the bottom left) the shown camera puts a world point in.
  std::array<int, 2> gl_pixel(const WorldPoint& point) const {
    const std::array<double, 2> p = WindowFrameTest::gl_pixel(point);
    return {static_cast<int>(std::floor(p[0])), static_cast<int>(std::floor(p[1]))};
  }

  // The view's part of the window, clear of the strips.
  static bool in_view(const std::array<int, 2>& p) {
    return p[0] > kLeftStripWidth + 5 && p[0] < kWindowWidth - 5 && p[1] > kBottomStripHeight + 5 &&
           p[1] < kWindowHeight - 5;
  }
};

// The README's screenshot: the whole building right of the panel.
Camera whole_building_camera() {
  Camera camera;
  camera.view_translate_z = 142.0f;
  camera.view_translate_xy = {20.0f, -51.5f};
  return camera;
}

struct PanelCase {
  const char* name;
  bool solid_floors;
  std::optional<int32_t> only_floor;
  int32_t floor;  // the wall's
  bool whole_building;  // through whole_building_camera, else the start camera
};

// Around the middle of a wall standing across the building, every pixel is the panel's colour over
// the pixel the frame without the wall has there, for every material, in both floor modes, on the
// top floor of the building view and on one floor shown alone.
TEST_F(WallViewTest, PanelPixelsAreTheMaterialsColourOverWhatStandsBehind) {
  const PanelCase cases[] = {
      {"grid floors, all floors", false, std::nullopt, 4, true},
      {"solid floors, all floors", true, std::nullopt, 4, true},
      {"grid floors, floor 2 alone", false, 2, 2, false},
      {"solid floors, floor 5 alone", true, 5, 5, false},
      {"grid floors, floor 0 among all", false, std::nullopt, 0, false},
  };
  const Network devices = corner_devices();
  for (const PanelCase& c : cases) {
    view_.switches.solid_floors = c.solid_floors;
    view_.choices = {.floor = c.only_floor};
    view_.camera = c.whole_building ? whole_building_camera() : Camera{};
    const Frame without = frame(devices);
    const std::array<int, 2> middle = gl_pixel(corner_world(8.0, 8.0, c.floor, kFloorUnits / 2.0));
    ASSERT_TRUE(in_view(middle)) << c.name;
    for (const WallMaterial material : kAllMaterials) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << material_name(material));
      const Colour colour = wall_colour(material);
      const Frame with = frame(with_walls(devices, {wall_of_any(material, c.floor, 3, 8, 13, 8)}));
      int changed = 0;
      for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
          const int x = middle[0] + dx, y = middle[1] + dy;
          const Rgb expected = blended(colour, without.at(x, y));
          ASSERT_TRUE(near(with.at(x, y), expected, kBlendTolerance))
              << "pixel " << x << "," << y << ": " << with.at(x, y) << ", expected " << expected;
          changed += !near(expected, without.at(x, y), 10);
        }
      }
      EXPECT_GT(changed, 0) << "the wall's colour shows against what is behind it";
    }
  }
}

// Walls only where the view does not look: on floor 5 while all floors are shown, on other floors
// than the one shown alone or from above. The frame is the frame without walls, map and labels on.
TEST_F(WallViewTest, WallsOffTheFloorsShownLeaveTheFrameAsWithoutWalls) {
  struct Case {
    const char* name;
    ViewChoices choices;
    std::vector<int32_t> wall_floors;
    int32_t shown;  // a floor the view does show, for the wall that must change the frame
  };
  const Case cases[] = {
      {"all floors", {}, {5}, 4},
      {"floor 2 alone", {.floor = 2}, {0, 1, 3, 4, 5}, 2},
      {"floor 3 from above", {.floor = 3, .from_above = true}, {0, 2, 4, 5}, 3},
      {"floor 0 from above, all chosen", {.from_above = true}, {1, 2, 3, 4, 5}, 0},
  };
  const Network devices = corner_devices();
  view_.switches.show_text = true;
  view_.switches.show_map = true;
  view_.camera = whole_building_camera();
  for (const bool solid : {false, true}) {
    view_.switches.solid_floors = solid;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (solid ? ", solid floors" : ", grid floors"));
      view_.choices = c.choices;
      std::vector<Wall> walls;
      for (const int32_t floor : c.wall_floors) walls.push_back(wall_of(WallMaterial::kMetal, floor, 2, 5, 2, 12));
      const Frame without = frame(devices);
      EXPECT_EQ(differing_pixels(frame(with_walls(devices, walls)), without), 0);
      walls.push_back(wall_of(WallMaterial::kWood, c.shown, 4, 3, 4, 14));
      EXPECT_GT(differing_pixels(frame(with_walls(devices, walls)), without), 200) << "a wall on the floor shown";
    }
  }
}

// The key's band: the lines' swatch places give its left edge and the baselines.
Box key_box(const std::vector<std::string>& lines) {
  size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, line.size());
  const int count = static_cast<int>(lines.size());
  const WallKeySwatch title = wall_key_swatch(kWindowHeight, 0);
  const WallKeySwatch last = wall_key_swatch(kWindowHeight, count - 1);
  const int left = title.left - 1;
  Box box;
  box.add(left - 6, last.bottom + 1 - 5);
  box.add(left + static_cast<int>(widest) * kTextBandCharWidth + 6, title.bottom + 1 + kTextBandLineStep - 2);
  return box;
}

// A wall changes only the pixels of its panel, its line on the map and the key: everything drawn
// after it (labels, the map's legend, the floor list) is drawn as it was, so the walls leave the
// GL state as they found it.
TEST_F(WallViewTest, OnlyTheWallsOwnPixelsAndTheKeyChange) {
  const Network devices = corner_devices();
  const Wall wall = wall_of(WallMaterial::kBrick, 0, 3, 8, 13, 8);
  view_.switches.show_text = true;
  view_.switches.show_map = true;
  for (const LabelStyle labels : {LabelStyle::kScene, LabelStyle::kScreen}) {
    for (const bool solid : {false, true}) {
      SCOPED_TRACE(testing::Message() << (labels == LabelStyle::kScreen ? "screen labels" : "scene labels")
                                      << (solid ? ", solid floors" : ", grid floors"));
      view_.switches.solid_floors = solid;
      view_.choices.labels = labels;
      const Frame without = frame(devices);
      const Frame with = frame(with_walls(devices, {wall}));
      // The panel's box on the screen, a few pixels wider for the map's line along its foot.
      Box panel;
      for (const double x : {3.0, 13.0}) {
        for (const double up : {0.0, kFloorUnits}) {
          const std::array<int, 2> p = gl_pixel(corner_world(x, 8.0, 0, up));
          panel.add(p[0] - 4, p[1] - 4);
          panel.add(p[0] + 4, p[1] + 4);
        }
      }
      const Box key = key_box(wall_key_lines(std::vector<Wall>{wall}, std::nullopt));
      int outside = 0;
      int inside = 0;
      for (int y = 0; y < kWindowHeight; ++y) {
        for (int x = 0; x < kWindowWidth; ++x) {
          if (with.at(x, y) == without.at(x, y)) continue;
          (panel.holds(x, y) || key.holds(x, y) ? inside : outside) += 1;
        }
      }
      EXPECT_EQ(outside, 0);
      EXPECT_GT(inside, 1000);
    }
  }
}

// From above a wall is a thick line of exactly its material's colour along its grid line, on the
// floor shown; beside the line the floor is as it was.
TEST_F(WallViewTest, FromAboveAWallIsALineOfExactlyItsColour) {
  const Network devices = corner_devices();
  for (const int32_t floor : {0, 3}) {
    view_.choices = {.floor = floor, .from_above = true};
    for (const bool solid : {false, true}) {
      view_.switches.solid_floors = solid;
      const Frame without = frame(devices);
      for (const WallMaterial material : kAllMaterials) {
        SCOPED_TRACE(testing::Message() << "floor " << floor << (solid ? ", solid" : ", grid") << ", "
                                        << material_name(material));
        // An L: along row line 5 from column line 2 to 9, then up column line 9 to row line 13.
        const Frame with = frame(with_walls(devices, {wall_of_any(material, floor, 2, 5, 9, 5),
                                                      wall_of_any(material, floor, 9, 5, 9, 13)}));
        const Rgb colour = rgb_of(wall_colour(material));
        for (const auto& [x, y] : {std::pair{2.5, 5.0}, std::pair{5.5, 5.0}, std::pair{8.5, 5.0},
                                   std::pair{9.0, 5.0}, std::pair{9.0, 9.5}, std::pair{9.0, 12.5}}) {
          const std::array<int, 2> p = gl_pixel(corner_world(x, y, floor, kWallLineLift));
          for (const int d : {-1, 0, 1}) {
            const int px = x == 9.0 ? p[0] + d : p[0];
            const int py = x == 9.0 ? p[1] : p[1] + d;
            EXPECT_EQ(with.at(px, py), colour) << "at (" << x << "," << y << "), " << d;
          }
        }
        // Half a cell off the lines the pixels are the floor's.
        for (const auto& [x, y] : {std::pair{5.5, 5.5}, std::pair{8.5, 9.5}, std::pair{9.5, 9.5}}) {
          const std::array<int, 2> p = gl_pixel(corner_world(x, y, floor));
          EXPECT_EQ(with.at(p[0], p[1]), without.at(p[0], p[1])) << "at (" << x << "," << y << ")";
        }
      }
    }
  }
}

// The key lists the materials of the walls shown, once each, in the materials' order, each with a
// swatch of its colour; the walls of a floor not shown are not in it.
TEST_F(WallViewTest, TheKeyListsTheMaterialsShownWithTheirColours) {
  const std::vector<Wall> walls = {
      wall_of(WallMaterial::kBrick, 1, 2, 2, 2, 9), custom_wall(30.0f, 1, 5, 2, 5, 9),
      wall_of(WallMaterial::kGlass, 0, 2, 12, 8, 12), wall_of(WallMaterial::kBrick, 2, 10, 2, 10, 9),
      wall_of(WallMaterial::kMetal, 3, 4, 4, 9, 4), wall_of(WallMaterial::kConcrete, 5, 1, 1, 1, 6)};
  struct Case {
    ViewChoices choices;
    std::vector<std::string> lines;
    std::vector<WallMaterial> swatches;
  };
  const Case cases[] = {
      {{},
       {"Walls", "  glass, 2 dB", "  brick, 8 dB", "  metal, 20 dB", "  custom loss"},
       {WallMaterial::kGlass, WallMaterial::kBrick, WallMaterial::kMetal, WallMaterial::kCustom}},
      {{.floor = 3}, {"Walls", "  metal, 20 dB"}, {WallMaterial::kMetal}},
      {{.floor = 5, .from_above = true}, {"Walls", "  concrete, 12 dB"}, {WallMaterial::kConcrete}},
      {{.floor = 4}, {}, {}},
  };
  const Network network = with_walls(Network{}, walls);
  for (const Case& c : cases) {
    view_.choices = c.choices;
    SCOPED_TRACE(testing::Message() << "floor " << c.choices.floor.value_or(-1));
    EXPECT_EQ(wall_key_lines(walls, single_floor(c.choices)), c.lines);
    const Frame with = frame(network);
    for (size_t i = 0; i < c.swatches.size(); ++i) {
      const WallKeySwatch s = wall_key_swatch(kWindowHeight, static_cast<int>(i) + 1);
      EXPECT_EQ(with.at(s.left + s.width / 2, s.bottom + s.height / 2), rgb_of(wall_colour(c.swatches[i])))
          << material_name(c.swatches[i]);
    }
  }
}

// With the map on, each wall of a floor shown is a line of its colour on the floor's cells, lifted
// over the grid and in front of its panel's foot; without the map the same pixels show the panel.
TEST_F(WallViewTest, TheWindowsMapDrawsTheWallsAsLinesOnTheCells) {
  const Network devices = corner_devices();
  struct Case {
    const char* name;
    bool solid;
    std::optional<int32_t> only_floor;
    int32_t floor;
  };
  const Case cases[] = {{"grid floors, floor 0", false, std::nullopt, 0}, {"solid floors, floor 3 alone", true, 3, 3}};
  for (const Case& c : cases) {
    view_.switches.solid_floors = c.solid;
    view_.choices = {.floor = c.only_floor};
    for (const WallMaterial material : kAllMaterials) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << material_name(material));
      const Network network = with_walls(devices, {wall_of_any(material, c.floor, 2, 6, 14, 6)});
      const Rgb colour = rgb_of(wall_colour(material));
      view_.switches.show_map = true;
      const Frame on = frame(network);
      view_.switches.show_map = false;
      const Frame off = frame(network);
      for (double x = 2.5; x < 14.0; x += 1.0) {
        const std::array<int, 2> p = gl_pixel(corner_world(x, 6.0, c.floor, kWallLineLift));
        EXPECT_TRUE(near(on.at(p[0], p[1]), colour, kBlendTolerance)) << "at x " << x << ": " << on.at(p[0], p[1]);
        EXPECT_FALSE(near(off.at(p[0], p[1]), colour, 6)) << "at x " << x << ": " << off.at(p[0], p[1]);
      }
    }
  }
}

// The editor's highlight of one wall lies over the scene in its colour: the panel's edges in the
// building view, the line from above, in front of the wall's own drawing.
TEST_F(WallViewTest, AHighlightedWallIsDrawnInItsColourOverTheScene) {
  const Wall wall = wall_of(WallMaterial::kGlass, 0, 3, 8, 13, 8);
  const Network network = with_walls(corner_devices(), {wall});
  const Rgb orange{255, 140, 0};  // kPointedCellColour in bytes
  for (const bool from_above : {false, true}) {
    SCOPED_TRACE(from_above ? "from above" : "building view");
    view_.choices = {.from_above = from_above};
    const Frame plain = frame(network);
    const Frame highlighted = frame(network, [&] { draw_wall_highlight(wall, kPointedCellColour, from_above); });
    const WorldPoint probe = from_above ? corner_world(8.0, 8.0, 0, kWallLineLift) : corner_world(8.0, 8.0, 0, kFloorUnits);
    const std::array<int, 2> p = gl_pixel(probe);
    int orange_pixels = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) orange_pixels += highlighted.at(p[0] + dx, p[1] + dy) == orange;
    }
    EXPECT_GE(orange_pixels, 3) << "the highlight crosses the probe";
    EXPECT_NE(plain.at(p[0], p[1]), orange);
  }
}

}  // namespace
