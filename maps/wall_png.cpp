// The walls' lines and key on the coverage map PNG, drawn with cairo on the map's surface.
#include "maps/wall_png.h"

#include <string>
#include <vector>

#include "core/coverage_map.h"
#include "maps/wall_colours.h"

namespace {

constexpr const char* kFont = "DejaVu Sans";  // the map's own font
constexpr double kKeySize = 13.0;
constexpr Colour kInk{20, 20, 20};
// One line under the second row of tiles and its column numbers, entries at a fixed pitch.
constexpr int32_t kKeyMiddle = 976;
constexpr int32_t kKeyFirstEntry = kMapTileLeft + 64;
constexpr int32_t kKeyPitch = 150;
constexpr int32_t kSwatchPx = 14;
constexpr double kLabelGap = 6.0;
constexpr double kCasingPx = 1.0;

void set_colour(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

// Left-aligned at x, its ink centred vertically on y, as the map's other key texts stand.
void draw_key_text(cairo_t* cr, const std::string& text, double x, double y) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, x - e.x_bearing, y - e.y_bearing - e.height / 2);
  cairo_show_text(cr, text.c_str());
}

// The key's line follows the last row of tiles.
int32_t key_middle(const FloorRange& floors) { return kKeyMiddle - (kMapImageHeight - map_image_height(floors)); }

}  // namespace

PixelSegment wall_segment_px(const Wall& wall, const FloorRange& floors) {
  const PixelRect tile = tile_rect(wall.floor, floors);
  const auto x_of = [&](int32_t k) { return static_cast<double>(tile.left + k * kMapCellPx); };
  const auto y_of = [&](int32_t k) { return static_cast<double>(tile.top + (kMapGridSize - k) * kMapCellPx); };
  return {x_of(wall.x1), y_of(wall.y1), x_of(wall.x2), y_of(wall.y2)};
}

PixelRect wall_key_swatch_rect(int entry, const FloorRange& floors) {
  return {kKeyFirstEntry + kKeyPitch * entry, key_middle(floors) - kSwatchPx / 2, kSwatchPx, kSwatchPx};
}

void draw_map_walls(cairo_t* cr, std::span<const Wall> walls, const FloorRange& floors) {
  if (walls.empty()) return;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  // Every wall's dark casing first, then the colours: a pale wall on a pale cell still shows, and
  // walls meeting at a corner join without a casing across the joint.
  for (const bool casing : {true, false}) {
    cairo_set_line_width(cr, casing ? kMapWallPx + 2 * kCasingPx : kMapWallPx);
    for (const Wall& wall : walls) {
      if (!floors.contains(wall.floor)) continue;
      const PixelSegment s = wall_segment_px(wall, floors);
      set_colour(cr, casing ? kInk : wall_colour(wall.material));
      cairo_move_to(cr, s.x1, s.y1);
      cairo_line_to(cr, s.x2, s.y2);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
}

void draw_map_wall_key(cairo_t* cr, std::span<const Wall> walls, const FloorRange& floors) {
  const std::vector<WallMaterial> materials = materials_present(walls, floors.first, floors.last);
  if (materials.empty()) return;
  cairo_save(cr);
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, kKeySize);
  set_colour(cr, kInk);
  const int32_t middle = key_middle(floors);
  draw_key_text(cr, "Walls:", kMapTileLeft, middle);
  for (size_t i = 0; i < materials.size(); ++i) {
    const PixelRect swatch = wall_key_swatch_rect(static_cast<int>(i), floors);
    set_colour(cr, wall_colour(materials[i]));
    cairo_rectangle(cr, swatch.left, swatch.top, swatch.width, swatch.height);
    cairo_fill(cr);
    set_colour(cr, kInk);
    draw_key_text(cr, wall_key_label(materials[i]), swatch.left + swatch.width + kLabelGap, middle);
  }
  cairo_restore(cr);
}
