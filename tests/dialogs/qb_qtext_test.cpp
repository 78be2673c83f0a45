/*
 * Checks ToQt and FromQt, which convert between single-byte Windows-1252 strings and QString,
 * including what happens to characters that have no byte.
 */
#include "dialogs/qb_qtext.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Each of the 256 byte values becomes exactly one character and comes back as the same byte.
TEST(QtText, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString q = ToQt(all);
  ASSERT_EQ(q.size(), 256);
  EXPECT_EQ(FromQt(q), all);
}

// Bytes 0x80 to 0x9F become Windows-1252 characters such as the euro sign, while A0 to FF keep
// their own code points. Every case must also convert back to its single byte.
TEST(QtText, Windows1252CharactersBecomeTheirUnicode) {
  struct Case {
    const char* bytes;
    char16_t unicode;
  };
  const Case cases[] = {
      {"\x80", 0x20AC}, {"\x8A", 0x0160}, {"\x92", 0x2019}, {"\x9F", 0x0178},
      {"\xA0", 0x00A0}, {"\xE9", 0x00E9}, {"\xFF", 0x00FF}, {"A", u'A'},
  };
  for (const auto& c : cases) {
    const QString q = ToQt(c.bytes);
    ASSERT_EQ(q.size(), 1) << c.bytes;
    EXPECT_EQ(q[0].unicode(), c.unicode) << c.bytes;
    EXPECT_EQ(FromQt(q), c.bytes);
  }
}

// A character without a byte becomes '?'. A character outside 16 bits, made of two UTF-16 units,
// gives a single '?', and é and € still map back to their bytes.
TEST(QtText, CharactersOutsideTheSetBecomeQuestionMarks) {
  EXPECT_EQ(FromQt(QString::fromUtf8("a\xE2\x86\x92z")), "a?z");    // an arrow
  EXPECT_EQ(FromQt(QString::fromUtf8("\xF0\x9F\x98\x80!")), "?!");  // outside 16 bits
  EXPECT_EQ(FromQt(QString::fromUtf8("Ren\xC3\xA9 \xE2\x82\xAC")), "Ren\xE9 \x80");
}

}  // namespace
}  // namespace qb
