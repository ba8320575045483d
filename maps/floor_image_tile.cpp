// The image scaled into a tile by averaging, so the map's bytes do not depend on cairo's filters,
// and a drawing's thin lines fade rather than vanish. Depends on cairo.
#include "maps/floor_image_tile.h"

#include <algorithm>

namespace {

// Source pixels [first, end) of destination pixel `d` of `side` along a line of `length`.
struct Span {
  int64_t first;
  int64_t end;
};
Span span_of(int64_t d, int64_t side, int64_t length) {
  const int64_t first = d * length / side;
  return {first, std::max(first + 1, (d + 1) * length / side)};
}

}  // namespace

std::vector<uint32_t> image_tile_pixels(const ImagePixels& image, int32_t side) {
  std::vector<uint32_t> tile(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (int32_t dy = 0; dy < side; ++dy) {
    const Span rows = span_of(dy, side, image.height);
    for (int32_t dx = 0; dx < side; ++dx) {
      const Span columns = span_of(dx, side, image.width);
      // Premultiplied sums, so a transparent pixel adds no colour.
      uint64_t red = 0;
      uint64_t green = 0;
      uint64_t blue = 0;
      uint64_t alpha = 0;
      for (int64_t y = rows.first; y < rows.end; ++y) {
        const uint8_t* p = &image.rgba[static_cast<size_t>((y * image.width + columns.first) * 4)];
        for (int64_t x = columns.first; x < columns.end; ++x, p += 4) {
          red += uint64_t{p[0]} * p[3];
          green += uint64_t{p[1]} * p[3];
          blue += uint64_t{p[2]} * p[3];
          alpha += p[3];
        }
      }
      const uint64_t count = static_cast<uint64_t>((rows.end - rows.first) * (columns.end - columns.first));
      const auto channel = [&](uint64_t sum) { return static_cast<uint32_t>((sum + count * 255 / 2) / (count * 255)); };
      const auto a = static_cast<uint32_t>((alpha + count / 2) / count);
      tile[static_cast<size_t>(dy) * static_cast<size_t>(side) + static_cast<size_t>(dx)] =
          a << 24 | channel(red) << 16 | channel(green) << 8 | channel(blue);
    }
  }
  return tile;
}

void draw_floor_image_tile(cairo_t* cr, const ImagePixels& image, const PixelRect& tile) {
  const int32_t side = std::min(tile.width, tile.height);
  std::vector<uint32_t> pixels = image_tile_pixels(image, side);
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, side,
                                          side, side * static_cast<int>(sizeof(uint32_t)));
  cairo_set_source_surface(cr, surface, tile.left, tile.top);
  cairo_rectangle(cr, tile.left, tile.top, side, side);
  cairo_fill(cr);
  cairo_surface_destroy(surface);
}
