// A floor plan image on a map tile: the image scaled into the tile's square, each pixel of the
// tile the average of the image pixels it covers (the nearest one where the image is smaller),
// drawn with cairo as the layer under the cells. Depends on cairo and the core's image pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "core/floor_images.h"
#include "maps/map_layout.h"

// The cells' share of their own colour over an image; the drawing shows through the rest.
inline constexpr double kCellsOverImage = 0.7;

// The image as `side` x `side` pixels of cairo's premultiplied native-endian ARGB, first row first.
std::vector<uint32_t> image_tile_pixels(const ImagePixels& image, int32_t side);

// Paints the image over `tile`.
void draw_floor_image_tile(cairo_t* cr, const ImagePixels& image, const PixelRect& tile);
