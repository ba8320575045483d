// The floor image reader: the kind told by the first bytes, the size by stb_image's header scan,
// then the decode, its allocations held to what that size needs (a zlib stream can unpack to far
// more than a file's pixels). stb_image is compiled here, static, PNG and JPEG only, from memory.
#include "files/floor_image_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>  // explicit_bzero
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/file_bytes.h"

namespace {

// The decoder's allocations on this thread may not exceed this while a decode runs; 0 outside.
thread_local std::size_t g_allocation_limit = 0;
thread_local bool g_allocation_refused = false;

// Zeroed: a damaged file that leaves pixels unwritten must not show what the memory held before.
void* limited_malloc(std::size_t size) {
  if (size > g_allocation_limit) {
    g_allocation_refused = true;
    return nullptr;
  }
  return std::calloc(1, size);
}

void* limited_realloc(void* block, std::size_t size) {
  if (size > g_allocation_limit) {
    g_allocation_refused = true;
    return nullptr;
  }
  return std::realloc(block, size);
}

}  // namespace

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MALLOC(size) limited_malloc(size)
#define STBI_REALLOC(block, size) limited_realloc(block, size)
#define STBI_FREE(block) std::free(block)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>  // the decoder, from libstb-dev
#pragma GCC diagnostic pop

namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegStart = "\xff\xd8\xff";
// Room for the decoder's own tables and a file's rows of filter bytes, beyond the pixels.
constexpr std::size_t kDecoderSlack = std::size_t{1} << 20;

// stb_image 2.27 keeps a PNG's palette in an array on its stack and fills only the entries the
// file gives: the pixels of a damaged file that index past them would show whatever the stack held
// before. So the stack the decoder is about to use is zeroed first; those pixels come out 0.
constexpr std::size_t kDecoderStack = std::size_t{256} << 10;

[[gnu::noinline]] void zero_the_stack_below() {
  unsigned char below[kDecoderStack];
  explicit_bzero(below, sizeof below);
  asm volatile("" : : "r"(below) : "memory");  // the array stays, though nothing reads it
}
// A 16-bit RGBA PNG's unpacked rows hold 8 bytes a pixel, the most any decode needs at once.
constexpr std::size_t kMostBytesPerPixel = 8;

// While it lives, the decoder may allocate at most `limit` bytes at a time.
class AllocationLimit {
 public:
  explicit AllocationLimit(std::size_t limit) {
    g_allocation_limit = limit;
    g_allocation_refused = false;
  }
  ~AllocationLimit() { g_allocation_limit = 0; }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

ImageReadError fault(std::string reason) { return {false, std::move(reason)}; }

std::string damaged(const char* kind) {
  const char* why = g_allocation_refused ? "its data unpack to more than its pixels need" : stbi_failure_reason();
  return std::string("damaged ") + kind + " file (" + (why != nullptr ? why : "unknown fault") + ")";
}

// The header scan that fails gives no reason of its own (it tries every format in turn); the
// decode stops at the same fault and names it.
std::string damaged_header(const char* kind, const stbi_uc* data, int length) {
  const AllocationLimit header(kDecoderSlack);
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_image_free(stbi_load_from_memory(data, length, &width, &height, &channels, STBI_rgb_alpha));
  return damaged(kind);
}

// stb_image 2.27 (Debian's) writes past its tables for a Huffman table of more than 256 codes, so
// every table the decoder would meet is looked at first. Segments are walked as it walks them:
// after each one the next marker, bytes that are no marker skipped; after a scan's header its
// coded data, to the first marker that is no restart and no stuffed zero.
bool jpeg_huffman_tables_fit(std::string_view bytes) {
  // Past the end the decoder reads zeros, so a table cut short still counts what it declares.
  const auto byte = [&](std::size_t at) { return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : uint8_t{0}; };
  std::size_t at = 2;  // after the start of image
  while (at + 1 < bytes.size()) {
    if (byte(at) != 0xff) {
      ++at;
      continue;
    }
    const uint8_t marker = byte(at + 1);
    at += 2;
    if (marker == 0xff) {  // a fill byte before the marker
      --at;
      continue;
    }
    if (marker == 0xd9) return true;                                      // end of image
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) continue;  // no length
    const std::size_t length = std::size_t{byte(at)} << 8 | byte(at + 1);
    const std::size_t end = std::min(bytes.size(), at + std::max<std::size_t>(length, 2));
    if (marker == 0xc4) {
      // Each table: its class and number, 16 counts, then as many values as the counts add up to.
      int64_t left = static_cast<int64_t>(length) - 2;
      std::size_t table = at + 2;
      while (left > 0 && table < bytes.size()) {
        std::size_t codes = 0;
        for (std::size_t i = 1; i <= 16; ++i) codes += byte(table + i);
        if (codes > 256) return false;
        left -= static_cast<int64_t>(17 + codes);
        table += 17 + codes;
      }
    }
    at = end;
    if (marker == 0xda) {  // the scan's coded data
      while (at + 1 < bytes.size()) {
        if (byte(at) == 0xff) {
          const uint8_t next = byte(at + 1);
          if (next != 0x00 && !(next >= 0xd0 && next <= 0xd7) && next != 0xff) break;
        }
        ++at;
      }
    }
  }
  return true;
}

}  // namespace

ImageResult decode_floor_image(std::string_view bytes, const ImageLimits& limits) {
  const bool png = bytes.starts_with(kPngSignature);
  if (!png && !bytes.starts_with(kJpegStart)) return fault("not a PNG or JPEG file");
  const char* kind = png ? "PNG" : "JPEG";
  // stb_image takes an int length; a file of kMaxFileBytes fits.
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return fault(std::string(kind) + " file too large");
  if (!png && !jpeg_huffman_tables_fit(bytes)) return fault("damaged JPEG file (a Huffman table of more than 256 codes)");
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int length = static_cast<int>(bytes.size());

  int width = 0;
  int height = 0;
  int channels = 0;
  {
    const AllocationLimit scan(kDecoderSlack);
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0 || width <= 0 || height <= 0)
      return fault(damaged_header(kind, data, length));
  }
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width > limits.max_side || height > limits.max_side)
    return fault(size + ", more than " + std::to_string(limits.max_side) + " a side");
  const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (pixels > limits.max_pixels) return fault(size + ", more than " + std::to_string(limits.max_pixels) + " in all");

  int decoded_width = 0;
  int decoded_height = 0;
  stbi_uc* decoded = nullptr;
  {
    const AllocationLimit decode(static_cast<std::size_t>(pixels) * kMostBytesPerPixel +
                                 static_cast<std::size_t>(height) + kDecoderSlack);
    zero_the_stack_below();
    decoded = stbi_load_from_memory(data, length, &decoded_width, &decoded_height, &channels, STBI_rgb_alpha);
    if (decoded == nullptr) return fault(damaged(kind));
  }
  // The same header read twice gives the same size; a decode that disagreed would be read short.
  if (decoded_width != width || decoded_height != height) {
    stbi_image_free(decoded);
    return fault(std::string("damaged ") + kind + " file (its size changed while it was read)");
  }
  auto image = std::make_shared<ImagePixels>();
  image->width = width;
  image->height = height;
  image->rgba.assign(decoded, decoded + pixels * 4);
  stbi_image_free(decoded);
  return std::shared_ptr<const ImagePixels>(std::move(image));
}

ImageResult read_floor_image(const std::string& file_name) {
  const Result<std::string, FileError> bytes = read_file_bytes(file_name);
  if (!bytes) {
    // Missing only when nothing of that name is there: a name that cannot be looked at (a folder
    // without the right to it) is no missing file.
    std::error_code error;
    const bool missing = bytes.error().kind == FileErrorKind::kNoFile && !std::filesystem::exists(file_name, error) && !error;
    return ImageReadError{missing, bytes.error().message};
  }
  return decode_floor_image(*bytes);
}

std::string image_not_read_text(const std::string& file_name, const ImageReadError& error) {
  return "Could not read image " + shown_file_name(file_name) + ": " + error.reason;
}
