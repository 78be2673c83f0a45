#pragma once
// The texts the game controller shows, in English until a language file replaces them.

#include <array>
#include <string>

namespace qb {

struct TTexts {
  static TTexts& Instance();
  void Reset();  // back to the built-in English

  std::array<std::string, 50> Msg;    // the message table
  std::array<std::string, 6> Rating;  // names of the ratings 0..5
  std::string NameUsed;               // a new game's name is taken
};

// The message table's entry i in the language in force.
inline const std::string& Msg(int i) {
  return TTexts::Instance().Msg[static_cast<std::size_t>(i)];
}

// Entries of the message table.
enum TMsg {
  msgReadOnly1 = 3,
  msgReadOnly2 = 4,
  msgPlayMode = 5,
  msgEditMode = 6,
  msgCongrats = 7,
  msgShortest = 8,
  msgPrevRecord = 9,
  msgNewResult = 10,
  msgWellDone = 11,
  msgKilled = 12,
  msgModified1 = 14,
  msgModified2 = 15,
  msgGoodbye1 = 16,
  msgGoodbye2 = 17,
  msgNoSolution1 = 18,
  msgNoSolution2 = 19,
  msgSaved1 = 21,
  msgSaved2 = 22,
  msgInProgress1 = 23,
  msgInProgress2 = 24,
  msgDelete = 35,
  msgFromUserList = 36,
  msgLevelsInGame = 37,
  msgSolutionsSavedAs = 38,
  msgLevelName = 39,
  msgBestKnown = 40,
  msgBy = 41,
  msgBestHere = 42,
  msgBestResultBy = 43,
  msgGameBy = 44,
  msgNumberOfLevels = 45,
  msgSkill = 46,
  msgSolutionsBy = 47,
  msgSavedAs = 48,
};

// Texts that no language changes.
inline constexpr const char* kCannotSave = "Game cannot be saved: some levels have errors.";
inline constexpr const char* kExitAnyway = "Do you still want to exit the editor?";

}  // namespace qb
