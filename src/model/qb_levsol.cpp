#include "model/qb_levsol.h"

#include <algorithm>
#include <cstring>

#include "model/d_crc.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
int DirOfLetter(char c) {
  switch (c) {
    case 'U':
      return 0;
    case 'D':
      return 1;
    case 'L':
      return 2;
    case 'R':
      return 3;
    default:
      return -1;
  }
}

// Decodes run-length moves from the reader up to a blank or the line end. False when the moves
// do not fit the buffer.
template <typename NextChar>
bool DecodeMoves(NextChar next, std::uint8_t* moves, std::uint16_t capacity, int& count) {
  count = 0;
  std::uint32_t repeat = 0;
  bool number = false;
  bool fits = true;
  char c;
  while (next(c)) {
    if (c >= '0' && c <= '9') {
      repeat = number ? std::min<std::uint32_t>(repeat * 10 + (c - '0'), 1u << 20) : c - '0';
      number = true;
      continue;
    }
    const int d = DirOfLetter(c);
    if (d < 0) continue;  // any other character is ignored
    const std::uint32_t n = number ? repeat : 1;
    if (count + n > capacity) fits = false;
    for (std::uint32_t k = 0; k < n && count < capacity; ++k) {
      moves[count++] = static_cast<std::uint8_t>(d);
    }
    number = false;
    repeat = 0;
  }
  return fits;
}
}  // namespace

char MoveLetter(int d) {
  return "UDLR"[d & 3];
}

TLevSol::TLevSol(std::uint16_t capacity) {
  Allocate(capacity == 0 ? MaxMoves : capacity);
}

void TLevSol::Allocate(std::uint16_t capacity) {
  FMoves = std::make_unique<std::uint8_t[]>(capacity);  // zeroed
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
  Clear();
  Allocate(growable ? MaxMoves : source.FCount);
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
  return FCount > 0 ? Crc16(s, FMoves.get(), FCount) : s;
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
  std::size_t pos = 0;
  int count = 0;
  const bool fits = DecodeMoves(
      [&](char& c) {
        if (pos >= text.size() || text[pos] == ' ') return false;
        c = text[pos++];
        return true;
      },
      FMoves.get(), FCapacity, count);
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

bool TLevSol::ReadSolLine(const std::string& line, bool verify, std::string& text, int& level,
                          int& stars) {
  TTextReader in(line);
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
  std::int64_t number = 0;
  if (!in.ReadNumber(number)) throw IoError("Solution step count is not a number");
  const auto count = static_cast<std::uint16_t>(number);
  if (count == 0) throw Abort();
  in.ReadChar(c);  // the blank after the count
  // Name and text end at their bars, across a line end if need be, but never past the file.
  for (std::string* field : {&FName, &text}) {
    for (;;) {
      if (!in.ReadChar(c)) return false;
      if (c == '|') break;
      field->push_back(c);
    }
  }
  // More moves than the buffer holds (up to 10000 are announced in old files): unusable.
  if (count > FCapacity) {
    in.SkipLine();
    return false;
  }
  // Moves the text does not give read as Up; the checksum covers the first Count only.
  std::fill(FMoves.get(), FMoves.get() + count, std::uint8_t{0});
  int decoded = 0;
  const bool usable = DecodeMoves(
      [&](char& ch) {
        if (in.Eoln()) return false;
        in.ReadChar(ch);
        return ch != ' ';
      },
      FMoves.get(), FCapacity, decoded);
  FCount = count;
  std::int64_t stored = 0;
  if (!in.ReadNumber(stored)) throw IoError("Solution checksum is not a number");
  in.SkipLine();
  if (!usable) return false;
  return !(verify && static_cast<std::uint16_t>(stored) != Checksum());
}

}  // namespace qb
