/*
 * Holds the extra texts in one table of strings, built on first use from the built-in English and
 * indexed by TExtraText. Set_Extra_Text replaces one entry and Reset_Extra_Texts copies all the
 * English back. The formatting Extra_Text fills in up to three arguments. Status_Text turns a
 * start-up status text given in English into the text in force by matching it against the English
 * entries.
 */
#include "control/qb_moretexts.h"

#include <array>

namespace qb {

namespace {

// The built-in English, one entry per TExtraText in enum order: an entry's position is its index.
constexpr std::array<const char*, kExtraTexts> kBuiltIn = {
    "Game &count...",
    "Games:",
    "Levels:",
    "Random",
    "&Random",
    "Welcome to",
    "Puzzles, pictures and sounds made for this game",
    "Version",
    "Copying data files...",
    "Building game DB...",
    "Loading solutions...",
    "Updating solutions...",
    "Populating Log DB",
    "Cleaning up Log DB",
    "Populating Hall of Champions",
    "Initialization done.",
    "Quimbo Help",
    "Browser launch error",
    "&Full screen\tF11",
    "&Replay speed",
    "&Slow",
    "&Normal",
    "&Fast",
    "&Instant",
    "&Undo\tCtrl+Z",
    "&Redo\tCtrl+Y",
    "Chec&k level...",
    "&Hint\tCtrl+H",
    "Game saved.",
    "Hint: %1",
    "Up",
    "Down",
    "Left",
    "Right",
    "Level",
    "%1 can be played.",
    "It cannot be played as it is.",
    "It can be won in %1 steps, and in no fewer.",
    "It can be won in %1 steps; fewer may do (not proven the shortest).",
    "It can never be won: no way of moving eats all the food.",
    "The check was cancelled before it found a solution.",
    "No solution was found in time; every solution has at least %1 steps.",
    "The best known solution has %1 steps.",
    "There is no way to win from here: step back or start again.",
    "No hint was found in time.",
    "Looking for a hint",
    "Checking %1",
    "%1 boards looked at",
    "The game has no level.",
    "no hero",
    "no food",
    "%1 heroes",
    "a %1 at row %2, column %3 would fall at the start",
    "stone",
    "box",
    "bomb",
    "&Mushrooms",
    "&Extra",
    "&User",
    "Help",
    "%1 levels replayed",
    "Cannot load the picture %1",
    "None",
    "Ready",
    "Play",
    "Replay",
    "Done",
    "Edit",
    "Modified",
};

std::array<std::string, kExtraTexts>& Texts() {
  // The function-local static is built once, on the first call, by copying every built-in text, so
  // any lookup or set finds a full table.
  static std::array<std::string, kExtraTexts> texts = [] {
    std::array<std::string, kExtraTexts> t;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = kBuiltIn[i];
    return t;
  }();
  return texts;
}

}  // namespace

const std::string& Extra_Text(TExtraText t) {
  return Texts()[static_cast<std::size_t>(t)];
}

void Set_Extra_Text(TExtraText t, std::string text) {
  Texts()[static_cast<std::size_t>(t)] = std::move(text);
}

void Reset_Extra_Texts() {
  for (std::size_t i = 0; i < kBuiltIn.size(); ++i) Texts()[i] = kBuiltIn[i];
}

std::string Extra_Text(TExtraText t, const std::string& a1, const std::string& a2,
                       const std::string& a3) {
  std::string s = Extra_Text(t);
  const std::string* args[] = {&a1, &a2, &a3};
  for (int i = 0; i < 3; ++i) {
    // Each pass replaces only the first "%1", "%2" or "%3". For example, "%1 heroes" with a1 "3"
    // gives "3 heroes". A missing mark leaves the text as it is, and a second "%1" stays. Because
    // the passes run in order, a "%2" inside a1 would itself be replaced by a2.
    const std::string mark = {'%', static_cast<char>('1' + i)};
    const std::size_t at = s.find(mark);
    if (at != std::string::npos) s.replace(at, mark.size(), *args[i]);
  }
  return s;
}

const char* Built_In_Extra(TExtraText t) {
  return kBuiltIn[static_cast<std::size_t>(t)];
}

std::string Status_Text(const std::string& english) {
  // Only the status texts xtCopying..xtInitDone are searched. They are compared with the English
  // array, not the table in force, so the match holds whatever language is loaded.
  for (int t = xtCopying; t <= xtInitDone; ++t) {
    if (english == kBuiltIn[static_cast<std::size_t>(t)]) {
      return Extra_Text(static_cast<TExtraText>(t));
    }
  }
  return english;
}

}  // namespace qb
