#pragma once
// One level solution: the hero's accepted steps in order and the player who made them, with its
// one-line text form used by every solution file.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qb {

class TTextReader;
class TTextWriter;

constexpr std::uint16_t MaxMoves = 4096;

class TLevSol final {
 public:
  explicit TLevSol(std::uint16_t capacity = 0);
  TLevSol(const TLevSol&) = delete;
  TLevSol& operator=(const TLevSol&) = delete;
  TLevSol(TLevSol&&) = default;
  TLevSol& operator=(TLevSol&&) = default;

  void SetName(const std::string& name) { FName = name; }
  void Clear();
  // A copy of the source; growable copies get room for 4096 moves, others exactly its moves.
  void Assign(const TLevSol& source, bool growable);
  bool AddMove(int d);
  int MoveAt(int i) const { return FMoves[i - 1]; }
  void Truncate(std::uint16_t n) {
    if (n < FCount) FCount = n;
  }
  std::uint16_t Checksum() const;
  // Reads one solution line. False when the checksum fails (with verify) or the line holds more
  // moves than the buffer. Throws Abort for a count of 0 and IoError for a count or checksum
  // that is not a number.
  bool ReadSol(TTextReader& in, bool verify, std::string& text, int& level, int& stars);
  // Reads a line on its own: false, never an exception, for a line that cannot be used (count 0,
  // a number that is not one, a missing bar, too many moves, a wrong checksum with verify), so a
  // damaged line never takes the next one with it.
  bool ReadSolLine(std::string_view line, bool verify, std::string& text, int& level, int& stars);
  void WriteSol(TTextWriter& out, const std::string& text, int level, int stars) const;
  // The moves as run-length text: 3RUL.
  std::string MovesText() const;
  // Replaces the moves with those of a run-length text; false when they do not fit.
  bool SetMovesText(const std::string& text);

  std::uint16_t Count() const { return FCount; }
  std::uint16_t Capacity() const { return FCapacity; }
  const std::string& Name() const { return FName; }

 private:
  void Allocate(std::uint16_t capacity);

  std::uint16_t FCount = 0;
  std::uint16_t FCapacity = 0;
  std::string FName;
  std::unique_ptr<std::uint8_t[]> FMoves;
};

// A copy with room for exactly the source's moves, as stored solutions are kept.
TLevSol ExactCopy(const TLevSol& source);

// The letter of a direction in solution texts: U, D, L, R.
char MoveLetter(int d);

}  // namespace qb
