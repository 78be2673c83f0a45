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

// Two steps of one half over bytes a and b below 4: kPairs[x * 16 + a * 4 + b].
constexpr std::array<std::uint8_t, 256 * 16> BuildPairs() {
  std::array<std::uint8_t, 256 * 16> t{};
  for (unsigned x = 0; x < 256; ++x) {
    for (unsigned a = 0; a < 4; ++a) {
      for (unsigned b = 0; b < 4; ++b) t[x * 16 + a * 4 + b] = kTable[kTable[x ^ a] ^ b];
    }
  }
  return t;
}
constexpr std::array<std::uint8_t, 256 * 16> kPairs = BuildPairs();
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

std::uint16_t Crc16Small(std::uint16_t start, const std::uint8_t* data, std::size_t size) {
  // Bytes 0 and 2 of every four drive the high half, bytes 1 and 3 the low one.
  unsigned hi = start >> 8, lo = start & 0xFFu;
  std::size_t i = 0;
  for (; i + 4 <= size; i += 4) {
    if ((data[i] | data[i + 1] | data[i + 2] | data[i + 3]) > 3) break;  // the rest byte by byte
    hi = kPairs[hi * 16 + data[i] * 4u + data[i + 2]];
    lo = kPairs[lo * 16 + data[i + 1] * 4u + data[i + 3]];
  }
  return Crc16(static_cast<std::uint16_t>((hi << 8) | lo), data + i, size - i);
}

}  // namespace qb
