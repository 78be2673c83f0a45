#pragma once
// One player in the Hall of Champions: the levels and whole games whose best solutions they hold,
// and the points these earn.

#include <cstdint>
#include <string>

namespace qb {

// A ranked player; the entry with the empty name collects the levels nobody has solved.
class TChamp final {
 public:
  explicit TChamp(std::string name = {}) : FName(std::move(name)) {}

  // Holding a level of a game of that rating.
  void AddLevel(int rating);
  // Holding every level of a game: the game's levels count once more.
  void AddWholeGame(int levels, int rating);

  const std::string& Name() const { return FName; }
  std::uint16_t Levels() const { return FLevels; }
  std::uint16_t Games() const { return FGames; }
  // Points wrap around at 65536.
  std::uint16_t Score() const { return FScore; }

 private:
  std::string FName;
  std::uint16_t FLevels = 0;
  std::uint16_t FGames = 0;
  std::uint16_t FScore = 0;
};

// The ranking rule: true when a ranks above b. Named players above the empty name, then more
// points, then more levels, then more whole games.
bool RanksAbove(const TChamp& a, const TChamp& b);

}  // namespace qb
