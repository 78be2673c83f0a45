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
  // The window's newer entries, notes and the designer's tools; "%1".."%3" stand for numbers
  // and names put in.
  xtFullScreen,
  xtReplaySpeed,
  xtSlow,
  xtNormal,
  xtFast,
  xtInstant,
  xtUndo,
  xtRedo,
  xtCheckLevel,
  xtHint,
  xtGameSaved,
  xtHintNote,
  xtUp,
  xtDown,
  xtLeft,
  xtRight,
  xtLevelWord,
  xtCanBePlayed,
  xtCannotPlay,
  xtWonIn,
  xtWonInMaybe,
  xtNeverWon,
  xtCheckCancelled,
  xtCheckGaveUp,
  xtBestKnown,
  xtNoWayFromHere,
  xtNoHint,
  xtLookingForHint,
  xtChecking,
  xtBoardsSeen,
  xtNoLevels,
  xtNoHero,
  xtNoFood,
  xtHeroes,
  xtWouldFall,
  xtStone,
  xtBox,
  xtBomb,
  // The Big menu's last three picture sets, the hint of the title bar's help button, the note
  // after all solutions were played, a congratulation picture that cannot be loaded, and the
  // words of the cheat caption: the play status, then the editor's two states.
  xtMushrooms,
  xtExtraSprites,
  xtUserSprites,
  xtHelpButton,
  xtLevelsReplayed,
  xtNoPicture,
  xtStatusNone,
  xtStatusReady,
  xtStatusPlay,
  xtStatusReplay,
  xtStatusDone,
  xtEditing,
  xtModified,
  kExtraTexts
};

// The text in the language in force.
const std::string& Extra_Text(TExtraText t);
void Set_Extra_Text(TExtraText t, std::string text);
// Back to the built-in English.
void Reset_Extra_Texts();
// The English text.
const char* Built_In_Extra(TExtraText t);
// The text with "%1", "%2", "%3" replaced by the arguments.
std::string Extra_Text(TExtraText t, const std::string& a1, const std::string& a2 = {},
                       const std::string& a3 = {});
// A start-up status text (given in English by the catalogue) in the language in force;
// unchanged when it is none of the known ones.
std::string Status_Text(const std::string& english);

}  // namespace qb
