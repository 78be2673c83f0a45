#pragma once
// The game's main window, as a shell: the board view above, the strip of panels under it (load
// panel with clock and step counter, level buttons, editor palette, message strip), the menu bar
// of the actions, and the two timers. Every command goes through the controller's gate; every
// change of the game comes back through the bridge TUi, and the view state of the game decides
// what is shown.

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/qb_host.h"
#include "control/qb_inbase.h"
#include "control/qb_language.h"
#include "games/qb_folders.h"
#include "window/qb_actions.h"
#include "window/qb_boardview.h"
#include "window/qb_init.h"

class QFrame;
class QLabel;
class QLineEdit;
class QSystemTrayIcon;
class QTimer;
class QToolButton;

namespace qb {

class TGameSound;
class TMain;
class TShadowLabel;
class TTexture;
class TWinGame;

// The window as the game sees it. It keeps no state: each report acts on the main window.
class TUi final : public TInBase {
 public:
  explicit TUi(TMain& main) : M(main) {}

  void Draw_Cell(TPos p, TCell c) override;
  void Clear_Title() override;
  void Blank_Message() override;
  void Set_Access(int n) override;
  void Update_Edit_Menu() override;
  void Set_Level_Count(int n) override;
  void Level_Entered() override;
  void Show_Read_Only(bool on) override;
  void Redraw_Board() override;
  void Set_Caption(const std::string& text) override;
  void Status_Changed(int status) override;
  void Show_Access_All(bool on) override;
  void Show_Cheat_Menu(bool on) override;
  void Show_Time(const std::string& text) override;
  void Hero_Killed() override;
  void Editor_Mode(bool on) override;
  void Show_Level(int n) override;
  void Show_Level_Name(const std::string& text) override;
  void Show_Restore(bool on) override;
  void Show_Step_Back(bool on) override;
  void Show_Steps(const std::string& text) override;
  void Level_Solved() override;
  void Wait_Message() override;
  void View_Changed() override;
  void Game_Saved() override;
  void Show_Hint(int direction) override;

 private:
  TMain& M;
};

class TMain final : public QMainWindow, public TWindowTexts, private TBoardClient {
  Q_OBJECT

 public:
  // Window creation: the panels, the menus, the big board when the screen allows it, the title
  // picture and the bridge. The controller is connected afterwards with Set_Game.
  TMain(TSettings& settings, const TFolders& folders, TGameSound& sound, QWidget* parent = nullptr);
  ~TMain() override;

  void Set_Game(TWinGame* game);
  TWinGame* Game() const { return FGame; }
  TUi& Ui() { return *FUi; }
  TSettings& Settings() { return FSet; }
  TBoardView& Board() { return *xMap; }
  TActions& Actions() { return *FActions; }
  // The panel around the board, where boxes centre themselves.
  QWidget* Board_Panel() const;

  // Filled by start-up; each may stay empty.
  std::function<void(const std::exception&)> OnError;      // the error box
  std::function<void(const std::string&)> OnHelp;          // opens a help topic
  std::function<void(const std::string&)> OnLoadLanguage;  // the language loader
  std::function<void()> OnChampions;                       // the champions box
  std::function<void()> OnFirstShow;                       // closes the splash box
  std::function<void()> OnQuit;                            // ends the program without closing
  QDialog* AboutBox = nullptr;                             // shown by "About Quimbo..."
  TDialogs* Dialogs = nullptr;                             // the message box of "Game count..."
  // Draws a number lo..hi; the window's own generator unless replaced.
  std::function<int(int lo, int hi)> Random;

  // Runs a command through the controller's gate; an exception goes to the error box.
  void Run(const TCommandCall& call);
  // Runs a piece of the window and shows any exception it raises in the error box.
  void Guard(const std::function<void()>& command);
  void Show_Error(const std::exception& e);

  // ---- What the bridge asks of the window
  void Paint_Cell(TPos p, TCell c);
  void Show_Title_Picture();
  void Show_Message(const std::string& text);
  void Set_Size(bool big);
  void Place_Level_Buttons();
  void Place_Palette();
  void Load_Sprites(int n);
  void Random_Sprites();
  void Random_Sound();
  void Set_Fonts(const std::string& name, int charset, int size);
  // Shows what the game's view offers now: entries, menus, panels, level buttons, the clock.
  void Refresh_View();
  void Hide_Titles();
  void Show_No_Game_Text();
  // The message strip, empty, over the panels (a game box is about to open).
  void Blank_Strip();
  void Set_Level_Name(const std::string& text);
  void Set_Time_Text(const std::string& text);
  void Set_Steps_Text(const std::string& text);
  bool Message_Running() const;
  // A note in the message strip for a moment; unlike a message it blocks nothing.
  void Show_Note(const std::string& text);
  // The hero's next move: an arrow flashed beside him and a note under the board.
  void Show_Hint(int direction);
  const std::string& No_Game_Text() const { return FNoGameText; }

  // ---- Texts of a language file
  // The entry's caption; "&" marks the shortcut letter.
  void Set_Menu_Caption(TMenuEntry entry, const std::string& caption) override;
  // The text of the message strip when no game is loaded; shown at once.
  void Set_No_Game_Text(const std::string& text) override;
  void Set_Clock_Hint(const std::string& text) override;
  void Set_Steps_Hint(const std::string& text) override;
  // "Game count...", the "Random" entries and the words over the title picture.
  void Extra_Texts_Changed() override;
  // The entry a language line names; null for none.
  QAction* Menu_Entry(TMenuEntry entry) const;

  // ---- Menus built from what is on disk, and the options
  void FormShow();
  void Build_Language_Menu();
  void Build_Sound_Menu();
  void Build_Graphics_Menu();
  void Choose_Sound(int i);  // 0 is "Off"
  void Choose_Random_Sound();
  void Choose_Sprites(int n);
  void Choose_Random_Sprites(bool big);
  void Toggle_Colors();
  void Choose_Language(int i);  // 1..24
  void Show_Count();
  void Show_Hall();
  void Open_Web_Page();
  void Show_About();
  // Hides the program in the notification area, or minimises it when there is none.
  void Hide_To_Tray();
  // Full screen and back to the window as it was (maximised or not).
  void Toggle_Full_Screen();
  // Lays out the board, the strip and the title at the window's first size and loads their
  // pictures; once only, and at the latest when the window is first shown.
  void Lay_Out();
  // Shows the window at the size, maximised or full screen as the settings keep it.
  void Show_As_Kept();
  // A later start of the program asks the window to come forward: a command for when none runs.
  void Activate_Requested();
  // The window to the front, restored when minimised or hidden, with the box it shows.
  void Bring_To_Front();
  // True when the window may close; asks the player.
  bool FormCloseQuery();
  // Writes the settings.
  void FormClose();

  // ---- Events
  // A key as the window sees it before its controls; true when the key was used up.
  bool onKey(int key, Qt::KeyboardModifiers mods, Qt::MouseButtons buttons);
  void onLevelButton(int n);
  void onTool(int tag);
  void onLoadPanel();
  void onClockTick();
  void onMessageTimer();
  void onHelpButton();

  // ---- State
  int Cell() const { return xMap->Cell(); }
  bool Big() const { return xMap->Big(); }
  bool Input_Enabled() const { return FInput; }
  bool Title_Shown() const { return xMap->Title_Shown(); }
  int Tool() const { return FTool; }
  int Theme_Count() const { return FThemeCount; }
  const std::string& Theme_Name(int i) const;
  const QImage& Sprite(bool big, int k) const { return xMap->Sprite(big, k); }
  bool Set_Available(int n) const;
  const std::string& Language_Name(int i) const;
  // The language in use; "English" for the built-in texts.
  std::string LanguageName = "English";
  // The level button n shows its number in grey (it is not the current level's).
  bool Level_Grayed(int n) const;
  // The palette button with that tool shows its picture in grey (it is not down).
  bool Tool_Grayed(int tag) const;
  // A menu entry by its name ("mLoad"), or the entry of a menu ("mFile"); null when none.
  QAction* Entry(const std::string& name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool Board_Pressed(int col, int row) override;
  void Board_Painted(int col1, int row1, int col2, int row2) override;
  void Carry_Out(const TCommandCall& call);
  void Create_Components();
  // The least size of the central area: the board's own layout of the current size.
  QSize Least_Size() const;
  // Lays out the board panel and the strip over the central area as it is now.
  void Layout_Window();
  void Place_Titles();
  void Set_Title_Fonts();
  void Set_Level_Grayed(int n, bool grayed);
  void Update_Palette_Pictures();
  void Load_Panel_Texture();
  QPixmap Load_First_Picture(const std::vector<std::string>& names) const;
  void Check_Sound_Entry(QAction* entry);
  void Check_Sprite_Entry(QAction* entry);
  QAction* Sound_Entry(int i) const;
  QAction* Sprite_Entry(int n) const;
  QAction* Language_Entry(int i) const;
  static bool Set_On_Disk(const std::string& imageFolder, int n);

  TSettings& FSet;
  TFolders FFolders;
  std::string FImageFolder;
  std::string FLanguageFolder;
  TGameSound& FSound;
  TWinGame* FGame = nullptr;
  std::unique_ptr<TUi> FUi;
  TActions* FActions = nullptr;
  QSystemTrayIcon* FTray = nullptr;

  // Components: object names as the window's own names, so the language loader and tests find
  // them by name.
  QWidget* xCentral;
  QFrame* xiPanel;
  TBoardView* xMap;
  std::array<TShadowLabel*, 3> xTit{};
  QFrame* xLoad;
  QLabel* xLoadLab;
  QFrame* xClock;
  TShadowLabel* xClockLab;
  QFrame* xSteps;
  TShadowLabel* xStepsLab;
  QFrame* xButPan;
  std::array<QToolButton*, 9> xb{};
  QFrame* xPalette;
  std::array<QToolButton*, 8> xo{};
  QFrame* xUnder;
  QLabel* xUnderLab;
  std::array<TTexture*, 6> xImg{};
  QLineEdit* xFakeEdit;
  QToolButton* xWidget;
  QTimer* xTim;
  QTimer* xMessTim;

  std::array<QPixmap, 9> FNumbers;
  std::array<bool, 9> FGrayed{};
  std::string FNoGameText = "Click here to load a game";
  int FButtons = 0;  // level buttons laid out
  bool FInput = true;
  bool FFirstResize = true;
  bool FLaidOut = false;
  bool FShownOnce = false;
  bool FClosing = false;     // the close has been accepted
  bool FCloseAsked = false;  // a close waits for the running command to end
  bool FNote = false;        // a note that blocks nothing is in the message strip
  QTimer* FNoteTimer = nullptr;
  QAction* FSpriteEntry = nullptr;
  QAction* FSoundEntry = nullptr;
  QAction* FLangEntry = nullptr;
  int FThemeCount = 0;
  std::array<std::string, 17> FThemes;     // 1..16: the themes' names
  std::array<std::string, 25> FLanguages;  // 1..24: the languages' names
  std::string FTitleFamily;
  int FLastTheme = 1;
  int FTool = 1;
};

}  // namespace qb
