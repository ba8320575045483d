// libFuzzer target for the floor image reader: any bytes decode without reading outside them or
// allocating past what the header's size needs; a decoded image holds exactly width x height RGBA
// pixels within the limits, and decodes the same under the program's own limits; a refusal says
// why. Small limits keep a large image's path as cheap as a small one's.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/floor_image_file.h"

namespace {

constexpr ImageLimits kFuzzLimits{256, 256 * 64};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ImageResult read = decode_floor_image(bytes, kFuzzLimits);
  if (!read) {
    if (read.error().reason.empty() || read.error().missing) __builtin_trap();
    return 0;
  }
  const ImagePixels& image = **read;
  if (image.width <= 0 || image.height <= 0 || image.width > kFuzzLimits.max_side || image.height > kFuzzLimits.max_side)
    __builtin_trap();
  if (static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) > kFuzzLimits.max_pixels) __builtin_trap();
  if (image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
    __builtin_trap();
  const ImageResult again = decode_floor_image(bytes);
  if (!again || (*again)->width != image.width || (*again)->height != image.height || (*again)->rgba != image.rgba)
    __builtin_trap();
  return 0;
}
