// Floor plan images in the window's frame, read back at 1024 x 768: an image of four coloured
// quadrants lies with each quadrant under its cells, row 16 at the top of the plan view; it is its
// opacity over the floor's colour; the grid lines and the map's cells stay on top; an image of a
// floor not drawn, or without pixels, leaves the frame as it is without images; one texture per
// image, made once and let go with it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "core/floor_image_editing.h"
#include "core/network.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/support/test_images.h"
#include "tests/view/window_frame.h"
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

using ardenet_test::Rgba;

struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
  bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

Rgb rgb_of(const Rgba& c) { return {c.r, c.g, c.b}; }

bool near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb at(const WindowFrame& frame, int x, int y) {
  const uint8_t* p = frame.at(x, y);
  return {p[0], p[1], p[2]};
}

// `image` at `opacity` over `behind`, as the blend makes it.
Rgb over(const Rgb& image, const Rgb& behind, float opacity) {
  const auto mix = [opacity](int i, int b) { return static_cast<int>(std::lround(opacity * i + (1.0f - opacity) * b)); };
  return {mix(image.r, behind.r), mix(image.g, behind.g), mix(image.b, behind.b)};
}

std::shared_ptr<const ImagePixels> quadrant_pixels(int width = 64, int height = 48) {
  const ardenet_test::TestImage image = ardenet_test::quadrant_image(width, height);
  return std::make_shared<const ImagePixels>(ImagePixels{image.width, image.height, image.rgba});
}

// A few devices clear of the cells the tests look at, on floors 0 and 3.
Network some_devices() {
  return network_of({make_ap(16, 1, 0, 10.0f, 'a'), make_ap(1, 1, 3, 10.0f, 'a')}, {make_card(16, 16, 3)});
}

Network with_images(Network network, std::vector<FloorImage> images) {
  if (!replace_floor_images(network, std::move(images))) std::abort();
  return network;
}

// The cell centres the tests read, away from the grid lines and the middle where quadrants meet:
// cell (x, y) and the quadrant it lies in, as a person sees the plan (row 16 at the top).
struct CellInQuadrant {
  int x;
  int y;
  Rgba colour;
};
constexpr CellInQuadrant kCells[] = {
    {4, 12, ardenet_test::kTopLeft},    {2, 15, ardenet_test::kTopLeft},    {12, 12, ardenet_test::kTopRight},
    {15, 10, ardenet_test::kTopRight},  {4, 4, ardenet_test::kBottomLeft},  {7, 2, ardenet_test::kBottomLeft},
    {12, 4, ardenet_test::kBottomRight}, {10, 7, ardenet_test::kBottomRight},
};

// The clear colour between the floors.
constexpr Rgb kBackground{74, 125, 227};

class FloorImageViewTest : public WindowFrameTest {
 protected:
  static bool in_view(const std::array<int, 2>& p) {
    return p[0] > 0 && p[0] < kWindowWidth && p[1] > 0 && p[1] < kWindowHeight;
  }

  // The window pixel of the centre of cell (x, y) of `floor`.
  std::array<int, 2> cell_pixel(int x, int y, int32_t floor) const {
    const WorldPoint centre{kCellUnits * (x - 0.5), kFloorUnits * floor, kRowOneNearZ - kCellUnits * (y - 0.5)};
    const std::array<double, 2> p = gl_pixel(centre);
    return {static_cast<int>(std::floor(p[0])), static_cast<int>(std::floor(p[1]))};
  }
};

TEST_F(FloorImageViewTest, FromAboveEachQuadrantLiesUnderItsCells) {
  for (const int32_t floor : {0, 3, 5}) {
    view_.choices = {.floor = floor, .from_above = true};
    for (const bool solid : {false, true}) {
      SCOPED_TRACE(testing::Message() << "floor " << floor << (solid ? ", solid" : ", grid"));
      view_.switches.solid_floors = solid;
      const WindowFrame shown = frame(with_images(some_devices(), {{floor, "quadrants.png", 1.0f, quadrant_pixels()}}));
      for (const CellInQuadrant& cell : kCells) {
        const std::array<int, 2> p = cell_pixel(cell.x, cell.y, floor);
        EXPECT_TRUE(near(at(shown, p[0], p[1]), rgb_of(cell.colour), 1))
            << "cell (" << cell.x << "," << cell.y << "): " << at(shown, p[0], p[1]);
      }
    }
  }
}

TEST_F(FloorImageViewTest, AnImageIsItsOpacityOverTheFloorsColour) {
  for (const bool solid : {false, true}) {
    for (const float opacity : {0.1f, 0.6f}) {
      SCOPED_TRACE(testing::Message() << (solid ? "solid" : "grid") << ", opacity " << opacity);
      view_.switches.solid_floors = solid;
      view_.choices = {.floor = 2, .from_above = true};
      const WindowFrame without = frame(some_devices());
      const WindowFrame shown = frame(with_images(some_devices(), {{2, "quadrants.png", opacity, quadrant_pixels()}}));
      for (const CellInQuadrant& cell : kCells) {
        const std::array<int, 2> p = cell_pixel(cell.x, cell.y, 2);
        const Rgb expected = over(rgb_of(cell.colour), at(without, p[0], p[1]), opacity);
        EXPECT_TRUE(near(at(shown, p[0], p[1]), expected, 2))
            << "cell (" << cell.x << "," << cell.y << "): " << at(shown, p[0], p[1]) << ", expected " << expected;
      }
    }
  }
}

// The grid's lines are the frame's own pixels with or without the image, and the map's cells hide
// it whole, from above and in the building view.
TEST_F(FloorImageViewTest, TheGridLinesAndTheMapsCellsStayOnTop) {
  const auto image_everywhere = [] {
    std::vector<FloorImage> images;
    for (int32_t floor = 0; floor <= 5; ++floor) images.push_back({floor, "quadrants.png", 1.0f, quadrant_pixels()});
    return with_images(some_devices(), images);
  };
  for (const bool solid : {false, true}) {
    view_.switches.solid_floors = solid;
    view_.switches.show_map = false;
    view_.choices = {.floor = 1, .from_above = true};
    const WindowFrame without = frame(some_devices());
    const WindowFrame shown = frame(image_everywhere());
    const std::array<int, 2> low = cell_pixel(1, 1, 1);
    const std::array<int, 2> high = cell_pixel(16, 16, 1);
    int lines = 0;
    for (int y = low[1]; y <= high[1]; ++y) {
      for (int x = low[0]; x <= high[0]; ++x) {
        const Rgb before = at(without, x, y);
        // The lines are whatever is not the background between bare grids, or blue on the white slab.
        const bool line = solid ? before.b - before.r > 60 : before != kBackground;
        if (!line) continue;
        ++lines;
        EXPECT_EQ(at(shown, x, y), before) << (solid ? "solid" : "grid") << " line pixel at " << x << "," << y;
      }
    }
    EXPECT_GT(lines, 15 * (high[0] - low[0])) << "the lines were found";

    view_.switches.show_map = true;
    SCOPED_TRACE(solid ? "solid, map" : "grid, map");
    EXPECT_EQ(differing_pixels(frame(image_everywhere()), frame(some_devices())), 0);
    // Seen from the side, a floor's near edge shows what lies under its cells, as the slab's does;
    // on the floors the cells are what they were.
    view_.choices = {};
    const WindowFrame map_without = frame(some_devices());
    const WindowFrame map_shown = frame(image_everywhere());
    for (int32_t floor = 0; floor < kDrawnFloors; ++floor) {
      for (const CellInQuadrant& cell : kCells) {
        const std::array<int, 2> p = cell_pixel(cell.x, cell.y, floor);
        if (!in_view(p)) continue;
        EXPECT_EQ(at(map_shown, p[0], p[1]), at(map_without, p[0], p[1]))
            << "floor " << floor << ", cell (" << cell.x << "," << cell.y << ")";
      }
    }
  }
  view_.switches.show_map = false;
}

// Floor 5 is not drawn in the building view, floor 3 not while floor 1 is shown alone, and an
// image whose file could not be read has no pixels to draw: the frame is as without images.
TEST_F(FloorImageViewTest, AnImageNotDrawnLeavesTheFrameAsItWas) {
  const struct {
    const char* name;
    ViewChoices choices;
    FloorImage image;
  } cases[] = {
      {"floor 5 in the building view", {}, {5, "top.png", 1.0f, quadrant_pixels()}},
      {"floor 3 while floor 1 is shown", {.floor = 1}, {3, "third.png", 0.6f, quadrant_pixels()}},
      {"from above, floor 2 while floor 0 is", {.from_above = true}, {2, "second.png", 1.0f, quadrant_pixels()}},
      {"an image without pixels", {.floor = 1, .from_above = true}, {1, "gone.png", 1.0f, nullptr}},
  };
  for (const bool solid : {false, true}) {
    view_.switches.solid_floors = solid;
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (solid ? ", solid" : ", grid"));
      view_.choices = c.choices;
      EXPECT_EQ(differing_pixels(frame(with_images(some_devices(), {c.image})), frame(some_devices())), 0);
    }
  }
}

// In the building view an image shows on its floor: pixels change there, and the frame goes back
// to what it was once the image is gone, so the pass leaves no state behind.
TEST_F(FloorImageViewTest, TheBuildingViewShowsTheImageAndForgetsItWhenItGoes) {
  view_.switches.solid_floors = true;
  const WindowFrame without = frame(some_devices());
  const Network network = with_images(some_devices(), {{0, "ground.png", 0.6f, quadrant_pixels()}});
  EXPECT_GT(differing_pixels(frame(network), without), 1000);
  EXPECT_EQ(differing_pixels(frame(some_devices()), without), 0);
}

// The texture is made at the first frame and kept: later frames upload nothing. Another image
// takes a new one and the old goes; removing the image lets its texture go.
TEST_F(FloorImageViewTest, ATextureIsMadeOnceAndLetGoWithItsImage) {
  Network network = with_images(some_devices(), {{1, "first.png", 0.6f, quadrant_pixels()}});
  view_.choices = {.floor = 1};
  MainWindow window{network, view_, shipped_};
  window.clock = [] { return 5000; };
  EXPECT_EQ(window.floor_images.textures(), 0);
  draw_view_frame(window);
  ASSERT_EQ(window.floor_images.textures(), 1);
  const uint32_t first = window.floor_images.texture_of(1);
  ASSERT_TRUE(glIsTexture(first));
  draw_view_frame(window);
  EXPECT_EQ(window.floor_images.texture_of(1), first);

  console_lines_of([&] { ASSERT_TRUE(put_floor_image(network, {1, "second.png", 0.6f, quadrant_pixels(32, 32)})); });
  draw_view_frame(window);
  const uint32_t second = window.floor_images.texture_of(1);
  EXPECT_NE(second, 0u);
  EXPECT_FALSE(glIsTexture(first) && first != second) << "the first image's texture is let go";
  console_lines_of([&] { ASSERT_TRUE(remove_floor_image(network, 1)); });
  draw_view_frame(window);
  EXPECT_EQ(window.floor_images.textures(), 0);
  EXPECT_FALSE(glIsTexture(second));
}

}  // namespace
