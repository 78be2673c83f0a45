#pragma once
// Start-up and close of the program: its folders, the settings file "quimbo.ini", the fonts it
// brings along, the housekeeping of loose data files, the splash box, and the order in which the
// window, the boxes and the game controller are made.

#include <QDialog>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/qb_settings.h"
#include "dialogs/qb_boxes.h"
#include "games/qb_folders.h"

class QLabel;

namespace qb {

inline constexpr const char* kProgramTitle = "Quimbo";
inline constexpr const char* kVersionText = "3.00";
// The name a running instance is found under, with the user id joined to it.
inline constexpr const char* kProgramID = "ZUZIZARURI";
// The splash box stays at least this long after the program started.
constexpr int kSplashMs = 3000;

// The folder of the game's own content: the program's folder when it holds the pictures, else
// the installed share folder beside it ("../share/quimbo/"), else the program's folder. Ends in
// "/".
std::string Find_Program_Folder(const std::string& exeFolder);
// The program folder when a file can be made and removed there; otherwise the fallback folder,
// made if need be (`fallbackUsed` tells); the program folder again when even that fails.
std::string Choose_Data_Folder(const std::string& programFolder, const std::string& fallback,
                               bool& fallbackUsed);
// Start-up housekeeping in the data folder: the first backups of the result files, and loose
// game, language, sound and picture files moved to their folders. Failures are silent.
void Copy_Data_Files(const TFolders& folders, const std::function<void(const std::string&)>& show);
// The folders of an installed program, whose shared folder is never written to: the player's
// data folder (made when missing) holds the settings, results and the games made in the editor
// ("qbg/"); the program folder's games are read beside them.
void Use_Installed_Folders(TFolders& folders, const std::string& dataFolder);
// A data folder apart from the program folder that has no solutions yet gets the program's
// shipped update files ("*.sox"), so the start-up merges the known best solutions into it.
void Offer_Shipped_Solutions(const TFolders& folders);
// Moves the data folder's files matching the pattern into the target folder (made when
// missing); a file whose name the target already holds stays.
void Move_Files(const std::string& dataFolder, const std::string& pattern,
                const std::string& target);
// Copies a text file line by line with CR LF ends, when the source exists and the target does
// not (or `overwrite`).
void Copy_Text_File(const std::string& source, const std::string& target, bool overwrite);
// The first name of a type face the system knows (letter case ignored); empty when none.
std::string First_Font(const std::vector<std::string>& names);

// The two faces the game names: "D24", the digits of the clock and the counters, and "T11", the
// fixed-pitch list type. Each is mapped to a face file for this run of the program.
class TFontSet final {
 public:
  TFontSet() = default;
  TFontSet(const TFontSet&) = delete;
  TFontSet& operator=(const TFontSet&) = delete;
  ~TFontSet() { Remove_Fonts(); }
  // Makes the faces available: the program folder's "QB_D24.ttf" / "QB_T11.ttf" when present,
  // else the system's seven-segment and mono faces. A face that cannot be had is skipped.
  void Install_Fonts(const std::string& programFolder);
  void Remove_Fonts();
  // The family behind a name ("D24"); empty when it was not installed.
  std::string Family(const std::string& name) const;

 private:
  struct TFace {
    std::string Name, Family;
    int Id = -1;
  };
  std::vector<TFace> FFaces;
};

// The small window shown while the program starts: the title picture, the version and a line
// telling what is being done. It also serves as the about box. A click closes it.
class TSplashBox final : public QDialog {
  Q_OBJECT

 public:
  explicit TSplashBox(const std::string& imageFolder, QWidget* parent = nullptr);
  // Shows the text on the progress line and lets the box paint it.
  void Set_Progress(const std::string& text);
  void Hide_Progress();
  QString Progress() const;
  void Set_Type(const std::string& family);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* xPic;
  QLabel* xTitle;
  QLabel* xVersion;
  QLabel* xProgress;
};

class TGameSound;
class THelpWindow;
class TMain;
class TQtClock;
class TQtDialogs;
class TQtWavePlayer;
class TDialogLanguage;
class TLanguages;
class TWinGame;
struct TBoxEnv;

// Everything the running program holds, made in start-up order.
class TProgram final {
 public:
  // Reads the settings and shows the splash box; `started` is when the program started.
  explicit TProgram(std::chrono::steady_clock::time_point started);
  ~TProgram();
  TProgram(const TProgram&) = delete;
  TProgram& operator=(const TProgram&) = delete;

  // Makes the window, the boxes and the controller, asks for the player and runs the event loop.
  int Run();
  // The error box, or the standard error stream before the box exists.
  void Show_Error(const std::exception& e);

  TSettings Settings;
  TFolders Folders;
  std::string ImageFolder;     // ends in "/"
  std::string LanguageFolder;  // ends in "/"
  bool FallbackData = false;   // the program folder could not be written to
  bool NoSplash = false;       // --no-splash: the splash box is not shown, nor waited for
  std::string FontName;        // the first of the preferred faces the system knows
  TFontSet Fonts;
  std::unique_ptr<TBoxEnv> Env;
  std::unique_ptr<TQtClock> Clock;
  std::unique_ptr<TQtWavePlayer> Wave;
  std::unique_ptr<TGameSound> Sound;
  std::unique_ptr<TQtDialogs> Dialogs;
  std::unique_ptr<TSplashBox> Splash;
  std::unique_ptr<TMain> Main;
  TDialogBoxes Boxes;
  std::unique_ptr<TLanguages> Languages;
  std::unique_ptr<TDialogLanguage> DialogTexts;
  THelpWindow* Help = nullptr;
  // Made after the window and destroyed before it.
  std::unique_ptr<TWinGame> Game;

 private:
  void Read_Settings();
  void Wait_Splash_Time();

  std::chrono::steady_clock::time_point FStarted;
};

// Loads the language of that name into the window, the message table and the boxes; "" keeps
// the language in force. A missing file changes nothing.
void Load_Language(TProgram& program, const std::string& name);

// Runs the program: start-up, the window's event loop, the close. Returns the exit code.
int Run_Program(int argc, char** argv);

}  // namespace qb
