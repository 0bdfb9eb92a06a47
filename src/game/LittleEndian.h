#pragma once
// Signed 32-bit little-endian integers in the save and settings files,
// whatever the machine's own byte order.

#include <cstdint>

class LittleEndian {
 public:
  static int ReadInt(const unsigned char* bytes) {
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<int>(static_cast<std::int32_t>(value));
  }
  static void WriteInt(unsigned char* bytes, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; i++) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  }
};
