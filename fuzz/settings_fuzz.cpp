// The settings file ("quimbo.ini"). Its text as written parses to the same sections, keys and
// values, and is written the same again; a value the game writes reads back as written, around
// its blanks, whatever the file held before.

#include <string>
#include <vector>

#include "control/d_ini.h"
#include "fuzz_support.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

struct TEntry {
  std::string Section;
  std::string Key;
  std::string Value;
  bool operator==(const TEntry&) const = default;
};

// What the game can look up: every key of every section with its value.
std::vector<TEntry> Entries(const TIniFile& ini) {
  std::vector<TEntry> out;
  for (const std::string& section : ini.Sections()) {
    for (const std::string& key : ini.Keys(section)) {
      out.push_back({section, key, ini.ReadString(section, key, "\x01missing")});
    }
  }
  return out;
}

std::string TrimBlanks(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::AsText(data, size);
  TIniFile first = TIniFile::Parse(text);
  const std::string written = first.Text();
  const TIniFile second = TIniFile::Parse(written);
  Require(Entries(second) == Entries(first), "the settings read back the same");
  Require(second.Text() == written, "settings read back are written the same");

  // The game's own keys take values such as player names and paths; the last line of the input
  // stands for one, written into a section the file may or may not have.
  const std::size_t cut = text.find_last_of("\r\n");
  const std::string value = cut == std::string::npos ? text : text.substr(cut + 1);
  for (const char* section : {"Options", "Player"}) {
    first.WriteString(section, "Name", value);
    const TIniFile back = TIniFile::Parse(first.Text());
    Require(back.ReadString(section, "Name", "\x01missing") == TrimBlanks(value),
            "a value written reads back");
  }
  return 0;
}
