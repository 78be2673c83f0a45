/*
 * Reads in-memory text line by line, over either a borrowed view or a string it owns that was read
 * from a whole file or a file's head. FPos is the next unread byte, and the end of the line last
 * searched is cached, so ReadLineView and SkipLine share one search per line. A line ends at CR,
 * LF or CR LF. Copies and moves set the owned string and flag before TakeFrom runs.
 */
#include "model/d_text.h"

#include <algorithm>
#include <cstring>

#include "model/qb_error.h"

namespace qb {

TTextReader TTextReader::Over(std::string_view text) {
  TTextReader in;
  in.FText = text;
  in.FBorrowed = true;
  return in;
}

TTextReader::TTextReader(const TTextReader& other)
    : FOwned(other.FOwned), FBorrowed(other.FBorrowed) {
  TakeFrom(other);
}

TTextReader::TTextReader(TTextReader&& other) noexcept
    : FOwned(std::move(other.FOwned)), FBorrowed(other.FBorrowed) {
  TakeFrom(other);
  // The moved-from reader is left over empty text at position 0.
  other.FText = {};
  other.FPos = 0;
}

TTextReader& TTextReader::operator=(const TTextReader& other) {
  if (this == &other) return *this;
  FOwned = other.FOwned;
  FBorrowed = other.FBorrowed;
  TakeFrom(other);
  return *this;
}

TTextReader& TTextReader::operator=(TTextReader&& other) noexcept {
  if (this == &other) return *this;
  FOwned = std::move(other.FOwned);
  FBorrowed = other.FBorrowed;
  TakeFrom(other);
  other.FText = {};
  other.FPos = 0;
  return *this;
}

TTextReader TTextReader::FromFile(const std::string& path, std::size_t limit) {
  return TTextReader(ReadWholeFile(path, limit));
}

TTextReader TTextReader::FromFileHead(const std::string& path, int lines, std::size_t limit) {
  return TTextReader(ReadFileHead(path, lines, limit));
}

bool TTextReader::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = ReadLineView(view);
  line.assign(view);
  return read;
}

bool TTextReader::ReadLineView(std::string_view& line) {
  line = {};
  if (Eof()) return false;
  const std::size_t end = LineEnd(FPos);
  line = FText.substr(FPos, end - FPos);
  FPos = end;
  SkipLine();
  return true;
}

std::string TTextReader::ReadLine() {
  std::string line;
  ReadLine(line);
  return line;
}

std::size_t TTextReader::LineEnd(std::size_t from) const {
  // A hit needs `from` inside the line last searched: after a search from 0 finds the end at 12, a
  // call from 5 returns 12 at once.
  if (FLineKnown && from >= FLineFrom && from <= FLineEnd) return FLineEnd;
  FLineKnown = true;
  FLineFrom = from;
  FLineEnd = Search(from);
  return FLineEnd;
}

std::size_t TTextReader::Search(std::size_t from) const {
  const char* data = FText.data();
  const std::size_t size = FText.size();
  // Windows of a few hundred bytes, so a file whose lines end in CR alone is not searched to its
  // end for a line feed at every line.
  while (from < size) {
    // A CR is looked for only before the window's first LF. For "ab\r\ncd" from 0, the LF is at 3
    // and the CR at 2, so the line ends at 2.
    const std::size_t span = std::min<std::size_t>(size - from, 256);
    const auto* lf = static_cast<const char*>(std::memchr(data + from, '\n', span));
    const std::size_t upto = lf != nullptr ? static_cast<std::size_t>(lf - data) : from + span;
    const auto* cr = static_cast<const char*>(std::memchr(data + from, '\r', upto - from));
    if (cr != nullptr) return static_cast<std::size_t>(cr - data);
    if (lf != nullptr) return upto;
    from = upto;
  }
  return size;
}

void TTextReader::SkipLine() {
  // Called mid-line, it first jumps to the line's end. For "ab\r\ncd", FPos then goes from 2 past
  // the CR to 3 and past the LF to 4.
  if (!Eoln()) FPos = LineEnd(FPos);
  if (Eof()) return;
  if (FText[FPos] == '\r') {
    ++FPos;
    if (!Eof() && FText[FPos] == '\n') ++FPos;
  } else {
    ++FPos;
  }
}

bool TTextReader::ReadUnsigned(std::uint64_t& value) {
  while (FPos < FText.size() && (FText[FPos] == ' ' || FText[FPos] == '\t')) ++FPos;
  // Characters below '0' wrap to large unsigned values, so one comparison tests for a digit.
  if (FPos >= FText.size() || static_cast<unsigned char>(FText[FPos] - '0') > 9) return false;
  constexpr std::uint64_t kMax = ~std::uint64_t{0};
  std::uint64_t v = 0;
  for (; FPos < FText.size() && static_cast<unsigned char>(FText[FPos] - '0') <= 9; ++FPos) {
    const auto digit = static_cast<std::uint64_t>(FText[FPos] - '0');
    // Saturates instead of wrapping: a number too large for 64 bits reads as the largest value.
    v = v > (kMax - digit) / 10 ? kMax : v * 10 + digit;
  }
  value = v;
  return true;
}

std::size_t CountLineFeeds(std::string_view text) {
  std::size_t n = 0;
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end) {
    // Only LF is counted, so lines ended by CR alone add nothing.
    const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at));
    if (lf == nullptr) break;
    ++n;
    at = static_cast<const char*>(lf) + 1;
  }
  return n;
}

}  // namespace qb
