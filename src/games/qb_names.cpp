#include "games/qb_names.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace qb {

namespace {
// Blanks, control characters and DEL: trimmed from the ends of a name. DEL is trimmed like the
// rest, or it would turn into a blank that the next cleaning trims: "Ann\x7f" must not read
// back as another name than it was stored as.
bool Trimmed(char c) {
  return static_cast<unsigned char>(c) <= ' ' || c == '\x7F';
}
}  // namespace

std::string CleanName(const std::string& name) {
  std::size_t b = 0, e = name.size();
  while (b < e && Trimmed(name[b])) ++b;
  while (e > b && Trimmed(name[e - 1])) --e;
  std::string out = name.substr(b, e - b);
  for (char& c : out) {
    if (static_cast<unsigned char>(c) < ' ' || c == '\x7F') c = ' ';
    if (c == '|') c = '!';
  }
  return out;
}

namespace {
// The characters CleanName changes inside a name.
constexpr std::array<std::uint8_t, 256> BuildChangedInName() {
  std::array<std::uint8_t, 256> t{};
  for (std::size_t c = 0; c < ' '; ++c) t[c] = 1;
  t[0x7F] = 1;
  t['|'] = 1;
  return t;
}
constexpr std::array<std::uint8_t, 256> kChangedInName = BuildChangedInName();
}  // namespace

bool IsCleanName(std::string_view name) {
  if (name.empty()) return true;
  if (Trimmed(name.front()) || Trimmed(name.back())) return false;
  // Names are short and nearly always clean: the whole name is looked at without a branch.
  unsigned changed = 0;
  for (const char c : name) changed |= kChangedInName[static_cast<unsigned char>(c)];
  return changed == 0;
}

bool IsCleanGameName(std::string_view name) {
  return IsCleanName(name) && (name.empty() || name.front() != '*');
}

std::string CleanGameName(const std::string& name) {
  std::string out = CleanName(name);
  std::size_t b = 0;
  while (b < out.size() && (out[b] == '*' || out[b] == ' ')) ++b;
  return out.substr(b);
}

std::optional<std::string> CleanLevelName(const std::string& name) {
  std::string out = CleanName(name);
  if (out == "END") return std::nullopt;
  return out;
}

std::uint64_t HashName(std::string_view name) {
  auto mix = [](std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 29);
  };
  std::uint64_t h = name.size() * 0x9E3779B97F4A7C15ull;
  std::size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + i, 8);
    h = mix(h ^ word);
  }
  std::uint64_t tail = 0;
  for (std::size_t k = 0; i + k < name.size(); ++k) {
    tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i + k])) << (8 * k);
  }
  return mix(h ^ tail ^ 0x94D049BB133111EBull);
}

char UpperCase1252(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char>(c - 32);
  switch (c) {
    case 0x9A:
      return '\x8A';  // s caron
    case 0x9C:
      return '\x8C';  // oe
    case 0x9E:
      return '\x8E';  // z caron
    case 0xFF:
      return '\x9F';  // y diaeresis
    default:
      return ch;
  }
}

char LowerCase1252(char ch) {
  const auto c = static_cast<unsigned char>(ch);
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char>(c + 32);
  switch (c) {
    case 0x8A:
      return '\x9A';
    case 0x8C:
      return '\x9C';
    case 0x8E:
      return '\x9E';
    case 0x9F:
      return '\xFF';
    default:
      return ch;
  }
}

std::string ProperCase(const std::string& name) {
  std::string out;
  bool wordStart = true;
  bool pendingBlank = false;
  for (char c : name) {
    if (c == ' ') {
      pendingBlank = !out.empty();
      wordStart = true;
      continue;
    }
    if (pendingBlank) out += ' ';
    pendingBlank = false;
    out += wordStart ? UpperCase1252(c) : LowerCase1252(c);
    wordStart = c == '&' || c == '-' || c == '.';
  }
  return out;
}

}  // namespace qb
