#pragma once
// Byte-oriented text files: a reader that takes CR LF, LF or CR line ends and never reads past its
// buffer, a writer that ends lines with CR LF, and files replaced through a temporary file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qb {

// Reads a text held in memory, line by line or character by character.
class TTextReader final {
 public:
  explicit TTextReader(std::string text) : FText(std::move(text)) {}
  // Reads the whole file; IoError when it cannot be opened or read.
  static TTextReader FromFile(const std::string& path);
  // Reads the file's first lines only: at least `lines` of them when the file has that many.
  static TTextReader FromFileHead(const std::string& path, int lines);

  bool Eof() const { return FPos >= FText.size(); }
  // True at a line end or at the end of the text.
  bool Eoln() const { return Eof() || FText[FPos] == '\r' || FText[FPos] == '\n'; }
  // The rest of the current line without its end; false only when nothing at all was left.
  bool ReadLine(std::string& line);
  // The rest of the current line, or empty text at the end of the file.
  std::string ReadLine();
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
  bool ReadNumber(std::int64_t& value);

 private:
  std::string FText;
  std::size_t FPos = 0;
};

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

// Writes the bytes to a temporary file beside `path` and renames it over `path`, so a crash or
// a full disk leaves the old file as it was. IoError on any failure.
void ReplaceFile(const std::string& path, std::string_view contents);
// The same through a temporary file of the given name.
void ReplaceFileVia(const std::string& path, const std::string& temp, std::string_view contents);

}  // namespace qb
