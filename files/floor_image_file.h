// Floor plan images from PNG and JPEG files: the file read whole, then its bytes decoded with
// stb_image (Debian's libstb-dev) into the shared pixels the network keeps. Sizes are checked
// from the header before any pixel is decoded, and no allocation of the decoder may outgrow what
// the header's size needs. No graphics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/floor_images.h"
#include "core/result.h"

inline constexpr int32_t kMaxImageSide = 8192;
inline constexpr uint64_t kMaxImagePixels = uint64_t{64} << 20;

// The fuzzer decodes under smaller limits, so a large image's path costs what a small one costs.
struct ImageLimits {
  int32_t max_side = kMaxImageSide;
  uint64_t max_pixels = kMaxImagePixels;
};

struct ImageReadError {
  bool missing = false;  // the name could not be opened
  // What is wrong, for a message that names the file: "not a PNG or JPEG file", "damaged PNG file
  // (bad zlib header)", "9000 x 100 pixels, more than 8192 a side", "it is a directory, not a
  // regular file".
  std::string reason;
};

using ImageResult = Result<std::shared_ptr<const ImagePixels>, ImageReadError>;

// The bytes of a PNG or JPEG file (any other kind is refused by its first bytes), decoded to
// RGBA, first row first; at most limits.max_side pixels a side and limits.max_pixels in all.
ImageResult decode_floor_image(std::string_view bytes, const ImageLimits& limits = {});

// A regular file of at most kMaxFileBytes, read whole, then decoded.
ImageResult read_floor_image(const std::string& file_name);

// "Could not read image office.png: not a PNG or JPEG file".
std::string image_not_read_text(const std::string& file_name, const ImageReadError& error);
