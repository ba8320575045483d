// Drawing primitives for the textures and the BMP encoding. Standard library only.
#include "tools/models/bmp_writer.h"

#include <cmath>

namespace {

// Appends the low byte first whatever the host's byte order, as BMP header fields need: 24 becomes
// the bytes 18 00 in hex.
void put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}

void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

// Pixels are kept row by row from the top, so (x, y) sits at y * width + x. The product is formed
// in int, so it has to fit one.
Image::Image(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), fill) {}

void Image::set(int x, int y, Colour c) {
  // Pixels off the canvas are dropped, so shapes may overrun its edges. get() makes no such check
  // and needs coordinates inside the image.
  if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
}

Colour Image::get(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }

void Image::fill_rect(int x0, int y0, int x1, int y1, Colour c) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) set(x, y, c);
  }
}

void Image::fill_circle(double cx, double cy, double radius, Colour c) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Distances run from the pixel's centre: with cx 32, pixel 29 is centred on 29.5, giving dx
      // = -2.5.
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= radius * radius) set(x, y, c);
    }
  }
}

void Image::fill_arc(double cx, double cy, double inner, double outer, double from, double to, Colour c) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const double dx = x + 0.5 - cx, dy = cy - (y + 0.5);
      const double r = std::sqrt(dx * dx + dy * dy);
      // atan2 gives -180 to 180 degrees, so an arc across the -x axis needs two calls.
      const double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
      if (r >= inner && r <= outer && angle >= from && angle <= to) set(x, y, c);
    }
  }
}

std::string Image::bmp_bytes() const {
  // Rounds the row up to a multiple of 4: a width of 5 gives 15 bytes of colour and a stride of
  // 16.
  const uint32_t stride = (static_cast<uint32_t>(width_) * 3 + 3) / 4 * 4;
  const uint32_t data = stride * static_cast<uint32_t>(height_);
  std::string s;
  s += "BM";
  put32(s, 54 + data);
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, static_cast<uint32_t>(width_));
  // A positive height announces rows stored bottom first, which is why the loop below counts y
  // down.
  put32(s, static_cast<uint32_t>(height_));
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, data);
  put32(s, 2835);  // 72 dpi
  put32(s, 2835);
  put32(s, 0);
  put32(s, 0);
  for (int y = height_ - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < width_; ++x) {
      const Colour c = get(x, y);
      row += static_cast<char>(c.b);
      row += static_cast<char>(c.g);
      row += static_cast<char>(c.r);
    }
    row.resize(stride, '\0');
    s += row;
  }
  return s;
}
