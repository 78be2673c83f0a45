#pragma once
// The game's main window: the board drawn from sprite pictures, the panels under it, the menu
// bar, the keyboard, the mouse and the two timers. Every command goes to the game controller;
// every change of the game comes back through TUi.

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "games/qb_folders.h"
#include "ui/qb_host.h"
#include "ui/qb_inbase.h"
#include "ui/qb_init.h"
#include "ui/qb_language.h"

class QAction;
class QLineEdit;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolButton;

namespace qb {

class TGameSound;
class TMain;
class TWinGame;

// The board picture: the cells drawn on an image of the board's size, or the title picture
// stretched over the whole area. Mouse presses, moves and releases go to the window.
class TBoard final : public QWidget {
  Q_OBJECT

 public:
  TBoard(TMain& main, QWidget* parent);

  QImage& Image() { return FImage; }
  const QImage& Image() const { return FImage; }
  // A fresh black image of that size.
  void New_Image(QSize size);
  void Set_Title(const QPixmap& picture) { FTitle = picture; }
  const QPixmap& Title() const { return FTitle; }
  void Set_Stretched(bool on);
  bool Stretched() const { return FStretched; }
  // Inverts the pixels of the outline of the rectangle with these corners; twice restores them.
  void Invert_Outline(int xa, int ya, int xb, int yb);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TMain& FMain;
  QImage FImage;
  QPixmap FTitle;
  bool FStretched = false;
};

// A label whose text has a 2-pixel black shadow to the lower right, on a clear background.
class TShadowLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit TShadowLabel(QWidget* parent);
  void Set_Color(const QColor& color);
  QColor Color() const { return FColor; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor FColor = Qt::red;
};

// A panel's texture: one picture repeated over the panel, under its other contents.
class TTexture final : public QWidget {
  Q_OBJECT

 public:
  explicit TTexture(QWidget* parent);
  void Set_Picture(const QPixmap& picture);
  const QPixmap& Picture() const { return FPicture; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap FPicture;
};

// The window as the game sees it. It keeps no state: each report acts on the main window.
class TUi final : public TInBase {
 public:
  explicit TUi(TMain& main) : M(main) {}

  void Draw_Cell(TPos p) override;
  void Enable_Input(bool on) override;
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
  void Modified_Changed(bool on) override;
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

 private:
  TMain& M;
};

// The main window. Its components carry their names (object names too), so the bridge, the
// language loader and the tests find them. A language file reaches it as TWindowTexts.
class TMain final : public QMainWindow, public TWindowTexts {
  Q_OBJECT

 public:
  // Window creation: the tables, the panel texture, the big board when the screen allows it, the
  // title picture and the bridge. The controller is connected afterwards with Set_Game.
  TMain(TSettings& settings, const TFolders& folders, TGameSound& sound, QWidget* parent = nullptr);
  ~TMain() override;

  void Set_Game(TWinGame* game) { FGame = game; }
  TWinGame* Game() const { return FGame; }
  TUi& Ui() { return *FUi; }
  TSettings& Settings() { return FSet; }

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

  // Runs a command and shows any exception it raises in the error box.
  void Guard(const std::function<void()>& command);
  void Show_Error(const std::exception& e);

  // ---- Board, panels and pictures
  void Paint_Cell(TPos p);
  void Show_Title_Picture();
  void Show_Message(const std::string& text);
  void Set_Size(bool big);
  void Place_Level_Buttons();
  void Place_Palette();
  void Load_Sprites(int n);
  void Random_Sprites();
  void Random_Sound();
  void Set_Fonts(const std::string& name, int charset, int size);
  void Set_Input(bool on);
  void Set_Title_Shown(bool on) { FTitleShown = on; }
  // The clock and step counter's colour: yellow in play, lime in a replay, grey at the end.
  void Set_Clock_Color(const QColor& color);
  void Set_Level_Grayed(int n, bool grayed);
  const std::string& No_Game_Text() const { return FNoGameText; }

  // ---- Texts of a language file
  // The entry's caption; "&" marks the shortcut letter.
  void Set_Menu_Caption(TMenuEntry entry, const std::string& caption) override;
  // The text of the message strip when no game is loaded; shown at once.
  void Set_No_Game_Text(const std::string& text) override;
  void Set_Clock_Hint(const std::string& text) override;
  void Set_Steps_Hint(const std::string& text) override;
  // The entry a language line names; null for none.
  QAction* Menu_Entry(TMenuEntry entry) const;

  // ---- Menus
  void FormShow();
  void Build_Language_Menu();
  void Build_Sound_Menu();
  void Build_Graphics_Menu();
  // True when the window may close; asks the player.
  bool FormCloseQuery();
  // Writes the settings.
  void FormClose();
  // Hides the program in the notification area, or minimises it when there is none.
  void Hide_To_Tray();

  // ---- Events
  // A key as the window sees it before its controls; true when the key was used up.
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift, Qt::MouseButtons buttons);
  void xMapMouseDown(Qt::MouseButton button, int x, int y);
  void xMapMouseMove(int x, int y);
  void xMapMouseUp(Qt::MouseButton button, int x, int y);
  void xbClick(int n);
  void xobClick(int tag);
  void xLoadClick();
  void xTimTimer();
  void xMessTimTimer();
  void xWidgetClick();

  // ---- Handlers of the option menus
  void mSoundClick(int i);  // 0 is "Off"
  void mRanSoundClick();
  void mSprClick(int n);
  void mRandomClick(bool big);
  void mColorClick();
  void mLangClick(int i);  // 1..24
  void mBoosterClick();
  void mCountClick();
  void mHallClick();
  void mBrowseClick();
  void mAboutClick();
  void mKillSolClick();

  // ---- State
  int Cell() const { return FCell; }
  bool Big() const { return FBig; }
  bool Input_Enabled() const { return FInput; }
  bool Title_Shown() const { return FTitleShown; }
  int Tool() const { return FTool; }
  int Theme_Count() const { return FThemeCount; }
  const std::string& Theme_Name(int i) const;
  // The picture of cell code k (0..10) of one size.
  const QImage& Sprite(bool big, int k) const;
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

  // ---- Components
  QWidget* xCentral;
  QFrame* xiPanel;
  TBoard* xMap;
  TShadowLabel* xTit1;
  TShadowLabel* xTit2;
  TShadowLabel* xTit3;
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

  QMenu* mFile;
  QMenu* mGame;
  QMenu* mEdit;
  QMenu* mOptions;
  QMenu* xHelp;
  QMenu* mCheat;
  QMenu* mMovMap;
  QMenu* mSound;
  QMenu* mGraphics;
  QMenu* mSmall;
  QMenu* mBig;
  QMenu* mLanguage;
  QAction *mLoad, *mNew, *mReplace, *mMerge, *mSave, *mExport, *mBest, *mPlayMode, *mEditMode,
      *mDelPlay, *mPlayer, *mHall, *mCount, *mExit;
  QAction *mStepBack, *mGiveUp, *mTake, *mRestore, *mPlayBack, *mShow, *mGamInfo, *mLevInfo;
  QAction *mAdd, *mRemove, *mClear, *mMoveUp, *mMoveDown, *mCopy, *mLevName, *mGameName;
  std::array<QAction*, 4> mMove{};  // "&Up", "&Down", "&Left", "&Right"
  QAction *mColor, *mHelp, *mBrowse, *mAbout;
  QAction *mReadOnly, *mBooster, *mAccess, *mPlayAll, *mLogo, *mKillSol;
  std::array<QAction*, 17> mSounds{};  // 0 "Off", 1..16 the themes
  QAction* mRanSound;
  std::array<QAction*, 11> mSpr{};  // 1..10 the sprite sets
  QAction* mSmallRandom;
  QAction* mBigRandom;
  std::array<QAction*, 25> mLang{};  // 1..24

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Create_Components();
  void Create_Menus();
  void Layout_Strip();
  void Place_Titles();
  void Set_Title_Fonts();
  void Update_Palette_Pictures();
  void Load_Panel_Texture();
  QPixmap Load_First_Picture(const std::vector<std::string>& names) const;
  void Check_Sound_Entry(QAction* entry);
  void Check_Sprite_Entry(QAction* entry);
  bool In_Editor() const;
  int Status() const;
  static bool Set_On_Disk(const std::string& imageFolder, int n);

  TSettings& FSet;
  TFolders FFolders;
  std::string FImageFolder;
  std::string FLanguageFolder;
  TGameSound& FSound;
  TWinGame* FGame = nullptr;
  std::unique_ptr<TUi> FUi;
  QSystemTrayIcon* FTray = nullptr;

  std::array<QImage, 11> FSmall;
  std::array<QImage, 11> FLarge;
  std::array<QPixmap, 9> FNumbers;
  std::array<bool, 9> FGrayed{};
  std::string FNoGameText = "Click here to load a game";
  int FCell = 16;
  bool FBig = false;
  bool FInput = true;
  bool FTitleShown = false;
  bool FFirstResize = true;
  bool FShownOnce = false;
  bool FClosing = false;  // the close has been accepted
  QAction* FSpriteEntry = nullptr;
  QAction* FSoundEntry = nullptr;
  QAction* FLangEntry = nullptr;
  int FThemeCount = 0;
  std::array<std::string, 17> FThemes;     // 1..16: the themes' names
  std::array<std::string, 25> FLanguages;  // 1..24: the languages' names
  std::string FTitleFamily;
  int FLastTheme = 1;
  int FTool = 1;
  int FDownCol = 0, FDownRow = 0;
  int FX0 = 0, FY0 = 0, FX1 = 0, FY1 = 0;
  bool FDragging = false;
};

}  // namespace qb
