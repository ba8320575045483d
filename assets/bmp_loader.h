// Uncompressed BMP images of 1, 4, 8 or 24 bits per pixel, read into packed RGB rows, bottom row
// first, with a one-character result code. No GL; depends on the standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

// The codes keep their characters as values. A failed read's Result holds one; kNone is the code
// of a good read (bmp_code), so every read has its message. The image goes to a loader passed in,
// not into the Result, because the loader holds something after most codes (a black image of the
// header's size after 'u', the decoded image after 'f').
enum class [[nodiscard]] BmpCode : char {
  kNone = 0,  // never a Result's error
  kNotBitmap = 'b',
  kStreamError = 'f',
  kIntSize = 'i',  // has its message, but the reader never returns it
  kOpenFailed = 'o',
  kUnknownFormat = 'u',
};

struct BmpLoader {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width * height * 3 bytes: red, green, blue; bottom row first
};

// The largest pixel buffer a BMP may ask for; a bigger one is refused as an unknown format.
inline constexpr uint64_t kMaxBmpPixelBytes = uint64_t{64} * 1024 * 1024;

using BmpResult = Result<void, BmpCode>;

// Reads a BMP file. Fails with 'o' when it cannot be opened or is no regular file (a folder, a
// device) or is larger than kMaxFileBytes, 'b' when it does not start "BM",
// 'u' for a format it does not read, 'f' when the stream reported an error after a good decode.
// After 'o' and 'b' the loader is unchanged. A width or height of 0, a negative width or a
// buffer above kMaxBmpPixelBytes gives 'u' and leaves the loader empty (0 x 0, no buffer); an
// unknown depth gives 'u' with the header's size and a black buffer. A negative height (rows
// stored top-down) is read into the bottom-up order, with the height made positive. Pixels the
// file does not hold (it ends early) stay black.
BmpResult read_bmp(const std::string& file_name, BmpLoader& loader);

// The decoding underneath read_bmp, on bytes already in memory: succeeds or fails with 'b' or 'u'.
// A smaller limit lets the fuzzer walk the path of a large image at the cost of a small one.
BmpResult decode_bmp(std::string_view bytes, BmpLoader& loader, uint64_t max_pixel_bytes = kMaxBmpPixelBytes);

// The code a read shows: its error, or kNone when it succeeded.
BmpCode bmp_code(const BmpResult& read);

// The fixed message of a code.
const char* bmp_error_message(BmpCode code);
