#include "model/qb_levsol.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "model/d_crc.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
// What each character means in run-length moves: a direction 0..3, a digit, or nothing.
constexpr std::uint8_t kDigit = 4, kIgnored = 5;
constexpr std::array<std::uint8_t, 256> BuildMoveTable() {
  std::array<std::uint8_t, 256> t{};
  t.fill(kIgnored);
  t['U'] = 0;
  t['D'] = 1;
  t['L'] = 2;
  t['R'] = 3;
  for (int c = '0'; c <= '9'; ++c) t[static_cast<std::size_t>(c)] = kDigit;
  return t;
}
constexpr std::array<std::uint8_t, 256> kMoveTable = BuildMoveTable();

// Bytes every moves buffer keeps past its capacity, so a short run is stored at once.
constexpr std::uint32_t kMoveSlack = 16;

// What a character adds when it comes in the usual shape of a moves text, letters each after at
// most one digit, in four bytes: the byte a direction stores; 1 for a direction; the length of
// the run it makes the next letter (its value for a digit, else 1); and flags for a digit (2)
// and for a character that has no place there (1).
constexpr std::array<std::uint32_t, 256> BuildUsualMoves() {
  std::array<std::uint32_t, 256> t{};
  for (std::size_t c = 0; c < 256; ++c) {
    const std::uint32_t kind = kMoveTable[c];
    if (kind < kDigit) {
      t[c] = kind | 1u << 8 | 1u << 16;
    } else if (kind == kDigit) {
      t[c] = static_cast<std::uint32_t>(c - '0') << 16 | 2u << 24;
    } else {
      t[c] = 1u << 16 | 1u << 24;
    }
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kUsualMoves = BuildUsualMoves();

// Runs of each direction, long enough for a digit's run.
struct TRun {
  std::uint8_t Bytes[kMoveSlack];
};
constexpr std::array<TRun, 4> BuildRuns() {
  std::array<TRun, 4> runs{};
  for (std::uint8_t d = 0; d < 4; ++d) {
    for (auto& b : runs[d].Bytes) b = d;
  }
  return runs;
}
constexpr std::array<TRun, 4> kRuns = BuildRuns();

// The usual shape decoded without a test on the kind of character: random moves would make
// each such test a coin toss. Each character stores a run whatever it is (into the slack past
// the moves at worst) and adds to the count only what it means. False, with nothing decided,
// for any other shape or a text that might not fit.
bool DecodeUsualMoves(std::string_view text, std::uint8_t* moves, std::uint16_t capacity,
                      int& decoded) {
  if (text.size() * 9 > capacity) return false;
  std::uint32_t count = 0, unusual = 0, run = 1, afterDigit = 0;
  for (const char c : text) {
    const std::uint32_t e = kUsualMoves[static_cast<unsigned char>(c)];
    std::memcpy(moves + count, kRuns[e & 3].Bytes, kMoveSlack);
    count += ((e >> 8) & 1u) * run;
    const std::uint32_t flags = e >> 24;
    unusual |= (flags & 1u) | (flags & afterDigit);
    afterDigit = flags & 2u;
    run = (e >> 16) & 0xFFu;
  }
  if (unusual != 0) return false;
  decoded = static_cast<int>(count);
  return true;
}

// Decodes run-length moves ("3RUL"); characters other than digits and letters of directions are
// ignored. False when the moves do not fit the buffer, which then holds as many as fit. The
// buffer's slack past its capacity may be overwritten.
bool DecodeMoves(std::string_view text, std::uint8_t* moves, std::uint16_t capacity, int& decoded) {
  if (DecodeUsualMoves(text, moves, capacity, decoded)) return true;
  // A local count: stores into the byte buffer could otherwise alias the caller's one.
  std::uint32_t count = 0;
  std::uint32_t repeat = 0;
  bool number = false;
  bool fits = true;
  for (const char c : text) {
    const int kind = kMoveTable[static_cast<unsigned char>(c)];
    if (kind == kDigit) {
      const auto digit = static_cast<std::uint32_t>(c - '0');
      repeat = number ? std::min<std::uint32_t>(repeat * 10 + digit, 1u << 20) : digit;
      number = true;
      continue;
    }
    if (kind == kIgnored) continue;
    const std::uint32_t n = number ? repeat : 1;
    const std::uint32_t taken = std::min<std::uint32_t>(n, capacity - count);
    fits = fits && taken == n;
    if (taken == 1) {
      moves[count] = static_cast<std::uint8_t>(kind);
    } else {
      std::memset(moves + count, kind, taken);
    }
    count += taken;
    number = false;
    repeat = 0;
  }
  decoded = static_cast<int>(count);
  return fits;
}

// The text up to its first blank.
std::string_view UpToBlank(std::string_view text) {
  return text.substr(0, text.find(' '));
}
}  // namespace

TLevSol ExactCopy(const TLevSol& source) {
  TLevSol copy(std::max<std::uint16_t>(source.Count(), 1));
  copy.Assign(source, false);
  return copy;
}

char MoveLetter(int d) {
  return "UDLR"[d & 3];
}

TLevSol::TLevSol(std::uint16_t capacity) {
  Allocate(capacity == 0 ? MaxMoves : capacity);
}

void TLevSol::Allocate(std::uint16_t capacity) {
  FMoves = std::make_unique<std::uint8_t[]>(capacity + kMoveSlack);  // zeroed
  FCapacity = capacity;
  FCount = 0;
}

void TLevSol::Clear() {
  FMoves.reset();
  FCount = 0;
  FCapacity = 0;
}

void TLevSol::Assign(const TLevSol& source, bool growable) {
  if (&source == this) return;
  const std::uint16_t capacity = growable ? MaxMoves : source.FCount;
  if (!FMoves || FCapacity != capacity) Allocate(capacity);
  FName = source.FName;
  FCount = source.FCount;
  if (FCount > 0) std::memcpy(FMoves.get(), source.FMoves.get(), FCount);
}

bool TLevSol::AddMove(int d) {
  if (FCount >= MaxMoves || FCount >= FCapacity) return false;
  FMoves[FCount++] = static_cast<std::uint8_t>(d);
  return true;
}

std::uint16_t TLevSol::Checksum() const {
  const std::uint8_t count[2] = {static_cast<std::uint8_t>(FCount & 0xFF),
                                 static_cast<std::uint8_t>(FCount >> 8)};
  std::uint16_t s = Crc16(0, count, 2);
  s = Crc16(s, FName);
  return FCount > 0 ? Crc16Small(s, FMoves.get(), FCount) : s;
}

std::string TLevSol::MovesText() const {
  std::string out;
  std::uint16_t i = 0;
  while (i < FCount) {
    std::uint16_t j = i;
    while (j < FCount && FMoves[j] == FMoves[i]) ++j;
    if (j - i > 1) out += std::to_string(j - i);
    out += MoveLetter(FMoves[i]);
    i = j;
  }
  return out;
}

bool TLevSol::SetMovesText(const std::string& text) {
  if (FCapacity < MaxMoves) Allocate(MaxMoves);
  int count = 0;
  const bool fits = DecodeMoves(UpToBlank(text), FMoves.get(), FCapacity, count);
  FCount = static_cast<std::uint16_t>(count);
  return fits;
}

void TLevSol::WriteSol(TTextWriter& out, const std::string& text, int level, int stars) const {
  std::string line = std::to_string(level);
  line += static_cast<char>(stars + 64);
  line += ' ';
  line += std::to_string(FCount);
  line += ' ';
  line += FName;
  line += '|';
  line += text;
  line += '|';
  line += MovesText();
  line += ' ';
  line += std::to_string(Checksum());
  out.WriteLine(line);
}

bool TLevSol::ReadSolLine(std::string_view line, bool verify, std::string& text, int& level,
                          int& stars) {
  TTextReader in = TTextReader::Over(line);
  try {
    return ReadSol(in, verify, text, level, stars);
  } catch (const Abort&) {
  } catch (const IoError&) {
  }
  return false;
}

bool TLevSol::ReadSol(TTextReader& in, bool verify, std::string& text, int& level, int& stars) {
  FName.clear();
  text.clear();
  FCount = 0;
  char c = '\n';
  in.ReadChar(c);
  level = c - '0';
  c = '\n';
  in.ReadChar(c);
  stars = (c >= 'A' && c <= 'D') ? c - 'A' + 1 : 0;
  std::uint64_t number = 0;
  if (!in.ReadUnsigned(number)) throw IoError("Solution step count is not a number");
  if (number == 0) throw Abort();
  // A count of 16 bits: 65537 must not read as a solution of one step.
  if (number > 0xFFFF) throw IoError("Solution step count out of range");
  const auto count = static_cast<std::uint16_t>(number);
  in.ReadChar(c);  // the blank after the count
  // Name and text end at their bars, across a line end if need be (read as '\n'), but never
  // past the file.
  for (std::string* field : {&FName, &text}) {
    for (;;) {
      const std::string_view rest = in.RestOfLine();
      const std::size_t bar = rest.find('|');
      if (bar != std::string_view::npos) {
        field->append(rest.substr(0, bar));
        in.Advance(bar + 1);
        break;
      }
      field->append(rest);
      in.Advance(rest.size());
      if (in.Eof()) return false;
      field->push_back('\n');
      in.SkipLine();
    }
  }
  // More moves than the buffer holds (up to 10000 are announced in old files): unusable.
  if (count > FCapacity) {
    in.SkipLine();
    return false;
  }
  // The moves end at a blank, which is consumed, or at the line end, which is not.
  const std::string_view rest = in.RestOfLine();
  const std::string_view moves = UpToBlank(rest);
  in.Advance(moves.size() < rest.size() ? moves.size() + 1 : moves.size());
  int decoded = 0;
  const bool usable = DecodeMoves(moves, FMoves.get(), FCapacity, decoded);
  // Moves the text does not give read as Up; the checksum covers the first Count only.
  if (decoded < count) std::fill(FMoves.get() + decoded, FMoves.get() + count, std::uint8_t{0});
  FCount = count;
  std::int64_t stored = 0;
  if (!in.ReadNumber(stored)) throw IoError("Solution checksum is not a number");
  in.SkipLine();
  if (!usable) return false;
  return !(verify && static_cast<std::uint16_t>(stored) != Checksum());
}

}  // namespace qb
