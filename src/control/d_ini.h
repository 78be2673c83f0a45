#pragma once
// Settings files of sections and keys ("[Section]" lines, "Key=Value" lines). Section and key
// names are found without regard to letter case; values are kept as the bytes they are. Lines we
// do not understand (comments, stray text) are kept where they stand, so a file edited by hand
// keeps its look when the game writes its own keys back.

#include <string>
#include <vector>

namespace qb {

// One settings file held in memory: read once, changed, then saved as a whole.
class TIniFile final {
 public:
  // An empty file that Save() writes to `path`.
  explicit TIniFile(std::string path = {});

  // Reads `path`; a missing file reads as an empty one. IoError when it exists but cannot be read.
  static TIniFile Load(const std::string& path);
  // Parses text as read from a file (CR LF, LF or CR line ends).
  static TIniFile Parse(const std::string& text, std::string path = {});

  const std::string& Path() const { return FPath; }

  bool SectionExists(const std::string& section) const;
  bool ValueExists(const std::string& section, const std::string& key) const;

  // The value with its surrounding blanks removed, or `def` when the key is missing.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& def) const;
  // A decimal number (blanks around it allowed); `def` when the key is missing or the value is
  // not a number that fits an int.
  int ReadInteger(const std::string& section, const std::string& key, int def) const;
  // Booleans are numbers: any value other than 0 is true.
  bool ReadBool(const std::string& section, const std::string& key, bool def) const;

  // Replaces the value in place, or adds the key at the end of its section; a missing section is
  // added at the end of the file.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Removes every section of that name with all its lines.
  void EraseSection(const std::string& section);

  // Section names in file order; the keys of the first section of that name, in file order.
  std::vector<std::string> Sections() const;
  std::vector<std::string> Keys(const std::string& section) const;

  // The whole file, each line ended by CR LF.
  std::string Text() const;
  // Writes Text() to Path() through a temporary file, so a failed save leaves the old file whole.
  // IoError on failure.
  void Save() const;

 private:
  struct TLine {
    bool IsKey = false;
    std::string Key;    // for key lines
    std::string Value;  // for key lines: the value; otherwise the line as read
  };
  struct TSection {
    std::string Name;  // empty for the lines before the first section
    bool Header = true;
    std::vector<TLine> Lines;
  };

  const TSection* FindSection(const std::string& name) const;
  TSection* FindSection(const std::string& name);
  static const TLine* FindKey(const TSection& s, const std::string& key);

  std::string FPath;
  std::vector<TSection> FSections;
};

}  // namespace qb
