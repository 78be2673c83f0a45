/*
 * Builds the fixed-width text rows of the Hall of Champions and of the best-solutions list. A
 * champion row pads the rank and name to a column and right-aligns the levels, games and points. A
 * solution line holds the game name, the level, a whole-game mark, rating stars and a step count,
 * and the lines are sorted ignoring letter case. Column widths are the header's constants.
 */
#include "control/qb_listrows.h"

#include <algorithm>

#include "games/qb_gaminfo.h"
#include "games/qb_names.h"
#include "records/qb_allgames.h"

namespace qb {

// A number wider than `width` is returned whole, not cut: RightAligned(12345, 3) is "12345".
std::string RightAligned(long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width) {
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  }
  return s;
}

// Longer text is kept whole, so a long name pushes the following columns to the right.
std::string PaddedRight(const std::string& text, int width) {
  std::string s = text;
  if (static_cast<int>(s.size()) < width) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string ChampRow(int rank, const std::string& name, long levels, long games, long points,
                     const std::string& noSolution) {
  // A row with no name shows the no-solution text in brackets. For example, rank 3 "Ann" starts as
  // " 3 Ann" and is padded to kChampNameColumn.
  const std::string who = name.empty() ? " [" + noSolution + "]" : " " + name;
  return PaddedRight(RightAligned(rank, 2) + who, kChampNameColumn) +
         RightAligned(levels, kChampLevelsColumn) + RightAligned(games, kChampGamesColumn) +
         RightAligned(points, kChampPointsColumn);
}

std::string ChampRow(int rank, const TChamp& champ, const std::string& noSolution) {
  return ChampRow(rank, champ.Name(), champ.Levels(), champ.Games(), champ.Score(), noSolution);
}

std::vector<std::string> ChampRows(const TAllGames& catalogue, const std::string& noSolution) {
  std::vector<std::string> rows;
  for (int i = 1; i <= catalogue.ChampCount(); ++i) {
    rows.push_back(ChampRow(i, catalogue.Champ(i), noSolution));
  }
  return rows;
}

std::string ChampHeadline(const TAllGames& catalogue, const std::string& suffix) {
  // "!!!" when there is no champion, or when the first one has no name.
  if (catalogue.ChampCount() < 1 || catalogue.Champ(1).Name().empty()) return "!!!";
  return catalogue.Champ(1).Name() + " " + suffix;
}

std::string SolLineText(const std::string& game, int level, bool wholeGame, int rating, int steps) {
  std::string s = PaddedRight(game, kSolNameColumn) + "  " + std::to_string(level);
  s += wholeGame ? '!' : ' ';
  s += ' ';
  // Rating 3 gives three stars followed by blanks, up to kSolStarsColumn characters.
  for (int c = 1; c <= kSolStarsColumn; ++c) s += rating >= c ? '*' : ' ';
  // A negative count (no stored solution) leaves the steps column blank at full width.
  s += steps < 0 ? std::string(kSolStepsColumn, ' ') : RightAligned(steps, kSolStepsColumn);
  return s;
}

namespace {

// The list's order: letter case ignored, then the bytes, so equal texts never swap places.
bool LineBefore(const TSolLine& a, const TSolLine& b) {
  const auto lower = [](char c) { return static_cast<unsigned char>(LowerCase1252(c)); };
  const std::string& x = a.Text;
  const std::string& y = b.Text;
  if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                   [&](char p, char q) { return lower(p) < lower(q); })) {
    return true;
  }
  if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(),
                                   [&](char p, char q) { return lower(p) < lower(q); })) {
    return false;
  }
  // Texts equal apart from letter case are ordered by their bytes, so "ABC" comes before "abc".
  return x < y;
}

}  // namespace

std::vector<TSolLine> SolutionLines(const TGameDB& catalogue, const std::string& holder) {
  std::vector<TSolLine> lines;
  for (int i = 1; i <= catalogue.Count(); ++i) {
    const TGamInfo& g = catalogue.Game(i);
    // The "!" mark goes only to the lines of a game whose sole solver is this holder; an empty
    // holder never gets it.
    const bool whole = !holder.empty() && g.SoleSolver() == holder;
    for (int level = 1; level <= g.N_Lev(); ++level) {
      const TLevSol* sol = g.Sol(level);
      // A solution stored without a holder's name counts as nobody's, as the ranking counts it.
      const bool listed = sol ? sol->Name() == holder : holder.empty();
      if (!listed) continue;
      // -1 marks a level with no stored solution, which SolLineText shows as a blank steps column.
      const int steps = sol ? sol->Count() : -1;
      lines.push_back(
          {SolLineText(g.GameName(), level, whole, g.Stars(), steps), g.GameName(), level});
    }
  }
  // The stable sort keeps equal lines in catalogue order.
  std::stable_sort(lines.begin(), lines.end(), LineBefore);
  return lines;
}

}  // namespace qb
