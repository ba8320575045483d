// The test images' encoders: stb_image_write compiled here, static, writing to memory.
#include "tests/support/test_images.h"

#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>  // the encoders, from libstb-dev
#pragma GCC diagnostic pop

namespace ardenet_test {

namespace {

// The encoders' write callback: `context` is the output string, and each call adds to its end, so
// a file delivered in pieces comes out in order. The explicit size keeps zero bytes.
void append_to(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// Most significant byte first, as PNG stores its integers: 258 becomes 00 00 01 02.
void put_u32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

uint32_t crc32_of(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    // One bit per step, lowest first: 0 - (crc & 1) is all ones when the outgoing bit is 1 and
    // zero otherwise, so the polynomial is mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The length counts the data alone, while the checksum covers the four type letters and the data,
// hence the joined string.
void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  put_u32(out, crc32_of(typed));
}

}  // namespace

TestImage quadrant_image(int width, int height, uint8_t alpha) {
  TestImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // With an odd size the middle column and row go right and down: at width 5, columns 0 and 1
      // are left, 2 to 4 right.
      const bool right = x >= width / 2;
      const bool bottom = y >= height / 2;
      const Rgba c = bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = alpha;
    }
  }
  return image;
}

TestImage plain_image(int width, int height, Rgba colour) {
  TestImage image{width, height, {}};
  image.rgba.reserve(static_cast<size_t>(width) * height * 4);
  for (int i = 0; i < width * height; ++i) image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
  return image;
}

std::string png_bytes(const TestImage& image) {
  std::string bytes;
  stbi_write_png_to_func(append_to, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4);
  return bytes;
}

std::string jpeg_bytes(const TestImage& image, int quality) {
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(image.width) * image.height * 3);
  // Copies three bytes of every four, dropping alpha.
  for (size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), image.rgba.begin() + i, image.rgba.begin() + i + 3);
  std::string bytes;
  stbi_write_jpg_to_func(append_to, &bytes, image.width, image.height, 3, rgb.data(), quality);
  return bytes;
}

std::string png_of_raw_rows(int width, int height, int colour_type, const std::vector<uint8_t>& raw,
                           const std::string& palette) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  // Bit depth 8, the colour type, then compression, filter and interlace methods, all 0. A list of
  // chars is appended because a C string would end at the first zero.
  header += {8, static_cast<char>(colour_type), 0, 0, 0};
  put_chunk(png, "IHDR", header);
  if (!palette.empty()) put_chunk(png, "PLTE", palette);
  int compressed_size = 0;
  // A copy, since the compressor takes a non-const pointer.
  std::vector<uint8_t> rows = raw;
  unsigned char* compressed = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &compressed_size, 8);
  put_chunk(png, "IDAT", std::string(reinterpret_cast<const char*>(compressed), static_cast<size_t>(compressed_size)));
  // The compressor's buffer belongs to the caller; the chunk already holds its own copy of the
  // bytes.
  STBIW_FREE(compressed);
  put_chunk(png, "IEND", "");
  return png;
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace ardenet_test
