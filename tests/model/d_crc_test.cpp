#include "model/d_crc.h"

#include <gtest/gtest.h>

#include <array>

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
  EXPECT_EQ(Crc16(Crc16(Crc16(0, "a"), "b"), "c"), Crc16(0, "abc"));
  EXPECT_NE(Crc16(0, "abc"), Crc16(0, "acb"));
}

}  // namespace
}  // namespace qb
