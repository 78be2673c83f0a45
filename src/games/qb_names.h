#pragma once
// Names as they are stored: every name must survive its own save and reload, so the characters
// that the file formats use as delimiters never get into one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qb {

// Blanks and control characters trimmed from both ends, control characters inside turned into
// blanks, and "|" (the field bar of solution lines) replaced by "!".
std::string CleanName(const std::string& name);

// True when CleanName would give the name back unchanged (checked without copying it).
bool IsCleanName(std::string_view name);
// True when CleanGameName would give the name back unchanged.
bool IsCleanGameName(std::string_view name);

// A game name also loses leading "*" (they would read back as difficulty stars).
std::string CleanGameName(const std::string& name);

// A level name, or nothing when it would read back as the "END" line of a game file.
std::optional<std::string> CleanLevelName(const std::string& name);

// Blanks trimmed and runs of blanks collapsed; the first letter of each word capital and the rest
// small, where words are separated by a blank, "&", "-" or ".". Letters are those of the
// Windows-1252 character set the game's texts use.
std::string ProperCase(const std::string& name);

// A hash of a name for the catalogue's look-up tables: eight bytes at a time, as names are short.
std::uint64_t HashName(std::string_view name);

// HashName for hash maps keyed by names, looked up by any string type. It mixes every bit, so
// Boost's flat maps take it as it is; their own hash of a string was measured slower on names.
struct TNameHash {
  using is_transparent = void;
  using is_avalanching = void;
  std::size_t operator()(std::string_view name) const noexcept {
    return static_cast<std::size_t>(HashName(name));
  }
};

// Letter case in Windows-1252.
char UpperCase1252(char c);
char LowerCase1252(char c);

}  // namespace qb
