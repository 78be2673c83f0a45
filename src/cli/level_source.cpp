/*
 * Turns a designer's level source into a TMapSet, and a TMapSet back into source text.
 * TSourceReader goes through the text line by line. The header lines come first, then each Level
 * line followed by its rows between bars. Rows gather in FRows until the next Level line or the
 * end of the text. EndLevel then centres them on a board, checks that the board can be played and
 * adds a copy of it to the game. Reading stops at the first problem and writes "line N: why" into
 * the caller's string.
 */
#include "cli/level_source.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "games/qb_names.h"
#include "model/d_text.h"

namespace qb {

namespace {

// Blanks and control characters around a field are not part of it.
std::string Trimmed(const std::string& s) {
  // Every byte up to and including the space counts as blank, tabs and CR among them. The unsigned
  // cast keeps bytes from 128 up, so " \tab\r" gives "ab".
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// The key must start the line. The rest is trimmed, so "Level:First" and "Level:  First" give the
// same value.
bool HasKey(const std::string& line, const std::string& key, std::string& value) {
  if (line.compare(0, key.size(), key) != 0) return false;
  value = Trimmed(line.substr(key.size()));
  return true;
}

// Why a board cannot be played, or empty when it can.
std::string Unplayable(const TMap& m) {
  // The checks run in order and the first reason found is returned.
  if (m.HeroPos() == 0) return "has no hero";
  if (m.N_Food() == 0) return "has no food";
  // Rows stop one short of MapRows, so r + 1 is always still on the board, and the bottom row has
  // no cell below it.
  for (int r = 1; r < MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) {
      if (Falls(m.Get(MakePos(r, c))) && m.Get(MakePos(r + 1, c)) == Empty) {
        return "has an object over an empty cell";
      }
    }
  }
  return "";
}

class TSourceReader final {
 public:
  TSourceReader(TMapSet& game, std::string& error) : FGame(game), FError(error) {}
  bool Read(const std::string& text);

 private:
  bool Fail(const std::string& why) { return FailAt(FLine, why); }
  // Line 0 is the end of the text.
  bool FailAt(int line, const std::string& why) {
    FError = (line > 0 ? "line " + std::to_string(line) : std::string("at the end")) + ": " + why;
    return false;
  }
  bool Header(const std::string& line);
  // Places the rows read for the current level in the middle of a board and adds it.
  bool EndLevel();

  TMapSet& FGame;
  std::string& FError;
  // Counts every line, blank and comment lines too, so reported numbers match the lines of the
  // text.
  int FLine = 0;
  // The line of the current Level, where problems of the whole level are reported.
  int FLevelLine = 0;
  bool FHaveGame = false;
  bool FInLevel = false;
  std::string FLevelName;
  std::vector<std::string> FRows;
};

bool TSourceReader::Read(const std::string& text) {
  TTextReader in(text);
  std::string line;
  while (in.ReadLine(line)) {
    ++FLine;
    std::string value;
    // A row is recognised only when '|' is the very first character; a bar after blanks falls
    // through to the trimmed checks below.
    if (!line.empty() && line[0] == '|') {
      if (!FInLevel) return Fail("a board row before the first level");
      // The last bar closes the row: "|#H|  " gives the row "#H", while a lone "|" has end 0 and
      // fails.
      const std::size_t end = line.rfind('|');
      if (end == 0) return Fail("a board row needs a closing bar");
      if (!Trimmed(line.substr(end + 1)).empty()) return Fail("text after the closing bar");
      const std::string row = line.substr(1, end - 1);
      if (row.size() > static_cast<std::size_t>(MapCols)) {
        return Fail("a row wider than " + std::to_string(MapCols) + " cells");
      }
      for (const char ch : row) {
        // Any letter that CellOfLetter maps to Empty is refused unless it is a blank.
        if (ch != ' ' && CellOfLetter(ch) == Empty) {
          return Fail(std::string("unknown cell letter '") + ch + "'");
        }
      }
      // The row count is tested only after the row itself has passed its checks.
      if (FRows.size() >= static_cast<std::size_t>(MapRows)) {
        return Fail("more than " + std::to_string(MapRows) + " rows");
      }
      FRows.push_back(row);
      continue;
    }
    const std::string trimmed = Trimmed(line);
    // Blank and ';' lines are skipped before the level test, so they may also stand between the
    // rows of a level.
    if (trimmed.empty() || trimmed[0] == ';') continue;
    if (HasKey(trimmed, "Level:", value)) {
      if (!FHaveGame) return Fail("a level before the Game line");
      // The previous level is closed first, so its errors are reported before the level count is
      // checked.
      if (FInLevel && !EndLevel()) return false;
      if (FGame.N_Lev() >= MaxLev) return Fail("more than " + std::to_string(MaxLev) + " levels");
      // A level of that name would read back as the end of the level list.
      if (!CleanLevelName(value)) return Fail("a level cannot be named '" + value + "'");
      FInLevel = true;
      FLevelName = value;
      FLevelLine = FLine;
      FRows.clear();
      continue;
    }
    // Once the first Level line is read FInLevel stays true until the end, so header lines may
    // appear only before the levels.
    if (FInLevel) return Fail("only board rows between bars belong to a level");
    if (!Header(trimmed)) return false;
  }
  // The last level is closed at the end of the text, since no Level line follows it.
  if (FInLevel && !EndLevel()) return false;
  if (!FHaveGame) return FailAt(0, "no Game line");
  if (FGame.N_Lev() == 0) return FailAt(0, "no levels");
  return true;
}

bool TSourceReader::Header(const std::string& line) {
  std::string value;
  if (HasKey(line, "Game:", value)) {
    if (FHaveGame) return Fail("a second Game line");
    if (GameFileName(value, "").empty() || value.find('|') != std::string::npos) {
      return Fail("a game needs a name that makes a file name, without '|'");
    }
    // Stars before the name are how a game file stores its rating.
    if (value.front() == '*') return Fail("a game name cannot start with '*'");
    // The game starts with an empty author and 0 stars, and later Author and Stars lines replace
    // them. A repeated Author line keeps the last one.
    FGame.NewGame(value, "", 0);
    FHaveGame = true;
    return true;
  }
  if (!FHaveGame) return Fail("the source must start with the Game line");
  if (HasKey(line, "Author:", value)) {
    FGame.SetAuthor(value);
    return true;
  }
  if (HasKey(line, "Stars:", value)) {
    int stars = -1;
    const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), stars);
    if (ec != std::errc() || p != value.data() + value.size() || stars < 0 || stars > 4) {
      return Fail("Stars must be 0 to 4");
    }
    FGame.SetStars(stars);
    return true;
  }
  return Fail("unknown line '" + line + "'");
}

bool TSourceReader::EndLevel() {
  FInLevel = false;
  // Problems of a whole level are told at its Level line.
  if (FRows.empty()) return FailAt(FLevelLine, "level '" + FLevelName + "' has no rows");
  std::size_t width = 0;
  for (const std::string& r : FRows) width = std::max(width, r.size());
  // The rows are centred with the extra space rounded down, so an odd spare row or column goes
  // below or to the right. The + 1 below is needed because board positions count from 1.
  const int top = (MapRows - static_cast<int>(FRows.size())) / 2;
  const int left = (MapCols - static_cast<int>(width)) / 2;
  TMap m;
  m.SetName(FLevelName);
  // Heroes are counted while cells are placed. Two or more are refused here, and none is refused
  // by Unplayable.
  int heroes = 0;
  for (std::size_t r = 0; r < FRows.size(); ++r) {
    for (std::size_t c = 0; c < FRows[r].size(); ++c) {
      const TCell cell = CellOfLetter(FRows[r][c]);
      if (cell == Hero) ++heroes;
      // Blanks and the cells past the end of a short row are not put, so the board keeps what it
      // holds there.
      if (cell != Empty) {
        m.Put(MakePos(top + static_cast<int>(r) + 1, left + static_cast<int>(c) + 1), cell);
      }
    }
  }
  if (heroes > 1) return FailAt(FLevelLine, "level '" + FLevelName + "' has more than one hero");
  const std::string why = Unplayable(m);
  if (!why.empty()) return FailAt(FLevelLine, "level '" + FLevelName + "' " + why);
  FGame.AddLevelCopy(m);
  return true;
}

}  // namespace

bool ReadLevelSource(const std::string& text, TMapSet& game, std::string& error) {
  TSourceReader reader(game, error);
  return reader.Read(text);
}

// Each level is written as all MapRows by MapCols cells, so reading it back gives top and left
// offsets of 0 and puts every cell back in its place.
std::string WriteLevelSource(const TMapSet& game) {
  TTextWriter out;
  out.WriteLine("Game: " + game.GameName());
  out.WriteLine("Author: " + game.Author());
  out.WriteLine("Stars: " + std::to_string(game.Stars()));
  for (int l = 1; l <= game.N_Lev(); ++l) {
    const TMap& m = *game.Map(l);
    out.WriteLine("Level: " + m.Name());
    for (int r = 1; r <= MapRows; ++r) {
      std::string row = "|";
      for (int c = 1; c <= MapCols; ++c) row += LevelLetter(m.Get(MakePos(r, c)));
      out.WriteLine(row + "|");
    }
  }
  return out.Text();
}

}  // namespace qb
