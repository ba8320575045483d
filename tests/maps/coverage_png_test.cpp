// The coverage map PNG, decoded again with cairo and probed: every plain cell has its value's
// colour or the grey, the tiles sit where the layout says, the marks are in their cells, the
// colour bar runs through the scale, and walls are lines of their material's colour with a key.
#include "maps/coverage_png.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/channel_maps.h"
#include "core/channels.h"
#include "core/coverage_map.h"
#include "core/floor_image_editing.h"
#include "core/signal_map.h"
#include "maps/colour_scale.h"
#include "maps/drawing_caches.h"
#include "maps/map_layout.h"
#include "maps/viridis_table.h"
#include "maps/wall_colours.h"
#include "maps/wall_png.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/support/test_images.h"

namespace {

constexpr Colour kWhite{255, 255, 255};

// Font caches are freed once the tests are done, as a program does at its end.
class DrawingCaches : public testing::Environment {
 public:
  void TearDown() override { release_drawing_caches(); }
};
testing::Environment* const kDrawingCaches = testing::AddGlobalTestEnvironment(new DrawingCaches);

class DecodedPng {
 public:
  explicit DecodedPng(const std::vector<uint8_t>& bytes) {
    Reader reader{bytes, 0};
    surface_.reset(cairo_image_surface_create_from_png_stream(Reader::read, &reader));
  }
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  Colour at(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface_.get()) +
                               y * cairo_image_surface_get_stride(surface_.get());
    uint32_t pixel;
    std::memcpy(&pixel, row + 4 * x, sizeof pixel);  // native-endian 0xAARRGGBB
    return {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
            static_cast<uint8_t>(pixel)};
  }
  Colour centre_of(const PixelRect& r) const {
    return at(r.left + r.width / 2, r.top + r.height / 2);
  }
  bool holds(const PixelRect& r, Colour c) const {
    for (int y = r.top; y < r.top + r.height; ++y) {
      for (int x = r.left; x < r.left + r.width; ++x) {
        if (at(x, y) == c) return true;
      }
    }
    return false;
  }

 private:
  struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t done;
    static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
      auto* self = static_cast<Reader*>(closure);
      if (self->bytes.size() - self->done < length) return CAIRO_STATUS_READ_ERROR;
      std::memcpy(data, self->bytes.data() + self->done, length);
      self->done += length;
      return CAIRO_STATUS_SUCCESS;
    }
  };

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface_{
      nullptr, cairo_surface_destroy};
};

bool is_dark(Colour c) { return c.r < 60 && c.g < 60 && c.b < 60; }

bool holds_dark(const DecodedPng& png, const PixelRect& r) {
  for (int y = r.top; y < r.top + r.height; ++y) {
    for (int x = r.left; x < r.left + r.width; ++x) {
      if (is_dark(png.at(x, y))) return true;
    }
  }
  return false;
}

// Two 'g' access points, one 'a' access point and a card; large parts of the building unserved.
Network small_network() {
  return network_of({make_ap(4, 4, 0, 100), make_ap(12, 12, 2, 50), make_ap(8, 8, 1, 100, 'a')},
                    {make_card(10, 3, 0)});
}

// The 'g' map of the small network, drawn and decoded again.
class SmallNetworkPng : public testing::Test {
 protected:
  const Network network = small_network();
  const CoverageMap map = compute_coverage_map(network, Protocol::kG);
  const ColourScale scale = colour_scale_for(map);
  const DecodedPng png{render_coverage_png(network, map)};
};

TEST_F(SmallNetworkPng, EveryPlainCellShowsItsValuesColourOrTheGrey) {
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), kMapImageWidth);
  EXPECT_GE(png.width(), 1200);
  EXPECT_EQ(png.height(), kMapImageHeight);

  std::set<std::tuple<int32_t, int32_t, int32_t>> marked;
  for (const AccessPoint& ap : network.access_points()) marked.insert({ap.cell.x, ap.cell.y, ap.cell.floor});
  for (const WifiCard& card : network.cards()) marked.insert({card.cell.x, card.cell.y, card.cell.floor});
  int grey = 0;
  int coloured = 0;
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        if (marked.count({x, y, floor}) != 0) continue;
        const Colour expected = cell_colour(scale, map.at({x, y, floor}));
        ASSERT_EQ(png.centre_of(cell_rect({x, y, floor})), expected)
            << "(" << x << "," << y << "," << floor << ")";
        (expected == kNoServiceColour ? grey : coloured) += 1;
      }
    }
  }
  EXPECT_GT(grey, 0);
  EXPECT_GT(coloured, 0);
}

TEST(CoveragePngTest, TilesSitInAThreeByTwoGridWithColumnOneLeftAndRowOneAtTheBottom) {
  // One served cell per floor, at column 16, row 1: the bottom right corner of each tile.
  CoverageMap map;
  for (int32_t floor = 0; floor < kMapFloors; ++floor) map.at({16, 1, floor}) = {1.0f + floor, floor};
  const ColourScale scale = colour_scale_for(map);
  const DecodedPng png(render_coverage_png(Network{}, map));
  ASSERT_TRUE(png.ok());
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    const int left = 48 + 448 * (floor % 3);  // floors 0 to 2 on top, 3 to 5 below
    const int top = 96 + 464 * (floor / 3);
    const int last = 15 * kMapCellPx + kMapCellPx / 2;
    const int first = kMapCellPx / 2;
    EXPECT_EQ(png.at(left + last, top + last), cell_colour(scale, map.at({16, 1, floor}))) << floor;
    EXPECT_NE(png.at(left + last, top + last), kNoServiceColour) << floor;
    EXPECT_EQ(png.at(left + first, top + first), kNoServiceColour)
        << "column 1, row 16 of " << floor;
    EXPECT_EQ(png.at(left + first, top + last), kNoServiceColour) << "column 1, row 1 of " << floor;
    EXPECT_EQ(png.at(left + 16 * kMapCellPx + 20, top + 100), kWhite) << "right of tile " << floor;
  }
}

TEST_F(SmallNetworkPng, DevicesAreMarkedInTheirOwnCellsAndOnlyTheMapsAccessPointsHideTheValue) {
  ASSERT_TRUE(png.ok());
  struct Case {
    Cell cell;
    bool labelled;  // an SSID box over the cell's centre; small marks leave the centre's colour
  };
  const Case cases[] = {{{4, 4, 0}, true}, {{12, 12, 2}, true}, {{8, 8, 1}, false}, {{10, 3, 0}, false}};
  // Each mark has white and ink in its cell; the same cell three floors away has neither.
  for (const Case& c : cases) {
    const std::string where = "(" + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y) + "," +
                              std::to_string(c.cell.floor) + ")";
    const PixelRect cell = cell_rect(c.cell);
    EXPECT_TRUE(png.holds(cell, kWhite)) << where;
    EXPECT_TRUE(holds_dark(png, cell)) << where;
    EXPECT_FALSE(png.holds(cell_rect({c.cell.x, c.cell.y, c.cell.floor + 3}), kWhite)) << where;
    EXPECT_EQ(png.centre_of(cell) == cell_colour(scale, map.at(c.cell)), !c.labelled) << where;
  }
}

TEST_F(SmallNetworkPng, ColourBarRunsFromTheScalesBottomColourToItsTop) {
  ASSERT_TRUE(png.ok());
  const PixelRect bar = colour_bar_rect();
  const int middle = bar.left + bar.width / 2;
  EXPECT_EQ(png.at(middle, bar.top + bar.height - 1), colour_at_position(0.0));
  EXPECT_EQ(png.at(middle, bar.top + bar.height - 1 - bar.height / 2), colour_at_position(0.5));
  EXPECT_EQ(png.at(middle, bar.top), colour_at_position(1.0));
}

Network with_walls(Network network, const std::vector<Wall>& walls) {
  std::vector<AccessPoint> aps = network.access_points();
  std::vector<WifiCard> cards = network.cards();
  if (!replace_network(network, std::move(aps), std::move(cards), walls)) std::abort();
  return network;
}

// Walls of every material on three floors: both directions, ends given either way round, on the
// building's outer lines, two meeting at a corner.
const std::vector<Wall> kMapWalls = {
    wall_of(WallMaterial::kConcrete, 0, 8, 0, 8, 16),  wall_of(WallMaterial::kGlass, 0, 0, 5, 8, 5),
    wall_of(WallMaterial::kDrywall, 2, 14, 11, 3, 11), wall_of(WallMaterial::kWood, 2, 3, 11, 3, 2),
    wall_of(WallMaterial::kBrick, 5, 16, 1, 16, 15),   wall_of(WallMaterial::kMetal, 5, 0, 16, 9, 16),
    custom_wall(42.0f, 1, 5, 6, 5, 12)};

// The map's values are the small network's, with or without the walls, so only the drawing of the
// walls can tell the two images apart.
class WallsPng : public SmallNetworkPng {
 protected:
  const Network walled = with_walls(network, kMapWalls);
  const DecodedPng with{render_coverage_png(walled, map)};
};

// Across the middle of every unit edge a wall covers, the pixels within its line's width are its
// material's colour, whatever cell colour lies under it.
TEST_F(WallsPng, WallsAreThickLinesOfTheirMaterialsColourAlongTheirGridLines) {
  ASSERT_TRUE(with.ok());
  for (const Wall& wall : kMapWalls) {
    SCOPED_TRACE(testing::Message() << material_name(wall.material) << " on floor " << wall.floor);
    const PixelSegment s = wall_segment_px(wall);
    const bool vertical = s.x1 == s.x2;
    const double length = vertical ? std::abs(s.y2 - s.y1) : std::abs(s.x2 - s.x1);
    const double from = vertical ? std::min(s.y1, s.y2) : std::min(s.x1, s.x2);
    for (double along = from + kMapCellPx / 2.0; along < from + length; along += kMapCellPx) {
      for (int across = -static_cast<int>(kMapWallPx / 2) + 1; across < static_cast<int>(kMapWallPx / 2); ++across) {
        const int x = vertical ? static_cast<int>(s.x1) + across : static_cast<int>(along);
        const int y = vertical ? static_cast<int>(along) : static_cast<int>(s.y1) + across;
        ASSERT_EQ(with.at(x, y), wall_colour(wall.material)) << "pixel " << x << "," << y;
      }
    }
  }
}

// Every pixel the walls change lies on a wall's line (its width, its casing and square ends, a
// pixel of smoothing) or in the key's line under the tiles; the cells' centres keep their colours.
TEST_F(WallsPng, WallsChangeOnlyTheirLinesAndTheKey) {
  ASSERT_TRUE(png.ok() && with.ok());
  const double reach = kMapWallPx / 2 + 2.0;
  const auto on_a_wall = [&](int x, int y) {
    for (const Wall& wall : kMapWalls) {
      const PixelSegment s = wall_segment_px(wall);
      if (x + 0.5 >= std::min(s.x1, s.x2) - reach && x + 0.5 <= std::max(s.x1, s.x2) + reach &&
          y + 0.5 >= std::min(s.y1, s.y2) - reach && y + 0.5 <= std::max(s.y1, s.y2) + reach) {
        return true;
      }
    }
    return false;
  };
  const int key_top = wall_key_swatch_rect(0).top - 6;
  int changed = 0;
  for (int y = 0; y < kMapImageHeight; ++y) {
    for (int x = 0; x < kMapImageWidth; ++x) {
      if (with.at(x, y) == png.at(x, y)) continue;
      ++changed;
      ASSERT_TRUE(on_a_wall(x, y) || y >= key_top) << "pixel " << x << "," << y;
    }
  }
  EXPECT_GT(changed, 1000);
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        ASSERT_EQ(with.centre_of(cell_rect({x, y, floor})), png.centre_of(cell_rect({x, y, floor})));
      }
    }
  }
}

// The key under the tiles shows each material present once, in the materials' order, a swatch of
// its colour with its name after it; a map without walls has nothing there.
TEST_F(WallsPng, TheKeyShowsEachMaterialPresentWithItsColour) {
  ASSERT_TRUE(png.ok() && with.ok());
  const std::vector<WallMaterial> expected = {WallMaterial::kGlass, WallMaterial::kDrywall, WallMaterial::kWood,
                                              WallMaterial::kBrick, WallMaterial::kConcrete, WallMaterial::kMetal,
                                              WallMaterial::kCustom};
  for (size_t i = 0; i < expected.size(); ++i) {
    const PixelRect swatch = wall_key_swatch_rect(static_cast<int>(i));
    EXPECT_EQ(with.centre_of(swatch), wall_colour(expected[i])) << material_name(expected[i]);
    const PixelRect name{swatch.left + swatch.width + 4, swatch.top, 80, swatch.height};
    EXPECT_TRUE(holds_dark(with, name)) << "the name of " << material_name(expected[i]);
  }
  const PixelRect key_line{0, wall_key_swatch_rect(0).top - 4, kMapImageWidth, kMapImageHeight - wall_key_swatch_rect(0).top + 4};
  EXPECT_FALSE(holds_dark(png, key_line));

  // Only the brick wall: one entry, the next slot empty.
  const DecodedPng brick(render_coverage_png(with_walls(network, {kMapWalls[4]}), map));
  EXPECT_EQ(brick.centre_of(wall_key_swatch_rect(0)), wall_colour(WallMaterial::kBrick));
  EXPECT_EQ(brick.centre_of(wall_key_swatch_rect(1)), kWhite);
}

// A map of a run of floors holds their tiles alone, three to a row in floor order, each exactly as
// every floor's map draws it (cells, marks, walls, title), and only as many rows as they fill; the
// key names the materials on those floors only.
TEST_F(WallsPng, AMapOfSomeFloorsHoldsTheirTilesAloneInFloorOrder) {
  ASSERT_TRUE(with.ok());
  struct Case {
    FloorRange floors;
    int rows;
    std::vector<WallMaterial> key;
  } cases[] = {
      {{1, 2}, 1, {WallMaterial::kDrywall, WallMaterial::kWood, WallMaterial::kCustom}},
      {{2, 5}, 2, {WallMaterial::kDrywall, WallMaterial::kWood, WallMaterial::kBrick, WallMaterial::kMetal}},
      {{3, 3}, 1, {}},
      {{0, 2}, 1, {WallMaterial::kGlass, WallMaterial::kDrywall, WallMaterial::kWood, WallMaterial::kConcrete,
                   WallMaterial::kCustom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "floors " << c.floors.first << " to " << c.floors.last);
    const DecodedPng some(render_coverage_png(walled, map, std::nullopt, c.floors));
    ASSERT_TRUE(some.ok());
    EXPECT_EQ(some.width(), kMapImageWidth);
    EXPECT_EQ(some.height(), kMapImageHeight - (2 - c.rows) * kMapTilePitchY);
    EXPECT_EQ(some.height(), map_image_height(c.floors));
    for (int32_t floor = c.floors.first; floor <= c.floors.last; ++floor) {
      const PixelRect place = tile_rect(floor, c.floors);
      const int32_t index = floor - c.floors.first;
      EXPECT_EQ(place.left, kMapTileLeft + kMapTilePitchX * (index % 3));
      EXPECT_EQ(place.top, kMapTileTop + kMapTilePitchY * (index / 3));
      // The tile with its title above and its numbers around it, pixel for pixel but for the SSID
      // boxes: cairo measures their text from where it last drew, so a box may be a pixel wider.
      const PixelRect full = tile_rect(floor);
      const auto in_ssid_box = [&](int dx, int dy) {
        for (const AccessPoint& ap : walled.access_points()) {
          const PixelRect cell = cell_rect(ap.cell);
          if (ap.protocol == map.protocol && ap.cell.floor == floor && std::abs(full.left + dx - cell.left - 12) < 12 &&
              std::abs(full.top + dy - cell.top - 12) < 8) {
            return true;
          }
        }
        return false;
      };
      for (int dy = -36; dy < kMapTilePx + 20; ++dy) {  // below the caption's key
        for (int dx = -30; dx < kMapTilePx + 8; ++dx) {
          if (in_ssid_box(dx, dy)) continue;
          ASSERT_EQ(some.at(place.left + dx, place.top + dy), with.at(full.left + dx, full.top + dy))
              << "floor " << floor << " at " << dx << "," << dy;
        }
      }
    }
    // The places after the last floor's are empty.
    for (int32_t index = c.floors.count(); index < 3 * c.rows; ++index) {
      const PixelRect empty{kMapTileLeft + kMapTilePitchX * (index % 3), kMapTileTop + kMapTilePitchY * (index / 3),
                            kMapTilePx, kMapTilePx};
      EXPECT_FALSE(some.holds(empty, kNoServiceColour)) << "place " << index;
      EXPECT_FALSE(holds_dark(some, empty)) << "place " << index;
    }
    for (size_t i = 0; i < c.key.size(); ++i) {
      EXPECT_EQ(some.centre_of(wall_key_swatch_rect(static_cast<int>(i), c.floors)), wall_colour(c.key[i])) << i;
    }
    EXPECT_EQ(some.centre_of(wall_key_swatch_rect(static_cast<int>(c.key.size()), c.floors)), kWhite);
    // The bar as tall as the rows, running through the whole scale.
    const PixelRect bar = colour_bar_rect(c.floors);
    EXPECT_EQ(bar.top + bar.height, kMapTileTop + kMapTilePitchY * (c.rows - 1) + kMapTilePx);
    EXPECT_EQ(some.at(bar.left + bar.width / 2, bar.top + bar.height - 1), colour_at_position(0.0));
    EXPECT_EQ(some.at(bar.left + bar.width / 2, bar.top), colour_at_position(1.0));
  }
  EXPECT_EQ(render_coverage_png(walled, map, std::nullopt, {0, 5}), render_coverage_png(walled, map))
      << "every floor named is every floor's map, byte for byte";
}

// Under the indoor model: one 'g' access point at (3,5,1), 100 mW, and an 'a' one; the far
// corners of the building fall below -100 dBm.
class SignalPng : public testing::Test {
 protected:
  static Network indoor_network() {
    Network network;
    EXPECT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
    console_lines_of([&] {
      add_access_point(network, make_ap(3, 5, 1, 100, 'g'));
      add_access_point(network, make_ap(10, 10, 3, 100, 'a'));
    });
    return network;
  }
  const Network network = indoor_network();
  const SignalMap map = compute_signal_map(network, Protocol::kG);
  const DecodedPng png{render_signal_png(network, map)};
};

// Viridis at the signal's linear place on -100..-30, straight from the table.
Colour viridis_of(double dbm) {
  const auto& v = kViridis[static_cast<size_t>(std::lround((dbm + 100.0) / 70.0 * 255.0))];
  return {static_cast<uint8_t>(std::lround(v[0] * 255.0f)), static_cast<uint8_t>(std::lround(v[1] * 255.0f)),
          static_cast<uint8_t>(std::lround(v[2] * 255.0f))};
}

TEST_F(SignalPng, EveryPlainCellHasTheViridisColourOfItsSignalOrTheGrey) {
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), kMapImageWidth);
  EXPECT_EQ(png.height(), kMapImageHeight);
  int grey = 0;
  int coloured = 0;
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        if ((x == 3 && y == 5 && floor == 1) || (x == 10 && y == 10 && floor == 3)) continue;
        const SignalCell cell = signal_at(network, Protocol::kG, {x, y, floor});
        const bool heard = cell.best_ap != -1 && cell.rssi_dbm >= -100.0f;
        const Colour expected = heard ? viridis_of(cell.rssi_dbm) : kNoServiceColour;
        ASSERT_EQ(png.centre_of(cell_rect({x, y, floor})), expected) << "(" << x << "," << y << "," << floor << ")";
        (heard ? coloured : grey) += 1;
      }
    }
  }
  EXPECT_GT(grey, 0);
  EXPECT_GT(coloured, 0);
  // The worked value two cells from the access point: -49.7 dBm.
  EXPECT_EQ(png.centre_of(cell_rect({5, 5, 1})), viridis_of(-49.7));
}

TEST_F(SignalPng, BarRunsFromMinus100ToMinus30WithTicksEveryTenAndTheTargetAcrossIt) {
  ASSERT_TRUE(png.ok());
  const PixelRect bar = colour_bar_rect();
  const int middle = bar.left + bar.width / 2;
  EXPECT_EQ(png.at(middle, bar.top + bar.height - 1), viridis_of(-100.0));
  EXPECT_EQ(png.at(middle, bar.top), viridis_of(-30.0));
  const auto row_of = [&](double dbm) {
    return static_cast<int>(bar.top + bar.height - (dbm + 100.0) / 70.0 * bar.height);
  };
  // A tick is ink just right of the bar; halfway between two ticks it is white.
  for (int dbm = -90; dbm <= -40; dbm += 10) {
    EXPECT_TRUE(is_dark(png.at(bar.left + bar.width + 3, row_of(dbm)))) << dbm;
    EXPECT_EQ(png.at(bar.left + bar.width + 3, row_of(dbm + 5)), kWhite) << dbm + 5;
  }
  // The design target is a line through the bar, on both of its sides; other rows show the scale.
  const int target = row_of(-67.0);
  EXPECT_TRUE(is_dark(png.at(middle, target)));
  EXPECT_TRUE(is_dark(png.at(bar.left - 3, target)));
  EXPECT_TRUE(is_dark(png.at(bar.left + bar.width + 3, target)));
  EXPECT_FALSE(is_dark(png.at(bar.left - 3, row_of(-70.0))));
  EXPECT_EQ(png.at(middle, row_of(-70.0)), colour_at_position(30.0 / 70.0 + 0.5 / bar.height));
  EXPECT_FALSE(is_dark(png.at(middle, target + 3)));
}

TEST_F(SignalPng, ASignalMapOfSomeFloorsHoldsTheirTilesAlone) {
  const DecodedPng some(render_signal_png(network, map, {1, 1}));
  ASSERT_TRUE(some.ok());
  EXPECT_EQ(some.height(), map_image_height({1, 1}));
  const PixelRect place = tile_rect(1, {1, 1});
  EXPECT_EQ(place.left, kMapTileLeft);
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      ASSERT_EQ(some.centre_of(cell_rect({x, y, 1}, {1, 1})), png.centre_of(cell_rect({x, y, 1}))) << x << "," << y;
    }
  }
}

// A protocol without access points is all grey, its tiles still drawn.
TEST_F(SignalPng, AProtocolWithoutAccessPointsIsGreyEverywhere) {
  const DecodedPng b(render_signal_png(network, compute_signal_map(network, Protocol::kB)));
  ASSERT_TRUE(b.ok());
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    EXPECT_EQ(b.centre_of(cell_rect({7, 2, floor})), kNoServiceColour) << floor;
  }
}

// A surveyed cell has a disc at its centre in its strongest access point's mean measured colour,
// ringed in ink; nothing else changes but the discs and the key's line that names them, and a
// coverage map or a survey of another protocol draws none.
TEST_F(SignalPng, ASurveyedCellHasADiscOfItsMeanMeasuredSignal) {
  Network surveyed = network;
  ASSERT_TRUE(replace_survey(surveyed, {{1, 52.5f, 52.5f, 0, -80.0f},   // (11,11,1): AP 0, far weaker than predicted
                                        {1, 51.0f, 53.0f, 0, -84.0f},
                                        {2, 7.5f, 7.5f, 0, -40.0f},     // (2,2,2)
                                        {4, 70.0f, 70.0f, 1, -50.0f}})); // of protocol a: no disc on the g map
  const DecodedPng with(render_signal_png(surveyed, compute_signal_map(surveyed, Protocol::kG)));
  ASSERT_TRUE(png.ok() && with.ok());
  const struct {
    Cell cell;
    double mean;
  } discs[] = {{{11, 11, 1}, -82.0}, {{2, 2, 2}, -40.0}};
  for (const auto& d : discs) {
    const PixelRect r = cell_rect(d.cell);
    EXPECT_EQ(with.centre_of(r), survey_mean_colour(d.mean)) << d.mean;
    EXPECT_NE(with.centre_of(r), png.centre_of(r)) << "the measured colour, not the predicted one";
    // The ink ring six pixels out from the centre, the cell's own colour at its corner.
    EXPECT_TRUE(is_dark(with.at(r.left + r.width / 2 + 6, r.top + r.height / 2))) << d.mean;
    EXPECT_EQ(with.at(r.left + 2, r.top + 2), png.at(r.left + 2, r.top + 2));
  }
  EXPECT_EQ(with.centre_of(cell_rect({15, 15, 4})), png.centre_of(cell_rect({15, 15, 4})));
  int changed = 0;
  for (int y = 0; y < kMapImageHeight; ++y) {
    for (int x = 0; x < kMapImageWidth; ++x) {
      if (with.at(x, y) == png.at(x, y)) continue;
      ++changed;
      const bool in_a_disc = std::any_of(std::begin(discs), std::end(discs), [&](const auto& d) {
        const PixelRect r = cell_rect(d.cell);
        return std::hypot(x + 0.5 - (r.left + r.width / 2.0), y + 0.5 - (r.top + r.height / 2.0)) <= 8.0;
      });
      ASSERT_TRUE(in_a_disc || y <= 60) << "pixel " << x << "," << y;  // the key's line at the top
    }
  }
  EXPECT_GT(changed, 200);
  const CoverageMap coverage = compute_coverage_map(surveyed, Protocol::kG);
  EXPECT_EQ(render_coverage_png(surveyed, coverage), render_coverage_png(network, coverage));
}

// Under the indoor model: 'g' access points on channels 1, 6 and 13 on floors 1 and 4, two in one
// cell (heard twice there), and an 'a' one.
class ChannelPng : public testing::Test {
 protected:
  static AccessPoint on(AccessPoint ap, int32_t channel) {
    ap.channel = channel;
    return ap;
  }
  static Network indoor_network() {
    Network network;
    EXPECT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
    console_lines_of([&] {
      add_access_point(network, on(make_ap(3, 5, 1, 100, 'g'), 6));
      add_access_point(network, on(make_ap(12, 12, 1, 100, 'g'), 1));
      add_access_point(network, on(make_ap(12, 12, 1, 100, 'g'), 1));
      add_access_point(network, on(make_ap(8, 8, 4, 30, 'g'), 13));
      add_access_point(network, make_ap(10, 10, 3, 100, 'a'));
    });
    return network;
  }
  static bool is_access_point_cell(int32_t x, int32_t y, int32_t floor) {
    return (x == 3 && y == 5 && floor == 1) || (x == 12 && y == 12 && floor == 1) || (x == 8 && y == 8 && floor == 4) ||
           (x == 10 && y == 10 && floor == 3);
  }
  const Network network = indoor_network();
  const ChannelMap channels = compute_channel_map(network, Protocol::kG);
  const HeardMap heard = compute_heard_map(network, Protocol::kG);
};

// Each channel of a protocol has its own colour, never the grey; 1, 6 and 11 the first three.
TEST(ChannelColourTest, EveryChannelOfAProtocolHasItsOwnColourAndNoneIsTheGrey) {
  for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
    std::set<std::tuple<uint8_t, uint8_t, uint8_t>> seen;
    for (const int32_t channel : channels_of(protocol)) {
      const Colour c = channel_colour(protocol, channel);
      EXPECT_NE(c, kNoServiceColour) << channel;
      EXPECT_TRUE(seen.insert({c.r, c.g, c.b}).second) << protocol_letter(protocol) << " channel " << channel;
      EXPECT_EQ(channel_cell_colour(protocol, {0, channel}), c);
    }
    EXPECT_EQ(channel_cell_colour(protocol, {-1, 0}), kNoServiceColour);
  }
  EXPECT_EQ(channel_colour(Protocol::kG, 1), channel_colour(Protocol::kA, 36));
  EXPECT_EQ(channel_colour(Protocol::kG, 6), channel_colour(Protocol::kA, 40));
  EXPECT_EQ(heard_colour(0), kNoServiceColour);
  EXPECT_EQ(heard_colour(1), colour_at_position(0.0));
  EXPECT_EQ(heard_colour(2), colour_at_position(0.5));
  EXPECT_EQ(heard_colour(3), colour_at_position(1.0));
  EXPECT_EQ(heard_colour(7), heard_colour(3));
}

TEST_F(ChannelPng, EveryPlainCellHasItsChannelsColourOrTheGreyAndTheKeyNamesTheChannelsShown) {
  const DecodedPng png(render_channel_png(network, channels));
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), kMapImageWidth);
  EXPECT_EQ(png.height(), kMapImageHeight);
  std::set<int32_t> shown;
  int grey = 0;
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        if (is_access_point_cell(x, y, floor)) continue;
        const ChannelCell& cell = channels.at({x, y, floor});
        ASSERT_EQ(png.centre_of(cell_rect({x, y, floor})), channel_cell_colour(Protocol::kG, cell))
            << "(" << x << "," << y << "," << floor << ")";
        if (cell.best_ap == -1) ++grey;
        else shown.insert(cell.channel);
      }
    }
  }
  EXPECT_GT(grey, 0);
  EXPECT_EQ(shown, (std::set<int32_t>{1, 6, 13}));
  // The key, in the bar's place: the channels in ascending order, white below it.
  const int32_t key[] = {1, 6, 13};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(png.centre_of(map_key_swatch_rect(i, 3)), channel_colour(Protocol::kG, key[i])) << i;
  }
  const PixelRect after = map_key_swatch_rect(3, 3);
  EXPECT_EQ(png.at(after.left + after.width / 2, after.top + after.height + 4), kWhite);
  // Floor 4 alone: its channels alone in the key.
  const std::vector<int32_t> top_floors = channels_shown(channels, 4, 4);
  const DecodedPng some(render_channel_png(network, channels, {4, 4}));
  ASSERT_TRUE(some.ok());
  const auto entries = static_cast<int32_t>(top_floors.size());
  ASSERT_GT(entries, 0);
  for (int32_t i = 0; i < entries; ++i) {
    EXPECT_EQ(some.centre_of(map_key_swatch_rect(i, entries, {4, 4})),
              channel_colour(Protocol::kG, top_floors[static_cast<size_t>(i)]))
        << i;
  }
  // A protocol that serves no cell: grey cells and an empty key.
  const DecodedPng none(render_channel_png(network, compute_channel_map(network, Protocol::kB)));
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none.centre_of(cell_rect({7, 2, 0})), kNoServiceColour);
  EXPECT_EQ(none.centre_of(map_key_swatch_rect(0, 1)), kWhite);
}

TEST_F(ChannelPng, EveryPlainCellOfTheHeardMapHasItsClassColourAndTheKeyTheClassesTopFirst) {
  const DecodedPng png(render_heard_png(network, heard));
  ASSERT_TRUE(png.ok());
  int per_class[4] = {};
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        if (is_access_point_cell(x, y, floor)) continue;
        const int32_t count = heard.at({x, y, floor});
        ASSERT_EQ(png.centre_of(cell_rect({x, y, floor})), heard_colour(count)) << "(" << x << "," << y << "," << floor << ")";
        ++per_class[std::min(count, 3)];
      }
    }
  }
  for (int i = 0; i < 4; ++i) EXPECT_GT(per_class[i], 0) << "cells hearing " << i;
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(png.centre_of(map_key_swatch_rect(i, 3)), heard_colour(3 - i)) << i;
}

// Floor plan images under the cells: each quadrant of a known image under the cells it covers,
// the cells keeping 70% of their colour over it, on both maps; the floors without an image, and
// the whole map of a plan without images, exactly as they were.
class FloorImagePng : public testing::Test {
 protected:
  static Network with_image(Network network, int32_t floor, int width, int height, uint8_t alpha = 255) {
    const ardenet_test::TestImage image = ardenet_test::quadrant_image(width, height, alpha);
    auto pixels = std::make_shared<const ImagePixels>(ImagePixels{image.width, image.height, image.rgba});
    EXPECT_TRUE(replace_floor_images(network, {{floor, "quadrants.png", 0.3f, std::move(pixels)}}));
    return network;
  }
  static Colour through(const Colour& cell, const ardenet_test::Rgba& image) {
    const auto mix = [](int c, int i) { return static_cast<uint8_t>(std::lround(0.7 * c + 0.3 * i)); };
    return {mix(cell.r, image.r), mix(cell.g, image.g), mix(cell.b, image.b)};
  }
  static bool near(const Colour& a, const Colour& b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
  }
  // The quadrant, as a person sees the image, that cell (x, y) lies in: row 16 at the top.
  static ardenet_test::Rgba quadrant_of(int32_t x, int32_t y) {
    if (y > 8) return x <= 8 ? ardenet_test::kTopLeft : ardenet_test::kTopRight;
    return x <= 8 ? ardenet_test::kBottomLeft : ardenet_test::kBottomRight;
  }
};

TEST_F(FloorImagePng, EachQuadrantShowsThroughTheCellsItLiesUnder) {
  const Network network = small_network();
  // Larger than the tile, smaller than it, and of another shape: each is stretched over the floor.
  for (const auto& [width, height] : {std::pair{4000, 3000}, std::pair{40, 30}, std::pair{384, 384}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const Network imaged = with_image(network, 1, width, height);
    const CoverageMap map = compute_coverage_map(imaged, Protocol::kG);
    const ColourScale scale = colour_scale_for(map);
    const DecodedPng png{render_coverage_png(imaged, map)};
    ASSERT_TRUE(png.ok());
    for (int32_t y = 1; y <= kMapGridSize; ++y) {
      for (int32_t x = 1; x <= kMapGridSize; ++x) {
        if (x == 8 && y == 8) continue;  // the 'a' access point's mark
        const Colour expected = through(cell_colour(scale, map.at({x, y, 1})), quadrant_of(x, y));
        const Colour shown = png.centre_of(cell_rect({x, y, 1}));
        ASSERT_TRUE(near(shown, expected)) << "(" << x << "," << y << "): " << int{shown.r} << "," << int{shown.g} << ","
                                           << int{shown.b};
      }
    }
  }
}

TEST_F(FloorImagePng, OnlyTheImagesFloorChangesAndWithoutImagesTheBytesAreAsBefore) {
  const Network network = small_network();
  const CoverageMap map = compute_coverage_map(network, Protocol::kG);
  const std::vector<uint8_t> plain = render_coverage_png(network, map);
  Network emptied = with_image(network, 4, 64, 48);
  ASSERT_TRUE(replace_floor_images(emptied, {}));
  EXPECT_EQ(render_coverage_png(emptied, map), plain) << "a plan that had an image and has none";

  const DecodedPng before{plain};
  const DecodedPng after{render_coverage_png(with_image(network, 4, 64, 48), map)};
  const PixelRect imaged = tile_rect(4);
  int changed_elsewhere = 0;
  int changed_on_the_tile = 0;
  for (int y = 0; y < kMapImageHeight; ++y) {
    for (int x = 0; x < kMapImageWidth; ++x) {
      if (before.at(x, y) == after.at(x, y)) continue;
      const bool on_tile = x >= imaged.left && x < imaged.left + imaged.width && y >= imaged.top &&
                           y < imaged.top + imaged.height;
      (on_tile ? changed_on_the_tile : changed_elsewhere) += 1;
    }
  }
  EXPECT_EQ(changed_elsewhere, 0);
  EXPECT_GT(changed_on_the_tile, imaged.width * imaged.height / 2);
}

// A transparent part of an image is no colour: the cells there are as without the image.
TEST_F(FloorImagePng, ATransparentImageLeavesTheCellsTheirColour) {
  const Network network = small_network();
  const CoverageMap map = compute_coverage_map(network, Protocol::kG);
  const DecodedPng plain{render_coverage_png(network, map)};
  const DecodedPng clear{render_coverage_png(with_image(network, 2, 32, 32, 0), map)};
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      if (x == 12 && y == 12) continue;  // the access point's label
      const PixelRect cell = cell_rect({x, y, 2});
      const Colour over_white = plain.centre_of(cell);
      const Colour expected{static_cast<uint8_t>(std::lround(0.7 * over_white.r + 0.3 * 255)),
                            static_cast<uint8_t>(std::lround(0.7 * over_white.g + 0.3 * 255)),
                            static_cast<uint8_t>(std::lround(0.7 * over_white.b + 0.3 * 255))};
      ASSERT_TRUE(near(clear.centre_of(cell), expected)) << "(" << x << "," << y << ")";
    }
  }
}

TEST_F(FloorImagePng, TheSignalMapShowsTheImageThroughItsCellsToo) {
  Network network;
  EXPECT_TRUE(replace_network(network, {}, {}, {}, RadioModel::kIndoor));
  console_lines_of([&] { add_access_point(network, make_ap(3, 5, 1, 100, 'g')); });
  const Network imaged = with_image(network, 1, 100, 100);
  const SignalMap map = compute_signal_map(imaged, Protocol::kG);
  const DecodedPng plain{render_signal_png(network, map)};
  const DecodedPng png{render_signal_png(imaged, map)};
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{14, 3}, std::pair{6, 12}, std::pair{13, 15}}) {
    EXPECT_TRUE(near(png.centre_of(cell_rect({x, y, 1})), through(plain.centre_of(cell_rect({x, y, 1})), quadrant_of(x, y))))
        << "(" << x << "," << y << ")";
  }
}

}  // namespace
