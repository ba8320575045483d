// The BMP reader on images built in the test: an independent encoder writes each depth with its
// colour table and 4-byte row padding, and the decoded RGB rows are compared pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "assets/bmp_loader.h"

// Failures show the code as its character.
void PrintTo(BmpCode code, std::ostream* os) {
  // kNone has the value 0, which as a character would put an invisible NUL in the message. The
  // function stands outside the unnamed namespace because GoogleTest finds PrintTo through the
  // namespace of BmpCode.
  if (code == BmpCode::kNone) {
    *os << "0";
  } else {
    *os << "'" << static_cast<char>(code) << "'";
  }
}

namespace {

using Rgb = std::array<uint8_t, 3>;

// Writes v with its lowest byte first, as BMP headers store numbers: 100000 is 0x000186a0 and
// becomes a0 86 01 00. The string must already reach at + 4 bytes.
void put32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// A BMP of the given depth. `value(row, col)` gives a table index (1, 4, 8 bits) or 0xRRGGBB
// (24 bits) for each stored row, bottom row first unless the height is negative.
std::string encode_bmp(int32_t width, int32_t height, int bits, const std::vector<Rgb>& table,
                       const std::function<uint32_t(int, int)>& value, uint32_t colours_used = 0,
                       uint32_t extra_gap = 0) {
  // The table always takes its full room of 2^bits entries, whatever colours_used says; 24-bit
  // images have none.
  const int entries = bits == 24 ? 0 : 1 << bits;
  // The two headers take 14 + 40 = 54 bytes and a table entry takes 4. An 8-bit image with a gap
  // of 64 thus starts its pixels at 54 + 1024 + 64 = 1142.
  const uint32_t offset = 54 + 4 * entries + extra_gap;
  std::string s(offset, '\0');
  s[0] = 'B';
  s[1] = 'M';
  // Only the fields set here differ from zero: pixel offset at 10, header size at 14, width at 18,
  // height at 22, planes at 26, depth at 28 and colours used at 46. The file size at 2 stays zero.
  put32(s, 10, offset);
  put32(s, 14, 40);
  put32(s, 18, static_cast<uint32_t>(width));
  // The cast keeps the sign bits: a height of -3 is stored as 0xfffffffd, which marks rows stored
  // from the top down.
  put32(s, 22, static_cast<uint32_t>(height));
  s[26] = 1;
  s[28] = static_cast<char>(bits);
  put32(s, 46, colours_used);
  // Entries are stored blue, green, red and a fourth byte left at zero. If the table given is
  // shorter than 2^bits, the remaining entries stay black.
  for (int i = 0; i < entries && i < static_cast<int>(table.size()); ++i) {
    s[54 + 4 * i] = static_cast<char>(table[i][2]);
    s[55 + 4 * i] = static_cast<char>(table[i][1]);
    s[56 + 4 * i] = static_cast<char>(table[i][0]);
  }
  // Rows are written in the order of r for either sign, so only the header tells the direction.
  // INT32_MIN has no positive counterpart, so a test of that height patches the header instead of
  // passing it here.
  const int rows = height < 0 ? -height : height;
  for (int r = 0; r < rows; ++r) {
    std::string row;
    if (bits == 24) {
      for (int c = 0; c < width; ++c) {
        const uint32_t v = value(r, c);
        row += static_cast<char>(v & 0xff);
        row += static_cast<char>((v >> 8) & 0xff);
        row += static_cast<char>((v >> 16) & 0xff);
      }
    } else {
      const int per_byte = 8 / bits;
      // Each turn packs one byte, so a row whose width is no multiple of per_byte still ends on a
      // whole byte. Width 5 at 4 bits takes 3 bytes, then 1 byte of padding.
      for (int c = 0; c < width; c += per_byte) {
        unsigned byte = 0;
        for (int k = 0; k < per_byte; ++k) {
          // Columns past the width fill the unused low bits with 0 and never call value.
          const unsigned index = c + k < width ? value(r, c + k) : 0;
          // The leftmost pixel takes the highest bits: at 4 bits the shifts are 4 and 0, at 1 bit
          // they run from 7 down to 0. An index must fit in its bits or it would spill into its
          // neighbour.
          byte |= index << (8 - bits * (k + 1));
        }
        row += static_cast<char>(byte);
      }
    }
    while (row.size() % 4 != 0) row += '\x5a';  // padding that must never show up as a pixel
    s += row;
  }
  return s;
}

// Green is 255 - i, so no two entries share a colour and a wrong index cannot pass unnoticed. Red
// and blue wrap at 256: entry 203 is 142, 52, 147.
std::vector<Rgb> test_table(int bits) {
  std::vector<Rgb> t;
  for (int i = 0; i < (1 << bits); ++i) {
    t.push_back({static_cast<uint8_t>(i * 7 + 1), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3 + 50)});
  }
  return t;
}

// Decoded rows lie bottom row first with no padding, so picture_row 0 is the lowest. At width 4,
// row 1 and column 2 start at byte (4 + 2) * 3 = 18.
Rgb pixel(const BmpLoader& l, int picture_row, int col) {
  const std::size_t at = (static_cast<std::size_t>(picture_row) * l.width + col) * 3;
  return {l.pixels[at], l.pixels[at + 1], l.pixels[at + 2]};
}

Rgb from_value(uint32_t v) {
  return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}

struct DepthWidth {
  int bits;
  int width;
};

class BmpDepthTest : public ::testing::TestWithParam<DepthWidth> {};

// Every width from one that fills its rows exactly to ones that need padding and (at 1 and 4
// bits) leave the last byte of a row partly used.
TEST_P(BmpDepthTest, DecodesEveryPixelWithRowPadding) {
  const int bits = GetParam().bits;  // plain names: lambdas cannot capture structured bindings in C++20
  const int width = GetParam().width;
  const int height = 3;
  const std::vector<Rgb> table = test_table(bits == 24 ? 0 : bits);
  // Neighbours differ at every depth: a column step adds 5 and a row step 3, and neither is a
  // multiple of 2, 16 or 256. At 24 bits each channel stays below 256 up to width 33, so none
  // carries into the next.
  const auto value = [bits](int r, int c) -> uint32_t {
    if (bits == 24) return static_cast<uint32_t>((r * 40 + 1) << 16 | (c * 5 + 2) << 8 | (r + c + 3));
    return static_cast<uint32_t>(r * 3 + c * 5 + 1) % (1u << bits);
  };
  BmpLoader loader;
  ASSERT_EQ(bmp_code(decode_bmp(encode_bmp(width, height, bits, table, value), loader)), BmpCode::kNone);
  ASSERT_EQ(loader.width, width);
  ASSERT_EQ(loader.height, height);
  // The padding is gone from the decoded image: at 24 bits a row of width 5 is 16 bytes in the
  // file but 15 here. The check must stop the test on failure, since pixel() indexes without a
  // bounds check.
  ASSERT_EQ(loader.pixels.size(), static_cast<std::size_t>(width * height * 3));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      const Rgb expected = bits == 24 ? from_value(value(r, c)) : table[value(r, c)];
      ASSERT_EQ(pixel(loader, r, c), expected) << "row " << r << " col " << c;
    }
  }
}

std::vector<DepthWidth> depth_widths() {
  std::vector<DepthWidth> out;
  // Four depths by eleven widths give 44 cases. At 1 bit, width 32 fills 4 bytes exactly, while 33
  // needs a fifth byte and 3 of padding.
  for (int bits : {1, 4, 8, 24}) {
    for (int width : {1, 2, 3, 4, 5, 7, 8, 9, 31, 32, 33}) out.push_back({bits, width});
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllDepths, BmpDepthTest, ::testing::ValuesIn(depth_widths()),
                         [](const auto& info) {
                           // GoogleTest needs these names unique and made of letters, digits and
                           // underscores, as in 4bit_width33.
                           return std::to_string(info.param.bits) + "bit_width" + std::to_string(info.param.width);
                         });

TEST(BmpLoader, TwentyFourBitSwapsToRgbWithFirstStoredPixelAtBottomLeft) {
  BmpLoader loader;
  // 0x1e140a is red 30, green 20, blue 10 and lies in the file as 0a 14 1e. Three unequal channels
  // reveal a missed swap, and the white around them a wrong corner.
  const auto value = [](int r, int c) -> uint32_t { return r == 0 && c == 0 ? 0x1e140a : 0xffffff; };
  ASSERT_EQ(bmp_code(decode_bmp(encode_bmp(4, 2, 24, {}, value), loader)), BmpCode::kNone);
  EXPECT_EQ(loader.pixels[0], 30);
  EXPECT_EQ(loader.pixels[1], 20);
  EXPECT_EQ(loader.pixels[2], 10);
}

TEST(BmpLoader, EightBitTakesFullTableFromOffset54WhateverColoursUsedSays) {
  // The pixels use indices 200 to 203, far past the 2 colours claimed. A reader that kept only 2
  // entries, or counted the table back from the pixel data, would get other colours.
  const std::vector<Rgb> table = test_table(8);
  BmpLoader loader;
  // colours used says 2, and the pixel data starts well after the table
  const std::string bmp = encode_bmp(4, 1, 8, table, [](int, int c) { return 200u + c; }, 2, 64);
  ASSERT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kNone);
  EXPECT_EQ(pixel(loader, 0, 3), table[203]);
}

TEST(BmpLoader, NegativeHeightIsFlippedIntoBottomUpRows) {
  BmpLoader loader;
  // Each stored row carries its own number plus one in blue, so the rows are stored as 1, 2, 3 and
  // must come out as 3, 2, 1.
  const auto value = [](int r, int) -> uint32_t { return static_cast<uint32_t>(r + 1); };
  ASSERT_EQ(bmp_code(decode_bmp(encode_bmp(2, -3, 24, {}, value), loader)), BmpCode::kNone);
  EXPECT_EQ(loader.height, 3);
  EXPECT_EQ(pixel(loader, 0, 0), from_value(3));  // last stored row is the bottom one
  EXPECT_EQ(pixel(loader, 2, 1), from_value(1));
}

TEST(BmpLoader, FileEndingEarlyLeavesMissingPixelsBlackAndSucceeds) {
  for (int bits : {1, 8, 24}) {
    SCOPED_TRACE(bits);
    const std::vector<Rgb> table = test_table(bits == 24 ? 0 : bits);
    const auto value = [bits](int, int) -> uint32_t { return bits == 24 ? 0x808080u : 1u; };
    std::string bmp = encode_bmp(8, 4, bits, table, value);
    const std::size_t row_bytes = bits == 24 ? 24 : bits == 8 ? 8 : 4;
    // For 24 bits a row is 24 bytes, so 96 bytes of pixels lose 71 and 25 remain. For 1 bit a row
    // is 1 byte and 3 of padding, and 5 of 16 bytes remain.
    bmp.resize(bmp.size() - 3 * row_bytes + 1);  // one row and one byte of the next remain
    BmpLoader loader;
    ASSERT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kNone);
    const Rgb present = bits == 24 ? Rgb{0x80, 0x80, 0x80} : table[1];
    EXPECT_EQ(pixel(loader, 0, 7), present);
    // Row 1 is only partly in the file and is not checked. Rows 2 and 3 are wholly missing and
    // must be true black, not entry 0 of the table, which is 1, 255, 50.
    EXPECT_EQ(pixel(loader, 2, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(pixel(loader, 3, 7), (Rgb{0, 0, 0}));
  }
}

TEST(BmpLoader, PixelDataOffsetBeyondTheFileGivesBlackImage) {
  std::string bmp = encode_bmp(2, 2, 24, {}, [](int, int) { return 0xffffffu; });
  // The offset is overwritten after encoding, so the header stays valid but no pixel can be read.
  // The 2 x 2 image still gets its 12 zero bytes.
  put32(bmp, 10, 100000);
  BmpLoader loader;
  ASSERT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kNone);
  EXPECT_EQ(loader.pixels, std::vector<uint8_t>(12, 0));
}

TEST(BmpLoader, OtherDepthsAreUnknownAndKeepTheirSize) {
  for (int bits : {16, 32, 0, 2}) {
    SCOPED_TRACE(bits);
    std::string bmp = encode_bmp(3, 2, 24, {}, [](int, int) { return 0xffffffu; });
    // Only the depth byte changes. The size is good, so the loader gets its dimensions and a
    // zeroed buffer of 3 * 2 * 3 = 18 bytes even though the depth is refused.
    bmp[28] = static_cast<char>(bits);
    BmpLoader loader;
    EXPECT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kUnknownFormat);
    EXPECT_EQ(loader.width, 3);
    EXPECT_EQ(loader.height, 2);
    EXPECT_EQ(loader.pixels, std::vector<uint8_t>(18, 0));
  }
  EXPECT_STREQ(bmp_error_message(BmpCode::kUnknownFormat), "Unknown bmp format, ie not 24bit, 256,16 or 2 colour");
}

TEST(BmpLoader, RefusedSizesReturnUnknownAndLeaveLoaderEmpty) {
  struct Case {
    int32_t width, height;
  };
  // 4096 x 5462 x 3 is just above 64 MiB.
  for (const Case c : {Case{0, 4}, Case{4, 0}, Case{-4, 4}, Case{4096, 5462}, Case{4096, -5462},
                       Case{INT32_MAX, INT32_MAX}, Case{4, INT32_MIN}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    std::string bmp = encode_bmp(1, 1, 24, {}, [](int, int) { return 0u; });
    // The sizes are patched into a small valid file, as encoding them would mean building the
    // rows. INT32_MAX squared times 3 is too large even for a signed 64-bit number, and INT32_MIN
    // cannot be negated in 32 bits.
    put32(bmp, 18, static_cast<uint32_t>(c.width));
    put32(bmp, 22, static_cast<uint32_t>(c.height));
    BmpLoader loader;
    loader.width = 9;
    loader.height = 9;
    // A stale 9 x 9 image, 9 * 9 * 3 = 243 bytes, shows whether a refusal empties the loader.
    loader.pixels.assign(243, 1);
    EXPECT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kUnknownFormat);
    EXPECT_EQ(loader.width, 0);
    EXPECT_EQ(loader.height, 0);
    EXPECT_TRUE(loader.pixels.empty());
    // Calling clear() on the vector would empty it but keep its capacity, so this check asks for
    // the memory itself to be given back.
    EXPECT_EQ(loader.pixels.capacity(), 0u);  // the old image was released, nothing new taken
  }
}

TEST(BmpLoader, LargestAllowedBufferIsTaken) {
  std::string bmp = encode_bmp(1, 1, 24, {}, [](int, int) { return 0u; });
  put32(bmp, 18, 4096);
  // This is the tallest image allowed at this width: it stays 4096 bytes under the limit, and one
  // more row would add 12288. The file holds a single pixel, so decoding succeeds with nearly all
  // of the buffer left black.
  put32(bmp, 22, 5461);  // 67 104 768 bytes, under 64 MiB
  BmpLoader loader;
  EXPECT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kNone);
  EXPECT_EQ(loader.pixels.size(), 4096u * 5461u * 3u);
}

TEST(BmpLoader, ShortHeaderReadsAsZeroSize) {
  BmpLoader loader;
  // The length is passed because the text ends in a NUL that would otherwise be dropped. The
  // signature is right, so the refusal comes from the size fields, which lie past the end and read
  // as zero.
  EXPECT_EQ(bmp_code(decode_bmp(std::string("BM\x10\x00", 4), loader)), BmpCode::kUnknownFormat);
  EXPECT_TRUE(loader.pixels.empty());
}

TEST(BmpLoader, WrongSignatureAndMissingOrSpecialFileLeaveLoaderUnchanged) {
  BmpLoader loader;
  // These failures are found before the loader is touched, so the old image must survive. A
  // refused size, by contrast, empties it.
  loader.width = 2;
  loader.height = 1;
  loader.pixels.assign(6, 7);
  std::string bmp = encode_bmp(1, 1, 24, {}, [](int, int) { return 0u; });
  bmp[1] = 'A';
  EXPECT_EQ(bmp_code(decode_bmp(bmp, loader)), BmpCode::kNotBitmap);
  EXPECT_EQ(bmp_code(decode_bmp("", loader)), BmpCode::kNotBitmap);
  EXPECT_EQ(bmp_code(read_bmp("/nonexistent/dir/x.bmp", loader)), BmpCode::kOpenFailed);
  EXPECT_EQ(bmp_code(read_bmp("/dev/zero", loader)), BmpCode::kOpenFailed)
      << "a device is no image file, and never ends";
  EXPECT_EQ(bmp_code(read_bmp(::testing::TempDir(), loader)), BmpCode::kOpenFailed) << "nor is a folder";
  EXPECT_EQ(loader.width, 2);
  EXPECT_EQ(loader.pixels, std::vector<uint8_t>(6, 7));
}

TEST(BmpLoader, ReadBmpReadsFileFromDisk) {
  const std::string path = ::testing::TempDir() + "read_bmp_test.bmp";
  {
    std::ofstream out(path, std::ios::binary);
    // The block closes the stream before the file is read, so the buffered bytes are on disk. The
    // stored row is 6 bytes of pixels and 2 of padding, of which only the 6 come back.
    out << encode_bmp(2, 1, 24, {}, [](int, int c) { return c == 0 ? 0x010203u : 0x040506u; });
  }
  BmpLoader loader;
  EXPECT_EQ(bmp_code(read_bmp(path, loader)), BmpCode::kNone);
  EXPECT_EQ(loader.pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  std::remove(path.c_str());
}

// The code a caller prints comes from the Result: none for a good read, the failure's otherwise.
TEST(BmpLoader, AGoodReadSucceedsAndAFailedOneHoldsItsCode) {
  BmpLoader loader;
  const BmpResult good = decode_bmp(encode_bmp(1, 1, 24, {}, [](int, int) { return 0u; }), loader);
  EXPECT_TRUE(good.ok());
  EXPECT_EQ(bmp_code(good), BmpCode::kNone);
  const BmpResult not_bitmap = decode_bmp("BA", loader);
  ASSERT_FALSE(not_bitmap.ok());
  EXPECT_EQ(not_bitmap.error(), BmpCode::kNotBitmap);
  EXPECT_EQ(bmp_code(not_bitmap), BmpCode::kNotBitmap);
  const BmpResult missing = read_bmp("/nonexistent/dir/x.bmp", loader);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), BmpCode::kOpenFailed);
}

// An upper-case B next to the valid b shows that codes are matched by case, and x that an unused
// letter gets the fallback message.
TEST(BmpLoader, EveryCodeHasItsMessage) {
  const std::pair<char, const char*> cases[] = {
      {0, "No errors detected"},
      {'b', "This file is not a bitmap, specifically it doesn't start 'BM'"},
      {'f', "ferror said we had an error. This error seems to not always mean anything, try ignoring it"},
      {'i', "sizeof(int)!=4 quite a lot of rewriting probably needs to be done on the code"},
      {'o', "Failed to open the file, suspect it doesn't exist"},
      {'u', "Unknown bmp format, ie not 24bit, 256,16 or 2 colour"},
      {'x', "Not a valid error code"},
      {'B', "Not a valid error code"},
  };
  // The codes are the characters, so a code read as a character maps as the character does.
  for (const auto& [code, message] : cases)
    EXPECT_STREQ(bmp_error_message(static_cast<BmpCode>(code)), message) << int(code);
  // kNone is checked apart from the others because its value is the number 0, not a letter.
  EXPECT_EQ(static_cast<char>(BmpCode::kNone), 0);
  const std::pair<BmpCode, char> values[] = {{BmpCode::kNotBitmap, 'b'},    {BmpCode::kStreamError, 'f'},
                                             {BmpCode::kIntSize, 'i'},      {BmpCode::kOpenFailed, 'o'},
                                             {BmpCode::kUnknownFormat, 'u'}};
  for (const auto& [code, character] : values) EXPECT_EQ(static_cast<char>(code), character);
}

}  // namespace
