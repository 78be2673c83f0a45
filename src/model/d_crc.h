#pragma once
// The 16-bit checksum that every stored level, game header and solution line carries.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qb {

// One entry of the byte table the checksum is driven by.
std::uint8_t CrcTableEntry(std::uint8_t i);

// Continues the checksum from `start` over `size` bytes.
std::uint16_t Crc16(std::uint16_t start, const void* data, std::size_t size);

inline std::uint16_t Crc16(std::uint16_t start, std::string_view bytes) {
  return Crc16(start, bytes.data(), bytes.size());
}

}  // namespace qb
