/*
 * Tests the 16-bit table-driven CRC: single table entries, known results, and that chained calls
 * equal one call over the joined bytes. It also checks that Crc16 and Crc16Small match a
 * byte-at-a-time rule over random starts and lengths.
 */
#include "model/d_crc.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace qb {
namespace {

TEST(Crc, TableEntriesKeepOnlyTheLowByte) {
  EXPECT_EQ(CrcTableEntry(0), 0x00);
  EXPECT_EQ(CrcTableEntry(1), 0x42);
  EXPECT_EQ(CrcTableEntry(2), 0x84);
  EXPECT_EQ(CrcTableEntry(8), 0x52);
  EXPECT_EQ(CrcTableEntry(128), 0x00);
}

TEST(Crc, KnownValues) {
  EXPECT_EQ(Crc16(0, "abc"), 16242);
  EXPECT_EQ(Crc16(0, ""), 0);
  const std::array<std::uint8_t, 558> empty{};
  EXPECT_EQ(Crc16(0, empty.data(), empty.size()), 0);
}

TEST(Crc, ChainingEqualsOneRun) {
  // Each call starts from the previous result, so a, b and c in three calls equal abc at once.
  EXPECT_EQ(Crc16(Crc16(Crc16(0, "a"), "b"), "c"), Crc16(0, "abc"));
  EXPECT_NE(Crc16(0, "abc"), Crc16(0, "acb"));
}

// The checksum one byte at a time, as stored files define it.
std::uint16_t ByteByByte(std::uint16_t start, const std::vector<std::uint8_t>& bytes) {
  unsigned s = start;
  // The high byte of the state XOR the input byte picks the table entry, which is XORed into the
  // low byte shifted up. From start 0, byte 1 gives entry 1 = 0x42; a following byte 0 gives
  // 0x4200 ^ entry 0 = 0x4200.
  for (std::uint8_t b : bytes) s = ((s & 0xFF) << 8) ^ CrcTableEntry((s >> 8) ^ b);
  return static_cast<std::uint16_t>(s);
}

TEST(Crc, AgreesWithTheByteByByteRuleForAnyStartAndLength) {
  std::mt19937 rng(11);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::uint8_t> bytes(rng() % 41);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    const auto start = static_cast<std::uint16_t>(rng());
    ASSERT_EQ(Crc16(start, bytes.data(), bytes.size()), ByteByByte(start, bytes))
        << "length " << bytes.size() << ", start " << start;
  }
}

TEST(Crc, TheMovesFormAgreesWithTheGeneralOne) {
  std::mt19937 rng(12);
  for (int round = 0; round < 400; ++round) {
    std::vector<std::uint8_t> bytes(rng() % 41);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng() % 4);
    // The bytes are moves 0 to 3, with an occasional 200 to show that a byte which is not a move
    // gives the same result.
    if (round % 10 == 0 && !bytes.empty()) bytes[rng() % bytes.size()] = 200;  // not a move
    const auto start = static_cast<std::uint16_t>(rng());
    ASSERT_EQ(Crc16Small(start, bytes.data(), bytes.size()), ByteByByte(start, bytes))
        << "length " << bytes.size() << ", start " << start;
  }
}

}  // namespace
}  // namespace qb
