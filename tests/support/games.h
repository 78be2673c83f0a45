#pragma once
// Small games for the tests, built through the model itself.

#include <string>
#include <vector>

#include "games/qb_mapset.h"
#include "support/boards.h"

namespace qb::test {

// A level: a walled corridor with the hero, `food` pieces of food to the right.
inline void CorridorLevel(TMap& m, const std::string& name, int food) {
  m.SetName(name);
  std::string row = "#H";
  for (int i = 0; i < food; ++i) row += " +";
  Draw(m, {"##########", row + "#", "##########"});
}

// A game of `levels` corridor levels, level i with i pieces of food.
inline void MakeGame(TMapSet& g, const std::string& name, int levels, int stars = 2) {
  g.NewGame(name, "Tester", stars);
  for (int i = 1; i <= levels; ++i) {
    TMap m;
    CorridorLevel(m, "Level " + std::to_string(i), i);
    g.AddLevelCopy(m);
  }
}

// Saves a game of the given boards in the folder, level i named "L<i>".
inline void SaveBoards(const std::string& folder, const std::string& name, int stars,
                       const std::vector<std::vector<std::string>>& levels) {
  TMapSet g;
  g.SetFolder(folder);
  g.NewGame(name, "Maker", stars);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    TMap m;
    // Appended, not "L" + ...: GCC 12 at -O3 takes that for an overlapping copy (bug 105651).
    m.SetName(std::string("L").append(std::to_string(i + 1)));
    Draw(m, levels[i]);
    g.AddLevelCopy(m);
  }
  g.SaveGame();
}

}  // namespace qb::test
