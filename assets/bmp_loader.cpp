// Decodes BMP bytes: the 54-byte header, the colour table that follows it for 1, 4 and 8 bits,
// and rows padded to 4 bytes. Every read is checked against the bytes the file really has.
// Depends on core/byte_order.h for the header fields and core/file_bytes.h for read_bmp.
#include "assets/bmp_loader.h"

#include <array>
#include <cstring>

#include "core/byte_order.h"
#include "core/file_bytes.h"

namespace {

constexpr std::size_t kHeaderBytes = 54;

// A view of the file where bytes beyond its end read as 0, as a short read leaves them.
class Bytes {
 public:
  explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
  bool has(uint64_t offset) const { return offset < bytes_.size(); }
  uint8_t at(uint64_t offset) const { return has(offset) ? static_cast<uint8_t>(bytes_[offset]) : 0; }
  uint32_t u32(uint64_t offset) const {
    const uint8_t field[4] = {at(offset), at(offset + 1), at(offset + 2), at(offset + 3)};
    return read_le32(field);
  }
  uint64_t size() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
};

using Rgb = std::array<uint8_t, 3>;

// The colour table right after the header: blue, green, red, reserved per entry.
std::vector<Rgb> colour_table(const Bytes& in, int entries) {
  std::vector<Rgb> table(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const uint64_t at = kHeaderBytes + uint64_t{4} * static_cast<uint64_t>(i);
    table[static_cast<std::size_t>(i)] = {in.at(at + 2), in.at(at + 1), in.at(at)};
  }
  return table;
}

struct Layout {
  uint64_t data_offset = 0;
  uint64_t width = 0;
  uint64_t rows = 0;
  uint64_t stride = 0;  // bytes per stored row, padded to a multiple of 4
  bool top_down = false;
};

// Where stored row r begins in the file.
uint64_t row_start(const Layout& l, uint64_t r) { return l.data_offset + r * l.stride; }

uint8_t* destination_row(std::vector<uint8_t>& pixels, const Layout& l, uint64_t r) {
  const uint64_t picture_row = l.top_down ? l.rows - 1 - r : r;
  return pixels.data() + picture_row * l.width * 3;
}

void decode_24(const Bytes& in, const Layout& l, std::vector<uint8_t>& pixels) {
  for (uint64_t r = 0; r < l.rows && in.has(row_start(l, r)); ++r) {
    uint8_t* out = destination_row(pixels, l, r);
    const uint64_t src = row_start(l, r);
    for (uint64_t i = 0; i < l.width * 3; ++i) out[i] = in.at(src + i);
    for (uint64_t c = 0; c < l.width; ++c) std::swap(out[c * 3], out[c * 3 + 2]);
  }
}

// 1, 4 and 8 bits: each stored byte holds 8 / bits indices, the first in its highest bits.
void decode_indexed(const Bytes& in, const Layout& l, int bits, std::vector<uint8_t>& pixels) {
  const std::vector<Rgb> table = colour_table(in, 1 << bits);
  const int per_byte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (uint64_t r = 0; r < l.rows && in.has(row_start(l, r)); ++r) {
    uint8_t* out = destination_row(pixels, l, r);
    const uint64_t src = row_start(l, r);
    for (uint64_t c = 0; c < l.width; ++c) {
      const uint64_t at = src + c / per_byte;
      if (!in.has(at)) break;  // the file ended: the rest stays black
      const int shift = 8 - bits * (1 + static_cast<int>(c % per_byte));
      const Rgb& colour = table[(in.at(at) >> shift) & mask];
      std::memcpy(out + c * 3, colour.data(), 3);
    }
  }
}

}  // namespace

BmpResult decode_bmp(std::string_view bytes, BmpLoader& loader, uint64_t max_pixel_bytes) {
  const Bytes in(bytes);
  if (in.at(0) != 'B' || in.at(1) != 'M') return BmpCode::kNotBitmap;

  const auto width = static_cast<int32_t>(in.u32(18));
  const auto height = static_cast<int32_t>(in.u32(22));
  const int bits = in.at(28);

  loader.pixels = std::vector<uint8_t>();  // releases the previous image
  loader.width = 0;
  loader.height = 0;
  const int64_t rows = height < 0 ? -int64_t{height} : int64_t{height};
  if (width <= 0 || rows == 0 || uint64_t(width) * uint64_t(rows) * 3 > max_pixel_bytes) return BmpCode::kUnknownFormat;

  Layout l;
  l.data_offset = in.u32(10);
  l.width = static_cast<uint64_t>(width);
  l.rows = static_cast<uint64_t>(rows);
  l.stride = (l.width * static_cast<uint64_t>(bits) + 31) / 32 * 4;
  l.top_down = height < 0;

  loader.width = width;
  loader.height = static_cast<int32_t>(rows);
  loader.pixels.assign(l.width * l.rows * 3, 0);
  switch (bits) {
    case 24: decode_24(in, l, loader.pixels); return {};
    case 8:
    case 4:
    case 1: decode_indexed(in, l, bits, loader.pixels); return {};
    default: return BmpCode::kUnknownFormat;
  }
}

BmpResult read_bmp(const std::string& file_name, BmpLoader& loader) {
  const Result<std::string, FileError> file = read_file_bytes(file_name);
  if (file) return decode_bmp(*file, loader);
  // A name that is not a regular file, or one too large to be a texture, is not opened as one.
  if (file.error().kind != FileErrorKind::kReadFailed) return BmpCode::kOpenFailed;
  // A read that failed part-way decodes what came before it, as a stream read stops short.
  const BmpResult decoded = decode_bmp(file.error().bytes_read, loader);
  if (decoded) return BmpCode::kStreamError;
  return decoded;
}

BmpCode bmp_code(const BmpResult& read) { return read ? BmpCode::kNone : read.error(); }

const char* bmp_error_message(BmpCode code) {
  switch (code) {
    case BmpCode::kNone: return "No errors detected";
    case BmpCode::kNotBitmap: return "This file is not a bitmap, specifically it doesn't start 'BM'";
    case BmpCode::kStreamError:
      return "ferror said we had an error. This error seems to not always mean anything, try ignoring it";
    case BmpCode::kIntSize: return "sizeof(int)!=4 quite a lot of rewriting probably needs to be done on the code";
    case BmpCode::kOpenFailed: return "Failed to open the file, suspect it doesn't exist";
    case BmpCode::kUnknownFormat: return "Unknown bmp format, ie not 24bit, 256,16 or 2 colour";
  }
  return "Not a valid error code";
}
