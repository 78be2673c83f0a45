#pragma once
// Byte-oriented text files: a reader that takes CR LF, LF or CR line ends and never reads past its
// buffer, and a writer that ends lines with CR LF. Whole files are read and replaced by d_files.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/d_files.h"

namespace qb {

// Reads a text held in memory, line by line or character by character.
class TTextReader final {
 public:
  explicit TTextReader(std::string text) : FOwned(std::move(text)), FText(FOwned) {}
  // Reads text the caller keeps alive and unchanged while the reader is in use, without a copy.
  static TTextReader Over(std::string_view text);
  TTextReader(const TTextReader& other);
  TTextReader(TTextReader&& other) noexcept;
  TTextReader& operator=(const TTextReader& other);
  TTextReader& operator=(TTextReader&& other) noexcept;
  ~TTextReader() = default;
  // Reads the whole file of at most `limit` bytes (ReadWholeFile); IoError when it cannot.
  static TTextReader FromFile(const std::string& path, std::size_t limit);
  // Reads the file's first lines only: at least `lines` of them when the file has that many.
  static TTextReader FromFileHead(const std::string& path, int lines, std::size_t limit);

  bool Eof() const { return FPos >= FText.size(); }
  // The whole text, read or not.
  std::string_view Text() const { return FText; }
  // True at a line end or at the end of the text.
  bool Eoln() const { return Eof() || FText[FPos] == '\r' || FText[FPos] == '\n'; }
  // The rest of the current line without its end; false only when nothing at all was left.
  bool ReadLine(std::string& line);
  // The rest of the current line, or empty text at the end of the file.
  std::string ReadLine();
  // The same as a view into the reader's text, valid while the reader and its text live.
  bool ReadLineView(std::string_view& line);
  void SkipLine();
  // The next character; a line end of any kind reads as one '\n'. False at the end of the file.
  bool ReadChar(char& c) {
    if (Eof()) return false;
    if (Eoln()) {
      SkipLine();
      c = '\n';
    } else {
      c = FText[FPos++];
    }
    return true;
  }
  // A decimal integer after blanks and tabs of the current line, with an optional sign. Digits
  // beyond 32 bits wrap. False, with nothing consumed past the blanks, when no digit follows.
  bool ReadNumber(std::int64_t& value) {
    const char* text = FText.data();
    const std::size_t size = FText.size();
    std::size_t p = FPos;
    while (p < size && (text[p] == ' ' || text[p] == '\t')) ++p;
    FPos = p;  // the blanks are consumed even when no number follows
    bool negative = false;
    if (p < size && (text[p] == '+' || text[p] == '-')) negative = text[p++] == '-';
    if (p >= size || static_cast<unsigned char>(text[p] - '0') > 9) return false;
    std::uint32_t v = 0;
    for (; p < size && static_cast<unsigned char>(text[p] - '0') <= 9; ++p) {
      v = v * 10u + static_cast<std::uint32_t>(text[p] - '0');
    }
    FPos = p;
    const auto s = static_cast<std::int64_t>(static_cast<std::int32_t>(v));
    value = negative ? -s : s;
    return true;
  }
  // An unsigned decimal number after blanks and tabs of the current line, without a sign. A
  // number too large for 64 bits reads as the largest value, so no range check is fooled by a
  // wrap. False, with nothing consumed past the blanks, when no digit follows.
  bool ReadUnsigned(std::uint64_t& value);
  // What is left of the current line, without consuming it.
  std::string_view RestOfLine() const {
    const std::size_t begin = std::min(FPos, FText.size());
    return FText.substr(begin, LineEnd(begin) - begin);
  }
  // How many characters were consumed.
  std::size_t Position() const { return FPos; }
  // Consumes characters of the current line; never more than RestOfLine gave.
  void Advance(std::size_t n) { FPos = std::min(FPos + n, FText.size()); }

 private:
  TTextReader() = default;
  // Where the line holding position `from` ends: its CR or LF, or the end of the text.
  std::size_t LineEnd(std::size_t from) const;
  // The same without the memory of the last search.
  std::size_t Search(std::size_t from) const;
  // Points the view at the reader's own copy unless it reads borrowed text.
  void TakeFrom(const TTextReader& other) {
    FText = FBorrowed ? other.FText : std::string_view(FOwned);
    FPos = other.FPos;
    FLineKnown = false;
  }

  std::string FOwned;
  std::string_view FText;
  std::size_t FPos = 0;
  bool FBorrowed = false;
  // The last line end found and where the search started: every position between them ends
  // there too, so a line read in pieces is searched once.
  mutable std::size_t FLineFrom = 0;
  mutable std::size_t FLineEnd = 0;
  mutable bool FLineKnown = false;
};

// How many line feeds the text holds: about its number of lines, to make room ahead.
std::size_t CountLineFeeds(std::string_view text);

// Collects text in memory; lines end in CR LF as stored files want.
class TTextWriter final {
 public:
  void Write(std::string_view s) { FText.append(s); }
  void WriteLine(std::string_view s) {
    FText.append(s);
    FText.append("\r\n");
  }
  const std::string& Text() const { return FText; }

 private:
  std::string FText;
};

}  // namespace qb
