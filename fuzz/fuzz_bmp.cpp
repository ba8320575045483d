// libFuzzer target for the BMP reader: any bytes decode without reading outside them, a decoded
// image holds exactly width x height pixels, and a small one holds the pixels a plain reference
// decoder below finds. Large images run under a lower pixel limit, so their path costs what a
// small image costs; the bytes also go through read_bmp from a file, which must agree.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "assets/bmp_loader.h"
#include "core/byte_order.h"
#include "fuzz/memory_file.h"

namespace {

// Every image above this many pixel bytes is refused here, as one above kMaxBmpPixelBytes is in
// the program: the same checks and loops, a thousandth of the memory.
constexpr uint64_t kFuzzPixelLimit = uint64_t{64} * 1024;
// Images up to this many pixels are compared with the reference, pixel by pixel.
constexpr uint64_t kReferencePixels = 4096;

// The file as the format describes it, one pixel at a time: a byte beyond the end reads as 0, a
// pixel whose index byte lies beyond the end stays black.
struct Reference {
  const uint8_t* data;
  std::size_t size;

  bool has(uint64_t at) const { return at < size; }
  uint8_t byte(uint64_t at) const { return has(at) ? data[at] : 0; }
  uint32_t u32(uint64_t at) const {
    return uint32_t{byte(at)} | uint32_t{byte(at + 1)} << 8 | uint32_t{byte(at + 2)} << 16 | uint32_t{byte(at + 3)} << 24;
  }

  // Red, green, blue of column c of stored row r.
  void pixel(uint64_t r, uint64_t c, uint64_t width, int bits, uint8_t* out) const {
    const uint64_t stride = (width * static_cast<uint64_t>(bits) + 31) / 32 * 4;
    const uint64_t row = u32(10) + r * stride;
    if (bits == 24) {
      out[0] = byte(row + 3 * c + 2);
      out[1] = byte(row + 3 * c + 1);
      out[2] = byte(row + 3 * c);
      return;
    }
    const uint64_t at = row + c * static_cast<uint64_t>(bits) / 8;
    if (!has(at)) {
      out[0] = out[1] = out[2] = 0;
      return;
    }
    const uint64_t bit = c * static_cast<uint64_t>(bits) % 8;  // from the byte's top
    const unsigned index = (byte(at) >> (8 - bits - bit)) & ((1u << bits) - 1);
    const uint64_t entry = 54 + 4 * uint64_t{index};
    out[0] = byte(entry + 2);
    out[1] = byte(entry + 1);
    out[2] = byte(entry);
  }

  // The picture's rows bottom first, as the loader keeps them.
  std::vector<uint8_t> image(uint64_t width, uint64_t rows, bool top_down, int bits) const {
    std::vector<uint8_t> out(width * rows * 3);
    for (uint64_t r = 0; r < rows; ++r) {
      const uint64_t picture_row = top_down ? rows - 1 - r : r;
      for (uint64_t c = 0; c < width; ++c) pixel(r, c, width, bits, &out[(picture_row * width + c) * 3]);
    }
    return out;
  }
};

void check_small_image(const uint8_t* data, std::size_t size, const BmpLoader& loader) {
  const Reference reference{data, size};
  const auto height = static_cast<int32_t>(reference.u32(22));
  const int bits = reference.byte(28);
  if (uint64_t(loader.width) * uint64_t(loader.height) > kReferencePixels) return;
  if (reference.image(uint64_t(loader.width), uint64_t(loader.height), height < 0, bits) != loader.pixels)
    __builtin_trap();
}

// Pixel bytes the header asks for.
uint64_t claimed_pixel_bytes(const uint8_t* data, std::size_t size) {
  const Reference header{data, size};
  const int64_t width = static_cast<int32_t>(header.u32(18));
  const int64_t height = static_cast<int32_t>(header.u32(22));
  return static_cast<uint64_t>(width < 0 ? -width : width) * static_cast<uint64_t>(height < 0 ? -height : height) * 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  BmpLoader loader;
  const BmpCode code = bmp_code(decode_bmp(bytes, loader, kFuzzPixelLimit));
  const bool sized = loader.width > 0 && loader.height > 0 &&
                     loader.pixels.size() == std::size_t(loader.width) * std::size_t(loader.height) * 3;
  if (code != BmpCode::kNone && code != BmpCode::kNotBitmap && code != BmpCode::kUnknownFormat) __builtin_trap();
  if (code == BmpCode::kNone && !sized) __builtin_trap();
  if (code == BmpCode::kUnknownFormat && !loader.pixels.empty() && !sized) __builtin_trap();
  if (loader.pixels.size() > kFuzzPixelLimit) __builtin_trap();
  const uint64_t claimed = claimed_pixel_bytes(data, size);
  if (code != BmpCode::kNotBitmap && claimed > kFuzzPixelLimit && !loader.pixels.empty()) __builtin_trap();
  if (code == BmpCode::kNone) check_small_image(data, size, loader);

  // The file reader, where the program's own limit costs no more than the fuzzer's.
  if (claimed <= kFuzzPixelLimit || claimed > kMaxBmpPixelBytes) {
    static MemoryFile file;
    file.fill(data, size);
    BmpLoader from_file;
    BmpLoader from_bytes;
    const BmpCode file_code = bmp_code(read_bmp(file.path(), from_file));
    if (file_code != bmp_code(decode_bmp(bytes, from_bytes))) __builtin_trap();
    if (from_file.width != from_bytes.width || from_file.height != from_bytes.height ||
        from_file.pixels != from_bytes.pixels)
      __builtin_trap();
  }
  return 0;
}
