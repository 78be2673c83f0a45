#pragma once
// The texts a language file may add after its 145: files of the old length still load and
// leave these in English.

#include <string>

namespace qb {

// In the order of their lines in the file.
enum TExtraText : int {
  xtCount,          // "Game &count..." of the File menu
  xtGames,          // "Games:" in the count message
  xtLevels,         // "Levels:" in the count message
  xtRandomSound,    // "Random" of the Sound menu
  xtRandomSprites,  // "&Random" of the Small and Big menus
  xtWelcome,        // "Welcome to", over the title picture
  xtWelcomeLine,    // the line under the title
  xtVersion,        // "Version" on the splash box
  xtCopying,        // the start-up's status texts on the splash box
  xtBuildingGames,
  xtLoadingSolutions,
  xtUpdatingSolutions,
  xtPopulatingLog,
  xtCleaningLog,
  xtPopulatingHall,
  xtInitDone,
  xtHelpTitle,     // the help window's title
  xtBrowserError,  // the web browser could not be started
  kExtraTexts
};

// The text in the language in force.
const std::string& Extra_Text(TExtraText t);
void Set_Extra_Text(TExtraText t, std::string text);
// Back to the built-in English.
void Reset_Extra_Texts();
// The English text.
const char* Built_In_Extra(TExtraText t);
// A start-up status text (given in English by the catalogue) in the language in force;
// unchanged when it is none of the known ones.
std::string Status_Text(const std::string& english);

}  // namespace qb
