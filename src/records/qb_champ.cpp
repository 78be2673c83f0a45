/*
 * Accumulates each champion's levels, whole games and points, with 16-bit wrap-around, and defines
 * the ordering the Hall of Champions sorts by.
 */
#include "records/qb_champ.h"

namespace qb {

void TChamp::AddLevel(int rating) {
  ++FLevels;
  FScore = static_cast<std::uint16_t>(FScore + rating);
}

void TChamp::AddWholeGame(int levels, int rating) {
  ++FGames;
  FScore = static_cast<std::uint16_t>(FScore + levels * rating);
}

bool RanksAbove(const TChamp& a, const TChamp& b) {
  // Two empty names compare false both ways.
  if (a.Name().empty() || b.Name().empty()) return !a.Name().empty() && b.Name().empty();
  if (a.Score() != b.Score()) return a.Score() > b.Score();
  if (a.Levels() != b.Levels()) return a.Levels() > b.Levels();
  return a.Games() > b.Games();
}

}  // namespace qb
