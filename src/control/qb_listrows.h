#pragma once
// The rows of the Hall of Champions and the lines of the best-solutions list. Both lists show
// their columns in a fixed-pitch font, so every row is laid out here character by character.

#include <string>
#include <vector>

namespace qb {

class TAllGames;
class TChamp;
class TGameDB;

// Widths of the ranking's columns: rank and name together, then levels, games and points.
inline constexpr int kChampNameColumn = 23;
inline constexpr int kChampLevelsColumn = 5;
inline constexpr int kChampGamesColumn = 7;
inline constexpr int kChampPointsColumn = 8;
// Widths of the best-solutions line: the game name, the rating stars and the step count.
inline constexpr int kSolNameColumn = 24;
inline constexpr int kSolStarsColumn = 5;
inline constexpr int kSolStepsColumn = 5;

// `n` right-aligned in `width` characters; a wider number is never cut.
std::string RightAligned(long n, int width);
// `text` padded with blanks on the right to `width` characters; a longer text is never cut.
std::string PaddedRight(const std::string& text, int width);

// One row of the ranking: the rank in 2 characters, a blank and the name (for the empty name,
// the unsolved levels, "[" `noSolution` "]") padded to 23 characters with the rank, then the
// levels in 5, the whole games in 7 and the points in 8 characters.
std::string ChampRow(int rank, const std::string& name, long levels, long games, long points,
                     const std::string& noSolution);
std::string ChampRow(int rank, const TChamp& champ, const std::string& noSolution);
// Every entry of the ranking, first place first.
std::vector<std::string> ChampRows(const TAllGames& catalogue, const std::string& noSolution);
// "<name> <suffix>" for the champion in first place; "!!!" when there is none with a name.
std::string ChampHeadline(const TAllGames& catalogue, const std::string& suffix);

// One line of the best-solutions list and the level it stands for. The game's name is kept
// whole: a name longer than its column would not read back from the text.
struct TSolLine {
  std::string Text;
  std::string Game;
  int Level = 0;
};

// The text of a line: the game name padded to 24 characters, two blanks, the level digit, "!"
// when the holder holds the whole game (a blank otherwise), a blank, one "*" per rating point in
// five columns, and the steps in 5 characters (blanks for a level without a solution, steps < 0).
std::string SolLineText(const std::string& game, int level, bool wholeGame, int rating, int steps);
// The levels whose stored best solution `holder` holds or, for the empty holder, the levels
// nobody has solved; sorted by their text without regard to letter case.
std::vector<TSolLine> SolutionLines(const TGameDB& catalogue, const std::string& holder);

}  // namespace qb
