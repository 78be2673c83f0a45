#include "model/d_crc.h"

#include <array>

namespace qb {

namespace {
// Only the low byte of each polynomial step is kept, and the bit test follows the shift:
// that is what stored files carry, so it is reproduced as it is.
constexpr std::array<std::uint8_t, 256> BuildTable() {
  std::array<std::uint8_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    std::uint16_t v = static_cast<std::uint16_t>(i * 256);
    for (int k = 0; k < 8; ++k) {
      v = static_cast<std::uint16_t>(v << 1);
      if (v & 0x8000) v ^= 0x1021;
    }
    t[i] = static_cast<std::uint8_t>(v & 0xFF);
  }
  return t;
}

constexpr std::array<std::uint8_t, 256> kTable = BuildTable();
}  // namespace

std::uint8_t CrcTableEntry(std::uint8_t i) {
  return kTable[i];
}

std::uint16_t Crc16(std::uint16_t start, const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  // A byte moves the low half up and feeds the high half through the table: the bytes at even
  // and at odd places drive two chains that never mix, so both run side by side.
  unsigned hi = start >> 8, lo = start & 0xFFu;
  std::size_t i = 0;
  for (; i + 1 < size; i += 2) {
    hi = kTable[hi ^ p[i]];
    lo = kTable[lo ^ p[i + 1]];
  }
  if (i < size) {
    const unsigned fed = kTable[hi ^ p[i]];
    hi = lo;
    lo = fed;
  }
  return static_cast<std::uint16_t>((hi << 8) | lo);
}

}  // namespace qb
