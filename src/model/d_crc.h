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

// The same over bytes that are nearly always below 4, as moves are: two bytes of each half at
// a time. Any other byte is taken as Crc16 would take it.
std::uint16_t Crc16Small(std::uint16_t start, const std::uint8_t* data, std::size_t size);

inline std::uint16_t Crc16(std::uint16_t start, std::string_view bytes) {
  return Crc16(start, bytes.data(), bytes.size());
}

}  // namespace qb
