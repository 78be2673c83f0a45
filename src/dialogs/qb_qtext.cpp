/*
 * Converts the game's Windows-1252 byte strings to and from Qt strings, one byte per character.
 * Bytes 0x80..0x9F go through the kHigh table and all other bytes keep their value. The reverse
 * direction searches the table. PathToQt handles file paths separately.
 */
#include "dialogs/qb_qtext.h"

#include <QFile>
#include <array>

namespace qb {

namespace {

// Unicode of the bytes 0x80..0x9F; the rest of the set equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char16_t Unicode(unsigned char b) {
  // For example, byte 0xE9 becomes U+00E9 directly; only the 32 bytes from 0x80 to 0x9F use the
  // table.
  return b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b;
}

char Byte(char16_t u) {
  if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return static_cast<char>(u);
  // Code points 0x80..0x9F and all above 0xFF reach this search of the 32 entries; those the table
  // does not hold become '?'.
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == u) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

QString ToQt(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (char c : text) out.append(QChar(Unicode(static_cast<unsigned char>(c))));
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // A character outside the 16-bit plane is one "?", not two.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    out += c.isSurrogate() ? '?' : Byte(c.unicode());
  }
  return out;
}

QString PathToQt(const std::string& path) {
  // QFile::decodeName applies the local file-system encoding, not the game's character set.
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace qb
