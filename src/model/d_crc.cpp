#include "model/d_crc.h"

#include <array>

namespace qb {

namespace {
// Only the low byte of each polynomial step is kept, and the bit test follows the shift:
// that is what stored files carry, so it is reproduced as it is.
std::array<std::uint8_t, 256> BuildTable() {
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

const std::array<std::uint8_t, 256>& Table() {
  static const std::array<std::uint8_t, 256> table = BuildTable();
  return table;
}
}  // namespace

std::uint8_t CrcTableEntry(std::uint8_t i) {
  return Table()[i];
}

std::uint16_t Crc16(std::uint16_t start, const void* data, std::size_t size) {
  const auto& t = Table();
  const auto* p = static_cast<const std::uint8_t*>(data);
  unsigned s = start;
  for (std::size_t i = 0; i < size; ++i) {
    s = ((s & 0xFF) << 8) ^ t[((s >> 8) ^ p[i]) & 0xFF];
  }
  return static_cast<std::uint16_t>(s);
}

}  // namespace qb
