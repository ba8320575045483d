// Floor image files: PNG and JPEG decoded to the pixels they hold, first row first; damaged,
// oversized, mistaken and missing files refused with their reason, from bytes and from files.
#include "files/floor_image_file.h"

#include <sys/stat.h>  // mkfifo

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/files/scratch_dir.h"
#include "tests/support/test_images.h"

namespace {

using ardenet_test::jpeg_bytes;
using ardenet_test::png_bytes;
using ardenet_test::png_of_raw_rows;
using ardenet_test::quadrant_image;
using ardenet_test::Rgba;
using ardenet_test::TestImage;

bool near(const uint8_t* pixel, const Rgba& colour, int tolerance) {
  return std::abs(pixel[0] - colour.r) <= tolerance && std::abs(pixel[1] - colour.g) <= tolerance &&
         std::abs(pixel[2] - colour.b) <= tolerance && std::abs(pixel[3] - colour.a) <= tolerance;
}

const uint8_t* pixel_of(const ImagePixels& image, int x, int y) {
  return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
}

std::string reason_of(const ImageResult& read) { return read ? "(read)" : read.error().reason; }

// Every quadrant's middle has its colour: the first row is the picture's top, the first column its left.
void expect_quadrants(const ImagePixels& image, int tolerance) {
  const int w = image.width;
  const int h = image.height;
  EXPECT_TRUE(near(pixel_of(image, w / 4, h / 4), ardenet_test::kTopLeft, tolerance));
  EXPECT_TRUE(near(pixel_of(image, 3 * w / 4, h / 4), ardenet_test::kTopRight, tolerance));
  EXPECT_TRUE(near(pixel_of(image, w / 4, 3 * h / 4), ardenet_test::kBottomLeft, tolerance));
  EXPECT_TRUE(near(pixel_of(image, 3 * w / 4, 3 * h / 4), ardenet_test::kBottomRight, tolerance));
}

TEST(FloorImageDecodeTest, APngKeepsEveryPixelAndItsAlpha) {
  const TestImage source = quadrant_image(40, 30, 128);
  const ImageResult read = decode_floor_image(png_bytes(source));
  ASSERT_TRUE(read) << reason_of(read);
  EXPECT_EQ((*read)->width, 40);
  EXPECT_EQ((*read)->height, 30);
  EXPECT_EQ((*read)->rgba, source.rgba);
}

TEST(FloorImageDecodeTest, AJpegComesOutOpaqueWithItsQuadrantsInPlace) {
  const ImageResult read = decode_floor_image(jpeg_bytes(quadrant_image(64, 48)));
  ASSERT_TRUE(read) << reason_of(read);
  EXPECT_EQ((*read)->width, 64);
  EXPECT_EQ((*read)->height, 48);
  EXPECT_EQ((*read)->rgba.size(), 64u * 48u * 4u);
  expect_quadrants(**read, 12);
}

TEST(FloorImageDecodeTest, AGreyPngBecomesGreyRgba) {
  const ImageResult read = decode_floor_image(png_of_raw_rows(2, 1, 0, {0, 10, 200}));
  ASSERT_TRUE(read) << reason_of(read);
  EXPECT_EQ((*read)->rgba, (std::vector<uint8_t>{10, 10, 10, 255, 200, 200, 200, 255}));
}

// An empty data chunk before the first real one is allowed, and the decoder meets it with no
// buffer yet.
TEST(FloorImageDecodeTest, APngWhoseFirstDataChunkIsEmptyIsRead) {
  const TestImage source = quadrant_image(8, 6);
  std::string png = png_bytes(source);
  const size_t data_chunk = png.find("IDAT");
  ASSERT_NE(data_chunk, std::string::npos);
  png.insert(data_chunk - 4, std::string("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12));
  const ImageResult read = decode_floor_image(png);
  ASSERT_TRUE(read) << reason_of(read);
  EXPECT_EQ((*read)->rgba, source.rgba);
}

// A grey 8 x 8 JPEG of the given frame marker with its quantisation table and no scan at all, so
// the decoder writes none of the samples (baseline) or coefficients (progressive) it allocates.
std::string jpeg_without_scans(char frame_marker) {
  std::string jpeg = "\xff\xd8";
  jpeg += std::string("\xff\xdb\x00\x43\x00", 5) + std::string(64, '\x01');
  jpeg += std::string("\xff") + frame_marker + std::string("\x00\x0b\x08\x00\x08\x00\x08\x01\x01\x11\x00", 11);
  return jpeg + "\xff\xd9";
}

// Freed blocks of every small size, filled, so memory the decoder allocates next holds stale bytes.
void leave_freed_blocks_filled() {
  void* (*volatile allocate)(size_t) = std::malloc;
  std::vector<void*> blocks;
  for (size_t size = 16; size <= 4096; size += 16) {
    blocks.push_back(allocate(size));
    std::memset(blocks.back(), 0x5a, size);
  }
  for (void* block : blocks) std::free(block);
}

// What the memory held before must not show through pixels a damaged file leaves unwritten: the
// samples are 0, the coefficients 0 (a mid grey once transformed).
TEST(FloorImageDecodeTest, PixelsAJpegLeavesUnwrittenAreTheSameWhateverTheMemoryHeld) {
  const struct {
    const char* name;
    char frame_marker;
    uint8_t grey;
  } cases[] = {{"baseline", '\xc0', 0}, {"progressive", '\xc2', 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    leave_freed_blocks_filled();
    const ImageResult read = decode_floor_image(jpeg_without_scans(c.frame_marker));
    ASSERT_TRUE(read) << reason_of(read);
    ASSERT_EQ((*read)->width, 8);
    ASSERT_EQ((*read)->height, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        ASSERT_TRUE(near(pixel_of(**read, x, y), Rgba{c.grey, c.grey, c.grey, 255}, 0)) << x << ", " << y;
  }
}

// Leaves `value` in the stack below the caller, where the decoder's frames will lie.
[[gnu::noinline]] void fill_the_stack_below(uint8_t value) {
  volatile uint8_t below[64 << 10];
  for (size_t i = 0; i < sizeof below; ++i) below[i] = value;
}

// A damaged paletted PNG whose pixels index past its one palette entry: what the stack held before
// must not show through them (the decoder keeps the palette on its stack); they are 0.
TEST(FloorImageDecodeTest, PixelsAPngIndexesPastItsPaletteAreTheSameWhateverTheStackHeld) {
  std::vector<uint8_t> rows;
  for (int y = 0; y < 2; ++y) rows.insert(rows.end(), {0, 0, 1, 200, 255});  // filter 0, then indices
  const std::string png = png_of_raw_rows(4, 2, 3, rows, std::string("\x0a\x14\x1e", 3));
  for (const uint8_t garbage : {uint8_t{0x11}, uint8_t{0xab}}) {
    SCOPED_TRACE(int{garbage});
    fill_the_stack_below(garbage);
    const ImageResult read = decode_floor_image(png);
    ASSERT_TRUE(read) << reason_of(read);
    for (int y = 0; y < 2; ++y) {
      EXPECT_TRUE(near(pixel_of(**read, 0, y), Rgba{10, 20, 30, 255}, 0)) << "the palette's own entry";
      for (int x = 1; x < 4; ++x) EXPECT_TRUE(near(pixel_of(**read, x, y), Rgba{0, 0, 0, 0}, 0)) << x << ", " << y;
    }
  }
}

std::string cut(const std::string& bytes, size_t keep) { return bytes.substr(0, keep); }

std::string with_byte(std::string bytes, size_t at, char value) {
  bytes.replace(at, 1, 1, value);
  return bytes;
}

// The first Huffman table of a JPEG made to declare 16 x 255 codes, more than a table can hold.
std::string with_oversized_huffman_table(std::string jpeg) {
  const size_t table = jpeg.find("\xff\xc4");
  if (table == std::string::npos) return jpeg;
  for (size_t i = 0; i < 16; ++i) jpeg[table + 5 + i] = '\xff';
  return jpeg;
}

// A segment of one table declaring 16 x 255 codes put after the scan's coded data, where the
// decoder meets it only once it has read that data.
std::string with_oversized_huffman_table_after_its_scan(std::string jpeg) {
  const std::string table = "\x00" + std::string(16, '\xff') + std::string(16 * 255, '\x00');
  const size_t length = table.size() + 2;
  const std::string segment = std::string("\xff\xc4") + static_cast<char>(length >> 8) + static_cast<char>(length & 0xff) + table;
  return jpeg.insert(jpeg.size() - 2, segment);
}

struct RefusedCase {
  const char* name;
  std::string bytes;
  ImageLimits limits;
  std::string reason;  // the whole reason, or its start when it ends in "("
};

std::vector<RefusedCase> refused_cases() {
  const std::string png = png_bytes(quadrant_image(16, 16));
  const std::string jpeg = jpeg_bytes(quadrant_image(16, 16));
  // Rows of 16 zero pixels with their filter bytes, 200 times as many as the header's 4 rows need.
  const std::vector<uint8_t> unpacking_far(static_cast<size_t>(4) * (1 + 16 * 4) * 200 * 100, 0);
  return {
      {"empty", "", {}, "not a PNG or JPEG file"},
      {"text", "floor plan\n", {}, "not a PNG or JPEG file"},
      {"bmp", "BM\x36\x00\x00\x00", {}, "not a PNG or JPEG file"},
      {"png_signature_only", cut(png, 8), {}, "damaged PNG file ("},
      {"png_cut_in_its_data", cut(png, png.size() / 2), {}, "damaged PNG file ("},
      {"png_of_no_width", with_byte(with_byte(png, 18, 0), 19, 0), {}, "damaged PNG file ("},
      {"png_with_too_few_rows", png_of_raw_rows(16, 4, 6, std::vector<uint8_t>(65, 0)), {}, "damaged PNG file ("},
      {"jpeg_cut_after_its_start", cut(jpeg, 3), {}, "damaged JPEG file ("},
      {"jpeg_of_no_frame", "\xff\xd8\xff\xd9", {}, "damaged JPEG file ("},
      {"jpeg_with_an_oversized_huffman_table", with_oversized_huffman_table(jpeg), {},
       "damaged JPEG file (a Huffman table of more than 256 codes)"},
      {"jpeg_with_an_oversized_huffman_table_after_its_scan", with_oversized_huffman_table_after_its_scan(jpeg), {},
       "damaged JPEG file (a Huffman table of more than 256 codes)"},
      {"unpacks_far_beyond_its_size", png_of_raw_rows(16, 4, 6, unpacking_far), {},
       "damaged PNG file (its data unpack to more than its pixels need)"},
      {"wider_than_a_side", png_bytes(quadrant_image(8193, 1)), {}, "8193 x 1 pixels, more than 8192 a side"},
      {"taller_than_a_side", png_bytes(quadrant_image(1, 8193)), {}, "1 x 8193 pixels, more than 8192 a side"},
      {"jpeg_wider_than_a_side", jpeg_bytes(quadrant_image(8200, 2)), {}, "8200 x 2 pixels, more than 8192 a side"},
      {"more_pixels_than_allowed", png, {8192, 255}, "16 x 16 pixels, more than 255 in all"},
  };
}

TEST(FloorImageDecodeTest, RefusesWhatIsNoImageItCanTakeAndSaysWhy) {
  for (const RefusedCase& c : refused_cases()) {
    SCOPED_TRACE(c.name);
    const ImageResult read = decode_floor_image(c.bytes, c.limits);
    ASSERT_FALSE(read);
    EXPECT_FALSE(read.error().missing);
    if (c.reason.ends_with("(")) {
      EXPECT_TRUE(read.error().reason.starts_with(c.reason)) << read.error().reason;
      EXPECT_TRUE(read.error().reason.ends_with(")")) << read.error().reason;
    } else {
      EXPECT_EQ(read.error().reason, c.reason);
    }
  }
}

TEST(FloorImageDecodeTest, TheLargestSidesAndPixelCountAreTaken) {
  const ImageResult wide = decode_floor_image(png_bytes(quadrant_image(8192, 2)));
  ASSERT_TRUE(wide) << reason_of(wide);
  EXPECT_EQ((*wide)->width, 8192);
  const ImageResult at_limit = decode_floor_image(png_bytes(quadrant_image(16, 16)), {16, 256});
  EXPECT_TRUE(at_limit) << reason_of(at_limit);
}

class FloorImageFileTest : public ScratchDirTest {};

TEST_F(FloorImageFileTest, AFileIsReadWholeAndDecoded) {
  ardenet_test::write_file("office.png", png_bytes(quadrant_image(20, 10)));
  const ImageResult read = read_floor_image("office.png");
  ASSERT_TRUE(read) << reason_of(read);
  expect_quadrants(**read, 0);
}

TEST_F(FloorImageFileTest, NamesThatAreNoImageFileAreRefusedWithTheirReason) {
  std::filesystem::create_directory("plans");
  ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
  ardenet_test::write_file("notes.png", "not an image");
  struct Case {
    const char* name;
    bool missing;
    std::string text;
  };
  const Case cases[] = {
      {"gone.png", true, "Could not read image gone.png: No such file or directory"},
      {"plans", false, "Could not read image plans: it is a directory, not a regular file"},
      {"pipe.png", false, "Could not read image pipe.png: it is a FIFO, not a regular file"},
      {"notes.png", false, "Could not read image notes.png: not a PNG or JPEG file"},
      {"gone/\x1b[2J.png", true, "Could not read image gone/\\x1b[2J.png: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ImageResult read = read_floor_image(c.name);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().missing, c.missing);
    EXPECT_EQ(image_not_read_text(c.name, read.error()), c.text);
  }
}

}  // namespace
