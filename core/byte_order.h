// Little-endian 32-bit fields, as the topology file and the BMP header store them, read from and
// appended to bytes in memory whatever the machine's own order. Header-only; no dependencies.
#pragma once

#include <cstdint>
#include <vector>

// The four bytes at `in`, lowest first.
inline uint32_t read_le32(const uint8_t* in) {
  return uint32_t{in[0]} | uint32_t{in[1]} << 8 | uint32_t{in[2]} << 16 | uint32_t{in[3]} << 24;
}

inline void append_le32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}
