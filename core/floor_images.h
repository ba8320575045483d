// Floor plan images: a drawing under a floor's grid, stretched over its 16 x 16 cells, its first
// row along row 16. They belong to the building, as the walls do; the decoded pixels are shared, so
// the view, the map image and an undone step hold one copy. No graphics; the standard library only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"

inline constexpr float kLowestImageOpacity = 0.1f;
inline constexpr float kHighestImageOpacity = 1.0f;
inline constexpr float kDefaultImageOpacity = 0.6f;

// Decoded pixels: red, green, blue, alpha (not premultiplied) of each pixel, the first row first.
struct ImagePixels {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
};

struct FloorImage {
  int32_t floor = 0;
  // As the user gave it, or as a plan named it, joined to the plan's folder: the name it is read by.
  std::string file;
  float opacity = kDefaultImageOpacity;
  // None while its file could not be read (a plan opened without it): the name is kept for the
  // next save, and nothing is drawn.
  std::shared_ptr<const ImagePixels> pixels;
  bool operator==(const FloorImage&) const = default;  // the same pixels, not equal ones
};

// What an image must be: on a floor 0 to 5 and of an opacity of 0.1 to 1. The message says what is
// wrong of `subject`: "The image's floor is 6; it must be 0 to 5", "floor_images[1].opacity is 2;
// it must be 0.1 to 1".
Status check_floor_image(const FloorImage& image, const std::string& subject = "The image's ");
// A whole list as a network holds it: each image checked, in ascending floor, one a floor.
Status check_floor_images(const std::vector<FloorImage>& images, const std::string& list = "floor_images");

// "office-1.png, 4000 x 3000 pixels, opacity 0.6", as the console names an image.
std::string describe_floor_image(const FloorImage& image);
// A file name as messages show it: control bytes as \xHH, so a name a plan holds cannot drive the
// terminal.
std::string shown_file_name(const std::string& file);
