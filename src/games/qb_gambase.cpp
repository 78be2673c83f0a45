/*
 * Game-header helpers: difficulty names, file names built from game names, a level count kept
 * within 0..MaxLev, flag bits, and reading and checksumming the header. ReadHeader parses the
 * three lines that TMapSet::WriteHeader writes. HeaderChecksum starts the checksum that
 * TMapSet::GameChecksum carries on over the boards.
 */
#include "games/qb_gambase.h"

#include "model/d_crc.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_gambase";
}

const char* StarsName(int stars) {
  static const char* const names[5] = {"Not Rated", "Easy", "Moderate", "Hard", "Tough"};
  // Any rating outside 0..4 gets the first name, so StarsName(7) is "Not Rated".
  return stars >= 0 && stars <= 4 ? names[stars] : names[0];
}

// Letters are lowered and blanks become "_" before the filter, so "My Game!" with ".qbg" gives
// "my_game!.qbg". Any other character, including bytes outside ASCII, is dropped, and an empty
// name leaves only the extension.
std::string GameFileName(const std::string& name, const std::string& extension) {
  std::string out;
  for (char ch : name) {
    char c = ch;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == ' ') c = '_';
    const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '#' ||
                      c == '$' || c == '%' || c == '&' || c == '\'' || c == '(' || c == ')' ||
                      c == '-' || c == '@' || c == '_';
    if (keep) out += c;
  }
  return out + extension;
}

void TGamBase::Add_Level() {
  Check(FNLev < MaxLev, "TGamBase.Add_Level(): _nlev>=MaxLev", kUnit);
  ++FNLev;
}

void TGamBase::Drop_Level() {
  Check(FNLev > 0, "TGamBase.Add_Level(): _nlev=0", kUnit);
  --FNLev;
}

void TGamBase::Init(const std::string& name, const std::string& author, int stars) {
  FAuthor = author;
  FGameName = name;
  FStars = static_cast<std::uint8_t>(stars);
  FFlags = 2;
  FNLev = 0;
}

// Author and version text are not copied.
void TGamBase::Assign(const TGamBase& other) {
  FGameName = other.FGameName;
  FNLev = other.FNLev;
  FStars = other.FStars;
  FFlags = other.FFlags;
}

// True only when bit i actually changed; bits above 7 are never set.
bool TGamBase::SetFlag(int i, bool on) {
  if (TestFlag(i) == on) return false;
  if (i > 7) return false;
  if (on) {
    FFlags = static_cast<std::uint8_t>(FFlags | (1u << i));
  } else {
    FFlags = static_cast<std::uint8_t>(FFlags & ~(1u << i));
  }
  return true;
}

std::uint16_t TGamBase::ReadHeader(TTextReader& in, bool& newer, bool ignoreCount) {
  FFlags = 0;
  std::string line = in.ReadLine();
  std::size_t i = 0;
  int stars = 0;
  // Blanks before the stars as well: a name of no stars that began with one could not be written
  // back, for its first star would read as a rating.
  while (i < line.size() && line[i] == ' ') ++i;
  while (i < line.size() && line[i] == '*') {
    // More than four stars are read to the end of the run but count as four.
    if (stars < 4) ++stars;
    ++i;
  }
  while (i < line.size() && line[i] == ' ') ++i;
  FStars = static_cast<std::uint8_t>(stars);
  FGameName = line.substr(i);
  FAuthor = in.ReadLine();
  std::int64_t stored = 0;
  if (!in.ReadNumber(stored)) throw IoError("Game checksum is not a number");
  // As WriteHeader writes it, the rest of the line is a blank, the count digit, the "O" and "R"
  // flags, then " V" and the version. For " 5OR V3.00", rest[1] is '5'.
  const std::string rest = in.ReadLine();
  if (ignoreCount) {
    FNLev = 0;
  } else {
    // A missing or odd count digit reads as no levels.
    const int n = rest.size() >= 2 ? rest[1] - '0' : 0;
    FNLev = static_cast<std::uint8_t>(n >= 0 && n <= MaxLev ? n : 0);
  }
  if (rest.find('O') != std::string::npos) FFlags |= 1u << flReadOnly;
  if (rest.find('R') != std::string::npos) FFlags |= 1u << flR;
  const std::size_t v = rest.find('V');
  FVersion = v == std::string::npos ? std::string() : rest.substr(v + 1);
  // This is a plain string comparison: "3.00" is newer, while "2.50" and an empty version are not.
  newer = FVersion > "2.50";
  return static_cast<std::uint16_t>(stored);
}

std::uint16_t TGamBase::HeaderChecksum() const {
  // Order matters to the CRC. The version text is not part of the checksum.
  const std::uint8_t head[3] = {FFlags, FNLev, FStars};
  std::uint16_t s = Crc16(0, head, 3);
  s = Crc16(s, FAuthor);
  return Crc16(s, FGameName);
}

}  // namespace qb
