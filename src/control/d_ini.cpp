/*
 * Holds a settings file as a list of sections, each a list of lines that are either parsed keys or
 * raw text kept verbatim. Load finds the file case-blind, reads it through TTextReader and hands
 * the joined text to Parse. Parse groups lines under their headers, with a header-less preamble
 * first. Reads look up the first matching section and key. Writes edit in place or append. Text
 * rebuilds the file, and Save writes it back to the path it came from.
 */
#include "control/d_ini.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "control/d_paths.h"
#include "model/d_text.h"

namespace qb {

namespace {

// Parse strips one such mark from the start, and Text puts one back when the output would begin
// with these bytes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// A line break inside a name or value would split the line when the file is read back.
std::string OneLine(const std::string& s) {
  std::string out = s;
  std::replace(out.begin(), out.end(), '\r', ' ');
  std::replace(out.begin(), out.end(), '\n', ' ');
  return out;
}

// Accepts an optional sign and at least one decimal digit, with blanks around; anything else fails
// and leaves value untouched.
bool ParseInt(const std::string& text, int& value) {
  const std::string s = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // The bound is INT_MAX + 1, so "-2147483648" survives the loop; "2147483648" survives it too
    // but is refused below because it is not negative.
    if (v > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (negative) v = -v;
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

TIniFile::TIniFile(std::string path) : FPath(std::move(path)) {}

TIniFile TIniFile::Load(const std::string& path) {
  const std::string real = FindPath(path);
  std::error_code ec;
  // A missing file keeps the path as given, so Save creates it under that spelling; an existing
  // one keeps the spelling found on disk.
  if (!std::filesystem::exists(std::filesystem::path(real), ec)) return TIniFile(path);
  TTextReader in = TTextReader::FromFile(real, kMaxSettingsFileBytes);
  std::string text;
  std::string line;
  // Lines are rejoined with LF, so Parse sees one kind of line end whatever the file used.
  while (in.ReadLine(line)) {
    text += line;
    text += '\n';
  }
  return Parse(text, real);
}

TIniFile TIniFile::Parse(const std::string& text, std::string path) {
  TIniFile ini(std::move(path));
  TTextReader in(text.starts_with(kByteOrderMark) ? text.substr(3) : text);
  // The lines before the first header collect in a section with Header false, which no lookup by
  // name ever finds.
  TSection current;
  current.Header = false;
  std::string line;
  while (in.ReadLine(line)) {
    const std::string t = Trim(line);
    const auto close = t.find(']');
    // Any text after the first ']' is dropped: "[Game] ; x" names the section "Game".
    if (!t.empty() && t.front() == '[' && close != std::string::npos) {
      // Each finished section is stored, the preamble too even when empty; an empty preamble is
      // removed after the loop.
      ini.FSections.push_back(std::move(current));
      current = TSection{};
      current.Name = Trim(t.substr(1, close - 1));
      continue;
    }
    const auto eq = t.find('=');
    TLine l;
    // A key line must not start with ';' or '#' and needs a non-blank name before '=': "=5" stays
    // a plain line.
    if (!t.empty() && t.front() != ';' && t.front() != '#' && eq != std::string::npos &&
        !Trim(t.substr(0, eq)).empty()) {
      l.IsKey = true;
      l.Key = Trim(t.substr(0, eq));
      l.Value = Trim(t.substr(eq + 1));
    } else {
      // The untrimmed line is kept, so Text writes it back exactly as read.
      l.Value = line;
    }
    current.Lines.push_back(std::move(l));
  }
  ini.FSections.push_back(std::move(current));
  // An empty preamble is not worth keeping.
  if (!ini.FSections.front().Header && ini.FSections.front().Lines.empty()) {
    ini.FSections.erase(ini.FSections.begin());
  }
  return ini;
}

const TIniFile::TSection* TIniFile::FindSection(const std::string& name) const {
  for (const auto& s : FSections) {
    if (s.Header && SameNameIgnoringCase(s.Name, name)) return &s;
  }
  return nullptr;
}

TIniFile::TSection* TIniFile::FindSection(const std::string& name) {
  return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

const TIniFile::TLine* TIniFile::FindKey(const TSection& s, const std::string& key) {
  for (const auto& l : s.Lines) {
    if (l.IsKey && SameNameIgnoringCase(l.Key, key)) return &l;
  }
  return nullptr;
}

bool TIniFile::SectionExists(const std::string& section) const {
  return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  const TSection* s = FindSection(section);
  return s && FindKey(*s, key);
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& def) const {
  const TSection* s = FindSection(section);
  const TLine* l = s ? FindKey(*s, key) : nullptr;
  return l ? l->Value : def;
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const TSection* s = FindSection(section);
  const TLine* l = s ? FindKey(*s, key) : nullptr;
  int value = 0;
  // A value that fails to parse gives def, just as a missing key does.
  return l && ParseInt(l->Value, value) ? value : def;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // "2" reads true, "0" reads false, and "yes" is not a number, so it gives def.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  // Flattened and trimmed the way Parse trims, so what is written is found again after a save and
  // reload.
  const std::string name = Trim(OneLine(section));
  const std::string k = Trim(OneLine(key));
  const std::string v = Trim(OneLine(value));
  TSection* s = FindSection(name);
  if (!s) {
    FSections.push_back(TSection{});
    s = &FSections.back();
    s->Name = name;
  }
  // The const_cast is sound because the section reached through s is not const.
  if (auto* l = const_cast<TLine*>(FindKey(*s, k))) {
    l->Value = v;
    return;
  }
  // After the last line that says something, so blank lines and trailing comments of the section
  // stay below its keys.
  auto at = s->Lines.end();
  // The loop walks back over blank non-key lines only. With lines [a=1, "; note", "", ""], it
  // passes the two blanks and stops at the comment, so the new key lands between "; note" and the
  // blanks.
  while (at != s->Lines.begin()) {
    const auto prev = std::prev(at);
    if (prev->IsKey || !Trim(prev->Value).empty()) break;
    at = prev;
  }
  TLine l;
  l.IsKey = true;
  l.Key = k;
  l.Value = v;
  s->Lines.insert(at, std::move(l));
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TIniFile::EraseSection(const std::string& section) {
  // Only headed sections match, so the preamble is never erased; duplicates of one name all go.
  std::erase_if(FSections, [&](const TSection& s) {
    return s.Header && SameNameIgnoringCase(s.Name, section);
  });
}

std::vector<std::string> TIniFile::Sections() const {
  std::vector<std::string> names;
  for (const auto& s : FSections) {
    if (s.Header) names.push_back(s.Name);
  }
  return names;
}

std::vector<std::string> TIniFile::Keys(const std::string& section) const {
  std::vector<std::string> keys;
  if (const TSection* s = FindSection(section)) {
    for (const auto& l : s->Lines) {
      if (l.IsKey) keys.push_back(l.Key);
    }
  }
  return keys;
}

std::string TIniFile::Text() const {
  TTextWriter out;
  for (const auto& s : FSections) {
    if (s.Header) out.WriteLine("[" + s.Name + "]");
    for (const auto& l : s.Lines) out.WriteLine(l.IsKey ? l.Key + "=" + l.Value : l.Value);
  }
  // A byte order mark at the start is no text to the reader; a first line that begins with the
  // same bytes gets a mark of its own in front, so that it reads back whole.
  if (out.Text().starts_with(kByteOrderMark)) return std::string(kByteOrderMark) + out.Text();
  return out.Text();
}

void TIniFile::Save() const {
  // ReplaceFile writes through a temporary file and throws IoError on failure.
  ReplaceFile(FPath, Text());
}

}  // namespace qb
