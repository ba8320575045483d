// Images made for tests and benchmarks: a picture of four coloured quadrants (or any pixels), as
// the bytes of a PNG or JPEG file encoded with stb_image_write (Debian's libstb-dev), and a PNG
// put together from raw rows, for files no encoder would write. No graphics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ardenet_test {

struct TestImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // first row first
  const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

struct Rgba {
  uint8_t r, g, b, a;
};

// The quadrants, as a person sees the picture: top left red, top right green, bottom left blue,
// bottom right yellow; opaque unless `alpha` says otherwise.
inline constexpr Rgba kTopLeft{230, 20, 20, 255};
inline constexpr Rgba kTopRight{20, 200, 40, 255};
inline constexpr Rgba kBottomLeft{30, 40, 220, 255};
inline constexpr Rgba kBottomRight{240, 220, 20, 255};
TestImage quadrant_image(int width, int height, uint8_t alpha = 255);
// One colour all over.
TestImage plain_image(int width, int height, Rgba colour);

std::string png_bytes(const TestImage& image);
// RGB only (JPEG has no alpha), at `quality` 1 to 100.
std::string jpeg_bytes(const TestImage& image, int quality = 95);
// A PNG of the header's size and colour type (8 bits, 6 RGBA or 0 grey) whose image data is
// `raw` compressed, whatever its length: the rows with their filter bytes, or too few or too many.
// With `palette` (RGB triples) a PLTE chunk before the data.
std::string png_of_raw_rows(int width, int height, int colour_type, const std::vector<uint8_t>& raw,
                           const std::string& palette = {});

void write_file(const std::string& name, const std::string& bytes);

}  // namespace ardenet_test
