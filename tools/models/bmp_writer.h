// A small RGB canvas for drawing the model textures, and its 24-bit BMP bytes.
// Standard library only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Colour {
  uint8_t r = 0, g = 0, b = 0;
};

class Image {
 public:
  Image(int width, int height, Colour fill);
  int width() const { return width_; }
  int height() const { return height_; }
  // (x, y) counts from the top-left corner, as one looks at the picture.
  void set(int x, int y, Colour c);
  Colour get(int x, int y) const;
  void fill_rect(int x0, int y0, int x1, int y1, Colour c);  // x1, y1 excluded
  void fill_circle(double cx, double cy, double radius, Colour c);
  // The ring between two radii, only where its angle (degrees, 0 along +x, 90 upwards) lies
  // between from and to.
  void fill_arc(double cx, double cy, double inner, double outer, double from, double to, Colour c);

  // 24-bit BMP: 54-byte header, rows bottom first, blue-green-red, padded to 4 bytes.
  std::string bmp_bytes() const;

 private:
  int width_, height_;
  std::vector<Colour> pixels_;
};
