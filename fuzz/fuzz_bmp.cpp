// libFuzzer target for the BMP decoder: any bytes decode without reading outside them, and a
// decoded image's buffer holds exactly width x height pixels.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "assets/bmp_loader.h"
#include "core/byte_order.h"

namespace {

// Pixel bytes the header asks for; accepted sizes up to the 64 MiB limit only cost the fuzzer
// time (the buffer is cleared to black), so the big ones are skipped and the refused ones kept.
uint64_t claimed_pixel_bytes(const uint8_t* data, std::size_t size) {
  if (size < 26) return 0;
  const auto i32 = [data](std::size_t at) { return static_cast<int32_t>(read_le32(data + at)); };
  const int64_t width = i32(18), height = i32(22);
  return static_cast<uint64_t>(width < 0 ? -width : width) * static_cast<uint64_t>(height < 0 ? -height : height) * 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const uint64_t claimed = claimed_pixel_bytes(data, size);
  if (claimed > (uint64_t{1} << 20) && claimed <= kMaxBmpPixelBytes) return -1;  // not added to the corpus
  BmpLoader loader;
  const char code = decode_bmp(std::string_view(reinterpret_cast<const char*>(data), size), loader);
  const bool sized = loader.width > 0 && loader.height > 0 &&
                     loader.pixels.size() == std::size_t(loader.width) * std::size_t(loader.height) * 3;
  if (code == 0 && !sized) __builtin_trap();
  if (code == 'u' && !loader.pixels.empty() && !sized) __builtin_trap();
  if (loader.pixels.size() > kMaxBmpPixelBytes) __builtin_trap();
  if (code != 0 && code != 'b' && code != 'u') __builtin_trap();
  return 0;
}
