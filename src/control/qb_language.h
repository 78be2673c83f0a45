#pragma once
// Language files: every text the player sees exists in English inside the program, and a
// language file ("*.qbx" in the language folder) replaces them. The loader reads the file in a
// fixed order and hands each text to where it belongs: the main window through TWindowTexts,
// the dialog boxes through TDialogTexts, the game's message tables directly.

#include <functional>
#include <string>
#include <vector>

namespace qb {

// The first line of every language file, compared exactly (no trimming).
inline constexpr const char* kLanguageVersion = "2.37";
// The texts of a file, after the version line.
inline constexpr int kLanguageTexts = 145;
// The language of the built-in texts.
inline constexpr const char* kBuiltInLanguage = "English";
// Shown for a file of another version. No language changes it.
inline constexpr const char* kIncompatibleLanguage = "Incompatible language (.qbx) file";

// The menu entries whose captions a language sets. The number of an entry read from the file is
// its line in the file's block of menu captions; the lines 39, 49, 54 and 56 hold places that
// are not used. The big picture sets 5, 6 and 7 take the captions of sets 1, 3 and 4, and the
// play and edit mode entries take messages 5 and 6 (the edit mode entry first gets line 9).
enum class TMenuEntry : int {
  File = 1,
  Load = 2,
  New = 3,
  Replace = 4,
  Merge = 5,
  Save = 6,
  Export = 7,
  Best = 8,
  EditMode = 9,
  DelPlay = 10,
  Player = 11,
  Hall = 12,
  Exit = 13,
  Game = 14,
  StepBack = 15,
  GiveUp = 16,
  Take = 17,
  Restore = 18,
  PlayBack = 19,
  Show = 20,
  GamInfo = 21,
  LevInfo = 22,
  Edit = 23,
  Add = 24,
  Remove = 25,
  Clear = 26,
  MoveUp = 27,
  MoveDown = 28,
  Copy = 29,
  MovMap = 30,
  MUp = 31,
  MDown = 32,
  MLeft = 33,
  MRight = 34,
  LevName = 35,
  GameName = 36,
  Options = 37,
  Language = 38,
  Sound = 40,
  SoundOff = 41,
  Graphics = 42,
  Small = 43,
  Big = 44,
  Spr1 = 45,
  Spr2 = 46,
  Spr3 = 47,
  Spr4 = 48,
  Color = 50,
  HelpMenu = 51,
  Help = 52,
  Browse = 53,
  About = 55,
  // Not read from a line of their own.
  Spr5 = 57,
  Spr6 = 58,
  Spr7 = 59,
  PlayMode = 60,
};

// The number of menu captions a file holds, places that are not used included.
inline constexpr int kMenuCaptionLines = 56;
// True for the lines of the menu block that name an entry.
bool IsMenuEntryLine(int line);
// The English caption of an entry: what the window shows before a language is loaded.
const char* BuiltInCaption(TMenuEntry entry);
// The other English texts of the main window.
inline constexpr const char* kBuiltInNoGameText = "Click here to load a game";
inline constexpr const char* kBuiltInClockHint = "Time on this level";
inline constexpr const char* kBuiltInStepsHint = "No.of steps";

// The next text of the open file; the boxes pull their texts through it in file order. Error
// errReadGame when the file ends first.
using TTextSource = std::function<std::string()>;

// The main window's part of a language: its menus, the message strip and two hints.
class TWindowTexts {
 public:
  virtual ~TWindowTexts() = default;
  virtual void Set_Menu_Caption(TMenuEntry entry, const std::string& caption) = 0;
  // The strip's text while no game is loaded; it is put on the strip at once as well.
  virtual void Set_No_Game_Text(const std::string& text) = 0;
  // The hints of the clock and of the step counter.
  virtual void Set_Clock_Hint(const std::string& text) = 0;
  virtual void Set_Steps_Hint(const std::string& text) = 0;
  // The optional texts after the 145 have been read (Extra_Text); English where the file ends.
  virtual void Extra_Texts_Changed() {}
};

// The dialog boxes' part: each takes its own block, in this order, pulling exactly the number of
// texts given beside it; and the error box that tells about a file of another version.
class TDialogTexts {
 public:
  virtual ~TDialogTexts() = default;
  static constexpr int kCongratTexts = 4;  // the four lines of the congratulation box
  static constexpr int kAlertTexts = 3;    // Yes, No, Cancel of the message box
  static constexpr int kNameTexts = 2;     // the name box's prompts
  static constexpr int kGameTexts = 5;     // the game selection box
  static constexpr int kPlayerTexts = 1;   // the player box
  static constexpr int kChampTexts = 7;    // the Hall of Champions
  static constexpr int kSolTexts = 3;      // the best-solutions box
  virtual void Congrat_Texts(const TTextSource& next) = 0;
  virtual void Alert_Texts(const TTextSource& next) = 0;
  virtual void Name_Texts(const TTextSource& next) = 0;
  virtual void Game_Texts(const TTextSource& next) = 0;
  virtual void Player_Texts(const TTextSource& next) = 0;
  virtual void Champ_Texts(const TTextSource& next) = 0;
  virtual void Sol_Texts(const TTextSource& next) = 0;
  // A file was refused: shows the message in the error box.
  virtual void Refused(const std::string& message) = 0;
};

// What became of a request to load a language.
enum class TLanguageResult {
  Missing,       // no such file: nothing changed, nothing shown
  Incompatible,  // wrong version line: nothing changed, the refusal shown
  Loaded,        // every text replaced
};

// The significant text of a line: blanks and control characters trimmed from both ends. Lines
// whose text is empty or begins with ":" are spacing and comments.
std::string LanguageText(const std::string& line);
bool IsSignificant(const std::string& text);

// Reads the texts of a language file held in memory and hands them out. A wrong version line
// changes nothing and is refused through `dialogs`; otherwise `accepted` runs before the first
// text is taken. A file that ends early keeps the texts taken so far and raises errReadGame.
TLanguageResult ReadLanguage(const std::string& bytes, TWindowTexts& window, TDialogTexts& dialogs,
                             const std::function<void()>& accepted = {});

// Only the optional texts after the 145 of a language file in memory, for what is shown before
// the window exists (the splash box). A file of another version or one that ends early changes
// nothing.
void ReadExtraTexts(const std::string& bytes);

// The language files of a folder, and the one language in force.
class TLanguages final {
 public:
  // `folder` ends in "/".
  explicit TLanguages(std::string folder) : FFolder(std::move(folder)) {}

  // Loads the language of that name (ProperCase of the name; file found without regard to
  // letter case). A missing file is ignored; a file of another version is refused through
  // `dialogs`. errReadGame when the file cannot be read or ends early: the texts taken so far
  // stay, and so does the new name.
  TLanguageResult Load_Language(const std::string& name, TWindowTexts& window,
                                TDialogTexts& dialogs);

  // The language in force: "English" (the built-in texts) until a file has been accepted.
  const std::string& Current() const { return FCurrent; }
  // The languages of the folder's "*.qbx" files, in ProperCase, in name order.
  std::vector<std::string> List() const;
  // The file of a language, as spelt on disk when it exists.
  std::string FileOf(const std::string& name) const;

 private:
  std::string FFolder;
  std::string FCurrent = kBuiltInLanguage;
};

}  // namespace qb
