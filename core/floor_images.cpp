// The checks of a floor image and of a network's list of them, and the words the console uses.
// Depends on core/building.h for the floors and core/text_format.h.
#include "core/floor_images.h"

#include <array>
#include <cmath>

#include "core/building.h"
#include "core/text_format.h"

namespace {

// Six significant digits at most, as people write an opacity: 0.6, not 0.600000.
std::string number_text(float value) { return format_text("%g", static_cast<double>(value)); }

}  // namespace

Status check_floor_image(const FloorImage& image, const std::string& subject) {
  if (image.floor < kLowestFloor || image.floor > kHighestFloor) {
    return Error{subject + "floor is " + std::to_string(image.floor) + "; it must be " + std::to_string(kLowestFloor) +
                 " to " + std::to_string(kHighestFloor)};
  }
  // NaN fails both comparisons, so it is refused with the rest.
  if (!(image.opacity >= kLowestImageOpacity && image.opacity <= kHighestImageOpacity)) {
    return Error{subject + "opacity is " + number_text(image.opacity) + "; it must be " +
                 number_text(kLowestImageOpacity) + " to " + number_text(kHighestImageOpacity)};
  }
  return {};
}

Status check_floor_images(const std::vector<FloorImage>& images, const std::string& list) {
  std::array<int, kHighestFloor + 1> holder{};
  holder.fill(-1);
  for (size_t i = 0; i < images.size(); ++i) {
    const std::string name = list + "[" + std::to_string(i) + "]";
    if (Status checked = check_floor_image(images[i], name + "."); !checked) return checked;
    int& first = holder[static_cast<size_t>(images[i].floor)];
    if (first != -1) {
      return Error{name + ".floor is " + std::to_string(images[i].floor) + ", which " + list + "[" +
                   std::to_string(first) + "] has already; a floor has one image"};
    }
    first = static_cast<int>(i);
  }
  return {};
}

std::string shown_file_name(const std::string& file) {
  std::string shown;
  for (const char c : file) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      shown += format_text("\\x%02x", byte);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string describe_floor_image(const FloorImage& image) {
  std::string text = shown_file_name(image.file);
  if (image.pixels) text += ", " + std::to_string(image.pixels->width) + " x " + std::to_string(image.pixels->height) + " pixels";
  return text + ", opacity " + number_text(image.opacity);
}
