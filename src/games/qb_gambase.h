#pragma once
// A game's header: name, author, difficulty stars, flags, level count and the version text of
// the file it came from.

#include <cstdint>
#include <string>

namespace qb {

class TTextReader;

constexpr int MaxLev = 9;

// Flag bits of a game.
constexpr int flReadOnly = 0;  // written "O": the editor refuses to change the game
constexpr int flR = 1;         // written "R": kept and checksummed, no effect on play

// The names of the difficulty ratings 0..4.
const char* StarsName(int stars);

// The file name of a game: lower-case letters, "_" for blanks, only safe characters.
std::string GameFileName(const std::string& name, const std::string& extension);

class TGamBase {
 public:
  TGamBase() = default;
  TGamBase(const TGamBase&) = delete;
  TGamBase& operator=(const TGamBase&) = delete;
  virtual ~TGamBase() = default;

  virtual void Add_Level();
  virtual void Drop_Level();

  void Init(const std::string& name, const std::string& author, int stars);
  void Assign(const TGamBase& other);
  bool TestFlag(int i) const { return i <= 7 && ((FFlags >> i) & 1) != 0; }
  bool SetFlag(int i, bool on);
  // Reads the three header lines; returns the stored checksum. IoError when the checksum is
  // not a number.
  std::uint16_t ReadHeader(TTextReader& in, bool& newer, bool ignoreCount);
  std::uint16_t HeaderChecksum() const;

  int N_Lev() const { return FNLev; }
  const std::string& Author() const { return FAuthor; }
  const std::string& GameName() const { return FGameName; }
  int Stars() const { return FStars; }
  std::uint8_t Flags() const { return FFlags; }
  const std::string& Version() const { return FVersion; }
  void SetAuthor(const std::string& a) { FAuthor = a; }
  void SetGameName(const std::string& n) { FGameName = n; }
  void SetStars(int s) { FStars = static_cast<std::uint8_t>(s); }

 protected:
  std::uint8_t FFlags = 2;
  std::uint8_t FNLev = 0;
  std::string FAuthor;
  std::string FGameName;
  std::uint8_t FStars = 0;
  std::string FVersion;
};

}  // namespace qb
