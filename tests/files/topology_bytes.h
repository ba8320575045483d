// Builds topology file bytes by hand, field by field, so tests state a file's exact content.
// Header-only; little-endian like the file.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

class TopologyBytes {
 public:
  TopologyBytes& i32(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    return *this;
  }
  TopologyBytes& f32(float value) {
    int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return i32(bits);
  }
  TopologyBytes& byte(uint8_t value) {
    bytes_.push_back(value);
    return *this;
  }
  TopologyBytes& ap(int32_t ssid, int32_t x, int32_t y, int32_t floor, float power, char protocol) {
    return i32(ssid).i32(x).i32(y).i32(floor).f32(power).byte(static_cast<uint8_t>(protocol));
  }
  TopologyBytes& card(int32_t number, int32_t x, int32_t y, int32_t floor, char protocol) {
    return i32(number).i32(x).i32(y).i32(floor).byte(static_cast<uint8_t>(protocol));
  }
  std::vector<uint8_t> bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The 46-byte file of one access point (0, 3, 4, 1, power 10, g) and one card (5, 5, 1, g).
inline const std::vector<uint8_t> kExampleFile = {
    0x01, 0x00, 0x00, 0x00,                                                  // N
    0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00,  // ssid x y
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x41, 0x67,                    // floor power g
    0x01, 0x00, 0x00, 0x00,                                                  // M
    0x00, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00,  // number x y
    0x01, 0x00, 0x00, 0x00, 0x67};                                           // floor g
