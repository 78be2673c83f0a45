/*
 * Builds and runs the game's main window: a board picture, a strip of panels under it, level and
 * tool buttons, and the menus, all laid out for a small or a big board. TBoard holds the board as
 * an image and passes mouse presses, moves and releases to TMain. TShadowLabel and TTexture draw
 * the title and counter texts and the panel backgrounds. The game reaches the window through TUi,
 * which turns its calls into visibility, text and redraw changes on TMain's widgets. Menu entries,
 * buttons, timers, keys and board clicks all run inside Guard, so an exception is reported instead
 * of escaping into the event loop.
 */
#include "ui/qb_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <random>

#include "dialogs/qb_qtext.h"
#include "games/qb_names.h"
#include "model/qb_error.h"
#include "records/qb_sound.h"
#include "ui/d_ini.h"
#include "ui/d_paths.h"
#include "ui/qb_texts.h"
#include "ui/qb_wingame.h"

// The resources of a static library are registered by hand, outside any namespace.
static void InitWindowResources() {
  // Registers the window resource bundle so the ":/" paths for the icon, sprites and number
  // pictures can be opened. The constructor calls it before reading any of them.
  Q_INIT_RESOURCE(window);
}

namespace qb {

namespace {

// Unit name passed with the Check and InternalError messages raised in this file.
constexpr const char* kUnit = "qb_main";

// Layout of the small board; the big one adds 8 pixels per cell of width and height.
constexpr int kBoardW = MapCols * 16;  // 496
// The board size uses 16 pixels a cell. kGrowW and kGrowH add the 8 extra pixels per cell of the
// 24-pixel big board, which makes the big board 744 by 432.
constexpr int kBoardH = MapRows * 16;  // 288
// Height of the strip under the board. On the big board kGrowStrip is added to it and to the
// button sizes.
constexpr int kStripH = 36;
constexpr int kGrowW = MapCols * 8;  // 248
constexpr int kGrowH = MapRows * 8;  // 144
constexpr int kGrowStrip = 8;

const QColor kPanelColor(0x10, 0x10, 0x50);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kGray(0x80, 0x80, 0x80);

// Base names of the eleven cell pictures. The index is the cell code that Sprite looks up. Each
// file is read with ".bmp" added, either from the built-in resources or from a set's folder.
constexpr std::array<const char*, 11> kSpriteFiles = {"0-empty", "1-grass",  "2-wall", "3-stone",
                                                      "4-food",  "5-box1",   "6-box2", "7-box3",
                                                      "8-bomb",  "9-quimbo", "a-loser"};

struct TSpriteSet {
  const char* Folder;
  const char* Caption;
};
// Sets are numbered 1 to 10 by position plus one, and that number is what FSet.Sprites stores.
// Sets 1 to 4 are small pictures and fill the Small menu; 5 to 10 are big and fill the Big menu.
constexpr std::array<TSpriteSet, 10> kSpriteSets = {{
    {"sml/apples/", "&Apples"},
    {"sml/carrots/", "&Carrots"},
    {"sml/hamburgers/", "&Hamburgers"},
    {"sml/pumpkins/", "&Pumpkins"},
    {"big/apples/", "&Apples"},
    {"big/hamburgers/", "&Hamburgers"},
    {"big/pumpkins/", "&Pumpkins"},
    {"big/mushrooms/", "&Mushrooms"},
    {"big/extra/", "&Extra"},
    {"big/user/", "&User"},
}};

// The palette's tools in button order: the cell codes that can be painted.
constexpr std::array<int, 8> kTools = {Empty, Grass, Wall, Stone, Food, Box3, Bomb, Hero};

// The title lines' type sizes on the small board, and what the big board adds.
constexpr std::array<int, 3> kTitleSizes = {18, 48, 8};
// Added to kTitleSizes on the big board: 18, 48 and 8 points become 22, 64 and 10.
constexpr std::array<int, 3> kTitleGrowth = {4, 16, 2};

// A name shown as a menu caption: an "&" in it is a letter, not a shortcut mark.
QString LiteralCaption(const std::string& text) {
  // Qt reads a single "&" as the mark of the next letter as a shortcut. Doubling each one shows
  // the name as written: "R&B" becomes "R&&B".
  return ToQt(text).replace("&", "&&");
}

// Division that rounds toward minus infinity, for b > 0. Points left of or above the board then
// fall in column or row 0 or less instead of 1: FloorDiv(-1, 16) is -1 and FloorDiv(-17, 16) is
// -2, where plain division gives 0 and -1.
int FloorDiv(int a, int b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Grey version used for unchecked tools and for grayed level numbers.
QPixmap Grayed(const QImage& image) {
  return QPixmap::fromImage(image.convertToFormat(QImage::Format_Grayscale8));
}

// Sunken frame filled with kPanelColor behind yellow text, shared by all the strip's panels.
void SetPanelLook(QFrame* f) {
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setLineWidth(1);
  f->setAutoFillBackground(true);
  QPalette p = f->palette();
  p.setColor(QPalette::Window, kPanelColor);
  p.setColor(QPalette::WindowText, kYellow);
  f->setPalette(p);
}

}  // namespace

// ---- Board picture -----------------------------------------------------------------------------

TBoard::TBoard(TMain& main, QWidget* parent) : QWidget(parent), FMain(main) {
  setObjectName("xMap");
  // paintEvent covers every pixel with black or the picture, so Qt need not clear the background
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With tracking off, mouseMoveEvent arrives only while a button is held, which is all the
  // editor's drag outline needs.
  setMouseTracking(false);
}

// A fresh black picture of the widget's size. The previous board is lost, so callers afterwards
// redraw the cells or show the title.
void TBoard::New_Image(QSize size) {
  FImage = QImage(size, QImage::Format_RGB32);
  FImage.fill(Qt::black);
  update();
}

// In stretched mode paintEvent shows the title picture scaled over the whole widget and ignores
// the board image.
void TBoard::Set_Stretched(bool on) {
  FStretched = on;
  update();
}

// Draws a rectangle outline between two corner points, given in any order, by inverting pixels.
// Points outside the image are skipped.
void TBoard::Invert_Outline(int xa, int ya, int xb, int yb) {
  const int left = std::min(xa, xb), right = std::max(xa, xb);
  const int top = std::min(ya, yb), bottom = std::max(ya, yb);
  const auto flip = [this](int x, int y) {
    if (x < 0 || y < 0 || x >= FImage.width() || y >= FImage.height()) return;
    // XOR with the low 24 bits flips red, green and blue and keeps the top byte, so 0xFF102030
    // becomes 0xFFEFDFCF.
    FImage.setPixel(x, y, FImage.pixel(x, y) ^ 0x00FFFFFFu);
  };
  // Every pixel of the outline once, so a second drawing restores the picture exactly.
  for (int x = left; x <= right; ++x) {
    flip(x, top);
    // In a one-pixel-high outline the bottom row is the top row, and flipping it twice would undo
    // it, so it is skipped. The right column below is handled the same way.
    if (bottom != top) flip(x, bottom);
  }
  // The side columns start below the top row and stop above the bottom row, so the corners flipped
  // by the row loop are not flipped again.
  for (int y = top + 1; y < bottom; ++y) {
    flip(left, y);
    if (right != left) flip(right, y);
  }
  update();
}

// Both modes clear to black first. Stretched mode draws the title only when one was loaded, so
// without a title picture the board stays black.
void TBoard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (FStretched) {
    p.fillRect(rect(), Qt::black);
    if (!FTitle.isNull()) p.drawPixmap(rect(), FTitle);
  } else {
    p.fillRect(rect(), Qt::black);
    p.drawImage(0, 0, FImage);
  }
}

void TBoard::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  // The position is in board pixels; TMain converts it to cells with FCell. Guard reports any
  // exception from the game instead of letting it reach Qt's event dispatch.
  FMain.Guard([&] { FMain.xMapMouseDown(event->button(), pos.x(), pos.y()); });
}

void TBoard::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  FMain.Guard([&] { FMain.xMapMouseMove(pos.x(), pos.y()); });
}

void TBoard::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  FMain.Guard([&] { FMain.xMapMouseUp(event->button(), pos.x(), pos.y()); });
}

// ---- Shadowed label ----------------------------------------------------------------------------

TShadowLabel::TShadowLabel(QWidget* parent) : QLabel(parent) {
  // The background is transparent so the texture and panel behind the label show through.
  setAttribute(Qt::WA_TranslucentBackground);
  setAlignment(Qt::AlignCenter);
}

void TShadowLabel::Set_Color(const QColor& color) {
  FColor = color;
  update();
}

// Draws the text twice: first in black, shifted 2 pixels right and down as a shadow, then in
// FColor on top.
void TShadowLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  const QRect r = contentsRect();
  p.setPen(Qt::black);
  p.drawText(r.translated(2, 2), static_cast<int>(alignment()), text());
  p.setPen(FColor);
  p.drawText(r, static_cast<int>(alignment()), text());
}

// ---- Panel texture -----------------------------------------------------------------------------

TTexture::TTexture(QWidget* parent) : QWidget(parent) {
  // Clicks pass through the texture to the panel below, so the panel's event filter still sees
  // them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTexture::Set_Picture(const QPixmap& picture) {
  FPicture = picture;
  update();
}

// Tiles the picture over the whole widget. With no picture nothing is drawn and the panel's own
// fill shows.
void TTexture::paintEvent(QPaintEvent*) {
  if (FPicture.isNull()) return;
  QPainter p(this);
  p.drawTiledPixmap(rect(), FPicture);
}

// ---- The bridge --------------------------------------------------------------------------------

void TUi::Draw_Cell(TPos p) {
  // Draws one cell from the game's current contents into the board image.
  M.Paint_Cell(p);
}

void TUi::Enable_Input(bool on) {
  M.Set_Input(on);
}

// Hides the three title lines and leaves stretched mode, so the board image shows again.
void TUi::Clear_Title() {
  M.xTit1->hide();
  M.xTit2->hide();
  M.xTit3->hide();
  M.xMap->Set_Stretched(false);
}

// Shows an empty message strip. raise puts it above xLoad and xPalette, which share its place.
void TUi::Blank_Message() {
  M.xUnderLab->setText("");
  M.xUnder->show();
  M.xUnder->raise();
}

void TUi::Set_Access(int n) {
  // Level buttons 1..n become clickable and the others do not. With n = 3, buttons 1 to 3 are
  // enabled and 4 to MaxLev disabled.
  for (int i = 1; i <= MaxLev; ++i) M.xb[static_cast<std::size_t>(i - 1)]->setEnabled(i <= n);
}

void TUi::Update_Edit_Menu() {
  const TWinGame* g = M.Game();
  if (!g) return;
  // Each entry shows only where it can act. Add shows while there are fewer than MaxLev levels,
  // and Move down unless the current level is the last. Move up and Copy show unless the current
  // level is the first, and Delete while more than one level remains.
  M.mAdd->setVisible(g->N_Lev() < MaxLev);
  M.mMoveDown->setVisible(g->Level() < g->N_Lev());
  M.mMoveUp->setVisible(g->Level() > 1);
  M.mCopy->setVisible(g->Level() > 1);
  M.mRemove->setVisible(g->N_Lev() > 1);
}

// Place_Level_Buttons reads the count back from the game, so the argument is not needed.
void TUi::Set_Level_Count(int) {
  M.Place_Level_Buttons();
}

// Each newly entered level may change the picture set and the sound theme. Both calls do nothing
// unless their random option is on.
void TUi::Level_Entered() {
  M.Random_Sprites();
  M.Random_Sound();
}

void TUi::Show_Read_Only(bool on) {
  M.mReadOnly->setChecked(on);
}

void TUi::Redraw_Board() {
  if (!M.isVisible()) return;
  TWinGame* g = M.Game();
  // With no game, or with no game loaded outside the editor, the title picture replaces the board.
  if (!g || (g->Status() == gsNone && !g->Editing())) {
    M.Show_Title_Picture();
    return;
  }
  // Leaving the title: a fresh black board image replaces the stretched title before the game
  // draws every cell into it.
  if (M.Title_Shown()) {
    M.xMap->New_Image(M.xMap->size());
    M.xMap->Set_Stretched(false);
    M.Set_Title_Shown(false);
  }
  g->Redraw_All();
}

void TUi::Set_Caption(const std::string& text) {
  M.setWindowTitle(ToQt(text));
}

void TUi::Status_Changed(int status) {
  TWinGame* g = M.Game();
  if (g) g->Update_Caption();
  const bool editing = g && g->Editing();
  // Sets the visibility of a list of actions at once.
  const auto show = [](std::initializer_list<QAction*> entries, bool on) {
    for (QAction* a : entries) a->setVisible(on);
  };
  // Each status shows the entries that apply to it and hides those that conflict. Entries not
  // named keep their previous visibility.
  switch (status) {
    case gsNone:
      show({M.mLoad, M.mBest, M.mNew}, true);
      show({M.mGame->menuAction(), M.mEdit->menuAction(), M.mReplace, M.mMerge, M.mSave, M.mExport,
            M.mGiveUp, M.mShow, M.mPlayMode, M.mEditMode},
           false);
      M.xLoad->hide();
      // In the editor the message strip hides so the palette can be seen; otherwise it shows the
      // no-game text over the title picture.
      if (editing) {
        M.xUnder->hide();
      } else {
        M.xUnderLab->setText(ToQt(M.No_Game_Text()));
        M.xUnder->show();
        M.xUnder->raise();
        M.Show_Title_Picture();
      }
      break;
    case gsReady:
      show({M.mGame->menuAction(), M.mBest, M.mExport, M.mDelPlay, M.mPlayer, M.mNew, M.mShow},
           true);
      M.xLoad->show();
      M.xLoadLab->show();
      // Edit mode is offered only for a game marked Editable.
      M.mEditMode->setVisible(g && g->Editable);
      show({M.mPlayMode, M.mEdit->menuAction(), M.mTake, M.mGiveUp, M.mMerge, M.mReplace, M.mSave,
            M.mPlayBack},
           false);
      M.xPalette->hide();
      M.xUnder->hide();
      M.xSteps->hide();
      M.xClock->hide();
      M.mReadOnly->setEnabled(false);
      // Redraws the board for the loaded game, replacing the title picture.
      Redraw_Board();
      break;
    case gsPlay:
      show({M.mGiveUp, M.mTake, M.mPlayBack}, true);
      M.xLoad->show();
      M.xSteps->show();
      M.xClock->show();
      show({M.mLoad, M.mNew, M.mEditMode, M.mDelPlay, M.mPlayer}, false);
      M.xLoadLab->hide();
      // The one-second timer drives the clock through xTimTimer. The colour tells the states
      // apart: yellow while playing, lime in a replay, grey when the level is over.
      M.xTim->start();
      M.Set_Clock_Color(kYellow);
      Enable_Input(true);
      break;
    case gsRepl:
      M.xSteps->show();
      M.xClock->show();
      M.xTim->start();
      M.Set_Clock_Color(kLime);
      // Input is off during a replay. FormKeyDown and xMapMouseDown still stop the replay before
      // they check FInput.
      Enable_Input(false);
      break;
    case gsOver:
      show({M.mLoad, M.mEditMode, M.mNew, M.mDelPlay, M.mPlayer, M.mPlayBack}, true);
      show({M.mGiveUp, M.mTake}, false);
      M.xTim->stop();
      M.Set_Clock_Color(kGray);
      // Hall of Champions shows only when the catalogue has more than one champion entry.
      M.mHall->setVisible(g && g->Catalogue().ChampCount() > 1);
      Enable_Input(true);
      break;
    default:
      break;
  }
}

void TUi::Show_Access_All(bool on) {
  M.mAccess->setChecked(on);
}

// The modified state has nothing to show here.
void TUi::Modified_Changed(bool) {}

void TUi::Show_Cheat_Menu(bool on) {
  M.mCheat->menuAction()->setVisible(on);
}

void TUi::Show_Time(const std::string& text) {
  M.xClockLab->setText(ToQt(text));
}

void TUi::Hero_Killed() {
  M.Show_Message(TTexts::Instance().Msg[msgKilled]);
}

void TUi::Editor_Mode(bool) {
  // The editor hides the play entries, the load panel and the message strip. It shows the editing
  // entries, the palette and the read-only entry.
  Modified_Changed(true);
  for (QAction* a :
       {M.mEditMode, M.mGame->menuAction(), M.mExport, M.mBest, M.mDelPlay, M.mPlayer}) {
    a->setVisible(false);
  }
  M.xLoad->hide();
  M.xUnder->hide();
  for (QAction* a : {M.mPlayMode, M.mEdit->menuAction(), M.mMerge, M.mReplace, M.mSave}) {
    a->setVisible(true);
  }
  M.xPalette->show();
  M.mReadOnly->setEnabled(true);
}

void TUi::Show_Level(int n) {
  // Every button other than n is grayed, so only the current level's number shows in colour. An n
  // outside 1..MaxLev grays them all.
  for (int i = 1; i <= MaxLev; ++i) M.Set_Level_Grayed(i, i != n);
}

void TUi::Show_Level_Name(const std::string& text) {
  M.xLoadLab->setText(ToQt(text));
}

void TUi::Show_Restore(bool on) {
  M.mRestore->setVisible(on);
}

void TUi::Show_Step_Back(bool on) {
  M.mStepBack->setVisible(on);
}

void TUi::Show_Steps(const std::string& text) {
  M.xStepsLab->setText(ToQt(text));
}

void TUi::Level_Solved() {
  M.Show_Message(TTexts::Instance().Msg[msgWellDone]);
}

void TUi::Wait_Message() {
  // Handles events until the message timer stops; xMessTimTimer stops it after 2.5 seconds. With
  // no message started this returns at once.
  while (M.xMessTim->isActive()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

// ---- Window creation ---------------------------------------------------------------------------

TMain::TMain(TSettings& settings, const TFolders& folders, TGameSound& sound, QWidget* parent)
    : QMainWindow(parent),
      FSet(settings),
      FFolders(folders),
      FImageFolder(folders.Program + "img/"),
      FLanguageFolder(folders.Program + "qbx/"),
      FSound(sound) {
  // Must run before the sprite and number pictures are loaded from ":/" paths below.
  InitWindowResources();
  setObjectName("Main");
  setWindowTitle(kProgramTitle);
  setWindowIcon(QIcon(":/quimbo.png"));
  // The generator sits behind a shared_ptr so every copy of the Random function shares one state
  // instead of repeating the same numbers.
  auto generator = std::make_shared<std::mt19937>(std::random_device{}());
  // Returns a number from lo to hi inclusive: Random(1, 4) gives 1, 2, 3 or 4.
  Random = [generator](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(*generator);
  };
  // Built-in sprites of both sizes, in RGB32, so Paint_Cell can draw before any set is loaded from
  // disk. Load_Sprites later replaces them file by file.
  for (std::size_t k = 0; k < kSpriteFiles.size(); ++k) {
    const QString file = QString::fromLatin1(kSpriteFiles[k]) + ".bmp";
    FSmall[k] = QImage(":/sprites/sml/" + file).convertToFormat(QImage::Format_RGB32);
    FLarge[k] = QImage(":/sprites/big/" + file).convertToFormat(QImage::Format_RGB32);
  }
  for (int i = 1; i <= MaxLev; ++i) {
    FNumbers[static_cast<std::size_t>(i - 1)] = QPixmap(QString(":/numbers/%1.bmp").arg(i));
  }
  // The components must exist before the menus, layout and palette placement refer to them. FUi is
  // made last.
  Create_Components();
  Create_Menus();
  Layout_Strip();
  Place_Palette();
  Load_Panel_Texture();
  const QScreen* s = screen();
  // Screens of at least 800 by 600 start with the big board. This runs while FFirstResize is still
  // set, so the panel is not hidden and the level buttons are not placed.
  if (s && s->geometry().width() >= 800 && s->geometry().height() >= 600) Set_Size(true);
  Show_Title_Picture();
  // Made last; until then Set_Size skips the board redraw because FUi is empty.
  FUi = std::make_unique<TUi>(*this);
}

TMain::~TMain() = default;

void TMain::Create_Components() {
  // Black central area with yellow text. Widget positions are set by hand in Layout_Strip, not by
  // a layout.
  xCentral = new QWidget(this);
  xCentral->setObjectName("xCentral");
  xCentral->setAutoFillBackground(true);
  QPalette pal = xCentral->palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, kYellow);
  xCentral->setPalette(pal);
  setCentralWidget(xCentral);
  // The window's layout keeps the window at its contents' size, so the fixed size Layout_Strip
  // sets on xCentral decides the window size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  xiPanel = new QFrame(xCentral);
  xiPanel->setObjectName("xiPanel");
  xiPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  xiPanel->setLineWidth(2);
  xMap = new TBoard(*this, xiPanel);
  xMap->setGeometry(2, 2, kBoardW, kBoardH);
  xMap->New_Image(xMap->size());
  // Addresses of the three title members, filled in by the loop below.
  const std::array<TShadowLabel**, 3> titles = {&xTit1, &xTit2, &xTit3};
  const std::array<const char*, 3> titleTexts = {"Welcome to", "Quimbo",
                                                 "Puzzles, pictures and sounds made for this game"};
  for (std::size_t i = 0; i < titles.size(); ++i) {
    auto* t = new TShadowLabel(xiPanel);
    t->setObjectName(QString("xTit%1").arg(i + 1));
    t->setText(titleTexts[i]);
    *titles[i] = t;
  }
  // Keeps the label's default family, so Set_Title_Fonts has a family before Set_Fonts names one.
  FTitleFamily = xTit1->font().family().toStdString();
  Set_Title_Fonts();

  xLoad = new QFrame(xCentral);
  xLoad->setObjectName("xLoad");
  xLoadLab = new QLabel(xLoad);
  xLoadLab->setObjectName("xLoadLab");
  xLoadLab->setAlignment(Qt::AlignCenter);
  xClock = new QFrame(xLoad);
  xClock->setObjectName("xClock");
  xClockLab = new TShadowLabel(xClock);
  xClockLab->setObjectName("xClockLab");
  xClockLab->setText("00:00");
  xClockLab->setToolTip("Time on this level");
  xSteps = new QFrame(xLoad);
  xSteps->setObjectName("xSteps");
  xStepsLab = new TShadowLabel(xSteps);
  xStepsLab->setObjectName("xStepsLab");
  xStepsLab->setText("9999");
  xStepsLab->setToolTip("No.of steps");
  // Both counters share a 32-pixel bold digit font; Layout_Strip may shrink it to fit.
  QFont digits("D24");
  digits.setPixelSize(32);
  digits.setBold(true);
  xClockLab->setFont(digits);
  xStepsLab->setFont(digits);
  xClock->hide();
  xSteps->hide();
  // A click on the clock or the counter is not a click on the load panel.
  xClock->setAttribute(Qt::WA_NoMousePropagation);
  xSteps->setAttribute(Qt::WA_NoMousePropagation);

  xButPan = new QFrame(xCentral);
  xButPan->setObjectName("xButPan");
  for (int i = 1; i <= MaxLev; ++i) {
    auto* b = new QToolButton(xButPan);
    b->setObjectName(QString("xb%1").arg(i));
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(FNumbers[static_cast<std::size_t>(i - 1)]);
    // Only level 1 is clickable at start; Set_Access enables more.
    b->setEnabled(i == 1);
    // i is captured by value, so each button reports its own level number.
    connect(b, &QToolButton::clicked, this, [this, i] { Guard([this, i] { xbClick(i); }); });
    xb[static_cast<std::size_t>(i - 1)] = b;
  }

  xPalette = new QFrame(xCentral);
  xPalette->setObjectName("xPalette");
  for (std::size_t i = 0; i < kTools.size(); ++i) {
    auto* b = new QToolButton(xPalette);
    const int tag = kTools[i];
    b->setObjectName(QString("xo%1").arg(tag));
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(true);
    // Auto-exclusive buttons in one parent act as radio buttons: checking one unchecks the others.
    b->setAutoExclusive(true);
    b->setChecked(tag == FTool);
    connect(b, &QToolButton::clicked, this, [this, tag] { Guard([this, tag] { xobClick(tag); }); });
    xo[i] = b;
  }
  xPalette->hide();

  xUnder = new QFrame(xCentral);
  xUnder->setObjectName("xUnder");
  xUnderLab = new QLabel(xUnder);
  xUnderLab->setObjectName("xUnderLab");
  xUnderLab->setAlignment(Qt::AlignCenter);
  xUnderLab->setText(ToQt(FNoGameText));

  // All six strip frames share the panel look.
  for (QFrame* f : {xLoad, xClock, xSteps, xButPan, xPalette, xUnder}) SetPanelLook(f);
  // The textures lie under everything else of their panels.
  const std::array<QFrame*, 6> textured = {xLoad, xUnder, xButPan, xPalette, xClock, xSteps};
  // This order fixes each panel's xImg index. Layout_Strip lists the panels in the same order to
  // size each texture to its panel.
  for (std::size_t i = 0; i < textured.size(); ++i) {
    xImg[i] = new TTexture(textured[i]);
    xImg[i]->setObjectName(QString("xImg%1").arg(i + 1));
    xImg[i]->lower();
  }
  // The load panel, the message strip and their labels report clicks through eventFilter, which
  // opens the game list.
  for (QWidget* w : {static_cast<QWidget*>(xLoad), static_cast<QWidget*>(xLoadLab),
                     static_cast<QWidget*>(xUnder), static_cast<QWidget*>(xUnderLab)}) {
    w->installEventFilter(this);
    w->setCursor(Qt::PointingHandCursor);
  }

  // Holds the keyboard focus outside the visible area, so no button takes arrows or Enter.
  xFakeEdit = new QLineEdit(xCentral);
  // Read-only and one character long, so typing changes nothing.
  xFakeEdit->setObjectName("xFakeEdit");
  xFakeEdit->setReadOnly(true);
  xFakeEdit->setMaxLength(1);
  xFakeEdit->setGeometry(-100, -100, 1, 1);
  xFakeEdit->installEventFilter(this);
  // The window itself is filtered too, so keys reach FormKeyDown when the focus is on the window
  // rather than on xFakeEdit.
  installEventFilter(this);

  // xTim ticks every second for the level clock; xMessTim ends a shown message after 2.5 seconds.
  xTim = new QTimer(this);
  xTim->setObjectName("xTim");
  xTim->setInterval(1000);
  connect(xTim, &QTimer::timeout, this, [this] { Guard([this] { xTimTimer(); }); });
  xMessTim = new QTimer(this);
  xMessTim->setObjectName("xMessTim");
  xMessTim->setInterval(2500);
  connect(xMessTim, &QTimer::timeout, this, [this] { Guard([this] { xMessTimTimer(); }); });
}

// Builds the File, Game, Edit, Options and Help menus, the hidden X menu and the help button.
// Every handler runs inside Guard. Many entries start hidden until TUi::Status_Changed,
// Editor_Mode or a Build_* method shows them.
void TMain::Create_Menus() {
  QMenuBar* bar = menuBar();
  const auto menu = [](QWidget* parent, const char* name, const char* caption) {
    auto* m = new QMenu(caption, parent);
    m->setObjectName(name);
    m->menuAction()->setObjectName(QString(name) + "Entry");
    return m;
  };
  // Adds an action, names it, and connects it so that triggering it runs the handler through
  // Guard.
  const auto entry = [this](QMenu* m, const char* name, const char* caption,
                            std::function<void()> handler) {
    QAction* a = m->addAction(caption);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, [this, h = std::move(handler)] { Guard(h); });
    return a;
  };
  TMain* self = this;
  // Returns the current game, calling Check with a message when there is none.
  const auto game = [self]() -> TWinGame& {
    Check(self->Game() != nullptr, "No game in TMain!", kUnit);
    return *self->Game();
  };

  mFile = menu(bar, "mFile", "&File");
  mLoad = entry(mFile, "mLoad", "&Load game...", [game] { game().Load_Game(); });
  mNew = entry(mFile, "mNew", "Create &new game...", [game] { game().Create_Game(); });
  mReplace = entry(mFile, "mReplace", "&Replace game...", [game] { game().Merge_Game(true); });
  mMerge = entry(mFile, "mMerge", "&Merge game...", [game] { game().Merge_Game(false); });
  mSave = entry(mFile, "mSave", "&Save game", [game] { game().Save_Game(); });
  mFile->addSeparator();
  mExport = entry(mFile, "mExport", "Export &game solution", [game] { game().Export_Solutions(); });
  mBest =
      entry(mFile, "mBest", "Export &best solutions", [game] { game().Export_Player_Solutions(); });
  mFile->addSeparator();
  mPlayMode = entry(mFile, "mPlayMode", "&Play mode", [game] { game().Close_Editor(); });
  mEditMode = entry(mFile, "mEditMode", "&Edit mode", [game] { game().Open_Editor(); });
  mFile->addSeparator();
  // When Delete_Player reports that no player remains, FClosing is set before close(). closeEvent
  // then skips the close query and FormClose, and only accepts and calls OnQuit.
  mDelPlay = entry(mFile, "mDelPlay", "Delete &this player", [this, game] {
    if (!game().Delete_Player()) {
      // Nobody is left to play: the program ends.
      FClosing = true;
      close();
    }
  });
  mPlayer = entry(mFile, "mPlayer", "Ne&w player name...", [game] { game().Choose_Player(); });
  mHall = entry(mFile, "mHall", "&Hall of Champions", [this] { mHallClick(); });
  mCount = entry(mFile, "mCount", "Game &count...", [this] { mCountClick(); });
  mFile->addSeparator();
  mExit = entry(mFile, "mExit", "E&xit Quimbo", [this] { close(); });
  // These start hidden; Status_Changed and Editor_Mode show them.
  mPlayMode->setVisible(false);
  mEditMode->setVisible(false);
  mNew->setVisible(false);
  bar->addMenu(mFile);

  mGame = menu(bar, "mGame", "&Game");
  mStepBack = entry(mGame, "mStepBack", "Step &back", [this, game] {
    Check(!In_Editor(), "Edit mode in Main.mStepBackClick()", kUnit);
    game().Step_Back();
  });
  mGiveUp = entry(mGame, "mGiveUp", "Give &up", [game] { game().Die(); });
  mGame->addSeparator();
  mTake = entry(mGame, "mTake", "&Take snapshot", [game] { game().Take_Snapshot(); });
  mRestore = entry(mGame, "mRestore", "&Restore snapshot", [game] { game().Restore_Snapshot(); });
  mPlayBack = entry(mGame, "mPlayBack", "&Play back", [game] { game().Play_Back(false); });
  mShow = entry(mGame, "mShow", "&Show solution", [game] { game().Play_Back(true); });
  mGame->addSeparator();
  mGamInfo = entry(mGame, "mGamInfo", "&Game info...", [game] { game().Game_Info(); });
  mLevInfo = entry(mGame, "mLevInfo", "&Level info...", [game] { game().Level_Info(); });
  mStepBack->setVisible(false);
  bar->addMenu(mGame);
  mGame->menuAction()->setVisible(false);

  mEdit = menu(bar, "mEdit", "&Edit");
  mAdd = entry(mEdit, "mAdd", "&Add level", [game] { game().New_Level(); });
  mRemove = entry(mEdit, "mRemove", "&Delete level", [game] { game().Remove_Level(); });
  mClear = entry(mEdit, "mClear", "Cl&ear level", [game] { game().Clear_Level(); });
  mEdit->addSeparator();
  mMoveUp = entry(mEdit, "mMoveUp", "Move level &up", [game] { game().Move_Level_Up(); });
  mMoveDown = entry(mEdit, "mMoveDown", "Move level do&wn", [game] { game().Move_Level_Down(); });
  mCopy = entry(mEdit, "mCopy", "&Copy previous level", [game] { game().Copy_Level(); });
  mEdit->addSeparator();
  mMovMap = menu(mEdit, "mMovMap", "&Move map");
  // Names and captions are indexed by the direction d, and Move_Map receives the same index.
  const std::array<const char*, 4> moveNames = {"mMUp", "mMDown", "mMLeft", "mMRight"};
  const std::array<const char*, 4> moveCaptions = {"&Up", "&Down", "&Left", "&Right"};
  for (int d = 0; d < 4; ++d) {
    mMove[static_cast<std::size_t>(d)] =
        entry(mMovMap, moveNames[static_cast<std::size_t>(d)],
              moveCaptions[static_cast<std::size_t>(d)], [game, d] { game().Move_Map(d); });
  }
  mEdit->addMenu(mMovMap);
  mLevName = entry(mEdit, "mLevName", "&Level name...", [game] { game().Edit_Level_Name(); });
  mGameName = entry(mEdit, "mGameName", "&Game name...", [game] { game().Edit_Game_Name(); });
  bar->addMenu(mEdit);
  mEdit->menuAction()->setVisible(false);

  mOptions = menu(bar, "mOptions", "&Options");
  mSound = menu(mOptions, "mSound", "&Sound");
  mSound->menuAction()->setCheckable(true);
  // mSounds[0] is the Off entry. Entries 1 to 16 are theme slots that Build_Sound_Menu fills.
  mSounds[0] = entry(mSound, "mSound00", "Off", [this] { mSoundClick(0); });
  mRanSound = entry(mSound, "mRanSound", "Random", [this] { mRanSoundClick(); });
  mSound->addSeparator();
  // Names run from "mSound01" to "mSound16", two digits each.
  for (int i = 1; i <= 16; ++i) {
    const std::string name = (i < 10 ? "mSound0" : "mSound") + std::to_string(i);
    mSounds[static_cast<std::size_t>(i)] =
        entry(mSound, name.c_str(), "", [this, i] { mSoundClick(i); });
    mSounds[static_cast<std::size_t>(i)]->setVisible(false);
  }
  // Includes mSounds[0]; Check_Sound_Entry keeps only one entry checked.
  for (QAction* a : mSounds) a->setCheckable(true);
  mRanSound->setCheckable(true);
  mOptions->addMenu(mSound);
  mGraphics = menu(mOptions, "mGraphics", "&Graphics");
  mSmall = menu(mGraphics, "mSmall", "&Small");
  mBig = menu(mGraphics, "mBig", "&Big");
  mSmall->menuAction()->setCheckable(true);
  mBig->menuAction()->setCheckable(true);
  mSmallRandom = entry(mSmall, "mSmallRandom", "&Random", [this] { mRandomClick(false); });
  mBigRandom = entry(mBig, "mBigRandom", "&Random", [this] { mRandomClick(true); });
  mSmallRandom->setCheckable(true);
  mBigRandom->setCheckable(true);
  // Sets 1 to 4 go to the Small menu and 5 to 10 to the Big menu. All start hidden until
  // Build_Graphics_Menu finds them on disk.
  for (int n = 1; n <= 10; ++n) {
    const std::string name = n < 10 ? "mSpr" + std::to_string(n) : "mspr10";
    const TSpriteSet& set = kSpriteSets[static_cast<std::size_t>(n - 1)];
    QAction* a =
        entry(n <= 4 ? mSmall : mBig, name.c_str(), set.Caption, [this, n] { mSprClick(n); });
    a->setCheckable(true);
    a->setVisible(false);
    mSpr[static_cast<std::size_t>(n)] = a;
  }
  mGraphics->addMenu(mSmall);
  mGraphics->addMenu(mBig);
  mOptions->addMenu(mGraphics);
  mColor = entry(mOptions, "mColor", "&Color effects", [this] { mColorClick(); });
  mColor->setCheckable(true);
  mLanguage = menu(mOptions, "mLanguage", "&Language");
  // Twenty-four hidden language slots, "mLang01" to "mLang24", filled by Build_Language_Menu.
  for (int i = 1; i <= 24; ++i) {
    const std::string name = (i < 10 ? "mLang0" : "mLang") + std::to_string(i);
    QAction* a = entry(mLanguage, name.c_str(), "", [this, i] { mLangClick(i); });
    a->setCheckable(true);
    a->setVisible(false);
    mLang[static_cast<std::size_t>(i)] = a;
  }
  mOptions->addMenu(mLanguage);
  mLanguage->menuAction()->setVisible(false);
  bar->addMenu(mOptions);

  // The help entry calls OnHelp only when it is set.
  xHelp = menu(bar, "xHelp", "&Help");
  mHelp = entry(xHelp, "mHelp", "&Help", [this] {
    if (OnHelp) OnHelp("Welcome");
  });
  mBrowse = entry(xHelp, "mBrowse", "Quimbo &Web page", [this] { mBrowseClick(); });
  mAbout = entry(xHelp, "mAbout", "&About Quimbo...", [this] { mAboutClick(); });
  bar->addMenu(xHelp);

  mCheat = menu(bar, "mCheat", "&X");
  mReadOnly = entry(mCheat, "mReadOnly", "&Read only", [game] { game().Toggle_Read_Only(); });
  mBooster = entry(mCheat, "mBooster", "&Booster", [this] { mBoosterClick(); });
  mCheat->addSeparator();
  mAccess = entry(mCheat, "mAccess", "&Access all levels", [game] { game().Toggle_Access_All(); });
  mPlayAll =
      entry(mCheat, "mPlayAll", "&Play all solutions", [game] { game().Play_All_Solutions(); });
  mLogo = entry(mCheat, "mLogo", "&Show Splash", [game] { game().Congratulate(); });
  mCheat->addSeparator();
  mKillSol = entry(mCheat, "mKillSol", "&Kill level solution", [this] { mKillSolClick(); });
  for (QAction* a : {mReadOnly, mBooster, mAccess}) a->setCheckable(true);
  // Enabled only by Editor_Mode, and disabled again at gsReady.
  mReadOnly->setEnabled(false);
  bar->addMenu(mCheat);
  // Hidden until TUi::Show_Cheat_Menu shows it.
  mCheat->menuAction()->setVisible(false);

  // The help button of the title bar, at the right end of the menu bar.
  xWidget = new QToolButton(bar);
  // Sits in the menu bar's corner; xWidgetClick picks the help topic from the window's state.
  xWidget->setObjectName("xWidget");
  xWidget->setText("?");
  xWidget->setAutoRaise(true);
  xWidget->setFocusPolicy(Qt::NoFocus);
  xWidget->setToolTip("Help");
  connect(xWidget, &QToolButton::clicked, this, [this] { Guard([this] { xWidgetClick(); }); });
  bar->setCornerWidget(xWidget);
}

// ---- Layout ------------------------------------------------------------------------------------

void TMain::Layout_Strip() {
  // k is 1 for the big board and 0 for the small, so every growth term drops out on the small
  // board.
  const int k = FBig ? 1 : 0;
  const int w = kGrowW * k, h = kGrowH * k, s = kGrowStrip * k;
  xiPanel->setGeometry(0, 0, kBoardW + 4 + w, kBoardH + 4 + h);
  xMap->setGeometry(2, 2, kBoardW + w, kBoardH + h);
  const int top = kBoardH + 4 + h, strip = kStripH + s;
  // The message strip spans the whole strip. The palette and the load panel share its left part
  // and the level buttons its right, all at the same top, so visibility and raise decide which is
  // seen. On the small board the widths are 498, 218 and 279, the buttons starting at 220. The big
  // board adds 248, split evenly between left and right.
  xUnder->setGeometry(1, top, 498 + w, strip);
  xPalette->setGeometry(1, top, 218 + w / 2, strip);
  xLoad->setGeometry(1, top, 218 + w / 2, strip);
  xButPan->setGeometry(220 + w / 2, top, 279 + w / 2, strip);
  // Clock and step counter sit side by side inside xLoad: 124 and 93 pixels wide on the small
  // board, each 62 wider on the big one.
  xClock->setGeometry(1, 0, 124 + w / 4, strip);
  xSteps->setGeometry(125 + w / 4, 0, 93 + w / 4, strip);
  xLoadLab->setGeometry(0, 0, xLoad->width(), strip);
  xUnderLab->setGeometry(0, 0, xUnder->width(), strip);
  xClockLab->setGeometry(0, 0, xClock->width(), strip);
  xStepsLab->setGeometry(0, 0, xSteps->width(), strip);
  const std::array<QFrame*, 6> textured = {xLoad, xUnder, xButPan, xPalette, xClock, xSteps};
  // Each texture covers its own panel, matched by the order the textures were made in.
  for (std::size_t i = 0; i < textured.size(); ++i) xImg[i]->setGeometry(textured[i]->rect());
  for (QToolButton* b : xb) {
    // Buttons are centred vertically, so a 28-pixel button in a 36-pixel strip sits at y 4. Their
    // x is left to Place_Level_Buttons and Place_Palette.
    b->resize(29 + s, 28 + s);
    b->move(b->x(), (strip - b->height()) / 2);
    b->setIconSize(QSize(20, 20));
  }
  for (QToolButton* b : xo) {
    b->resize(20 + s, 20 + s);
    b->move(b->x(), (strip - b->height()) / 2);
    b->setIconSize(QSize(FCell, FCell));
  }
  // The digits keep their size unless the counter would not fit its panel.
  QFont digits = xClockLab->font();
  digits.setPixelSize(32);
  // Starts again from 32 pixels. It drops one pixel at a time while "9999" would not fit the step
  // panel less 6 pixels, and stops at 12.
  while (digits.pixelSize() > 12 &&
         QFontMetrics(digits).horizontalAdvance("9999") > xSteps->width() - 6) {
    digits.setPixelSize(digits.pixelSize() - 1);
  }
  xClockLab->setFont(digits);
  xStepsLab->setFont(digits);
  // 500 by 329 pixels on the small board, 748 by 481 on the big one.
  xCentral->setFixedSize(500 + w, kBoardH + 4 + kStripH + 1 + h + s);
}

void TMain::Set_Title_Fonts() {
  const std::array<TShadowLabel*, 3> titles = {xTit1, xTit2, xTit3};
  for (std::size_t i = 0; i < titles.size(); ++i) {
    QFont f = titles[i]->font();
    if (!FTitleFamily.empty()) f.setFamily(ToQt(FTitleFamily));
    f.setBold(true);
    // Base size plus growth on the big board: the second line is 48 points small and 64 big.
    f.setPointSize(kTitleSizes[i] + (FBig ? kTitleGrowth[i] : 0));
    titles[i]->setFont(f);
  }
  Place_Titles();
}

// Each title spans the panel's width. The first sits at a quarter of the panel's height, the
// second at half, and the third 3 pixels above the bottom.
void TMain::Place_Titles() {
  const int w = xiPanel->width(), h = xiPanel->height();
  const std::array<TShadowLabel*, 3> titles = {xTit1, xTit2, xTit3};
  // The height is the font's line height plus 2, the shadow's offset.
  for (TShadowLabel* t : titles) t->resize(w, QFontMetrics(t->font()).height() + 2);
  xTit1->move(0, h / 4);
  xTit2->move(0, h / 2);
  xTit3->move(0, h - xTit3->height() - 3);
}

// Switches between 16- and 24-pixel cells. It lays out the strip, places the buttons, makes a new
// board image, centres the window, then updates the fonts and palette pictures.
void TMain::Set_Size(bool big) {
  // The same size again does nothing, so Load_Sprites can call this on every load.
  if (big == FBig) return;
  // The board is hidden while it changes, and shown again whatever happens.
  struct TShowAgain {
    // Shows the panel again on every way out of Set_Size, an exception included, whenever it was
    // hidden at the start.
    QWidget* Panel;
    bool Active;
    ~TShowAgain() {
      if (Active) Panel->show();
    }
  } showAgain{xiPanel, !FFirstResize};
  // On the first call, from the constructor, the window is not shown yet, so nothing is hidden.
  if (!FFirstResize) xiPanel->hide();
  FBig = big;
  FCell = big ? 24 : 16;
  Layout_Strip();
  // Skipped on the first call.
  if (!FFirstResize) Place_Level_Buttons();
  Place_Palette();
  xMap->New_Image(xMap->size());
  // Lets the window take its new fixed size before it is centred.
  adjustSize();
  // Centres the window on the screen: the outer frame when visible, the plain size before the
  // first show.
  if (const QScreen* s = screen()) {
    const QRect area = s->geometry();
    const QSize outer = isVisible() ? frameGeometry().size() : size();
    move(area.x() + (area.width() - outer.width()) / 2,
         area.y() + (area.height() - outer.height()) / 2);
  }
  Set_Title_Fonts();
  Update_Palette_Pictures();
  // The new image is black, so a visible window redraws the game or the title now.
  if (isVisible() && FUi) FUi->Redraw_Board();
  FFirstResize = false;
}

void TMain::Place_Level_Buttons() {
  if (!FGame) return;
  const int n = FGame->N_Lev();
  if (n <= 0) return;
  // Splits the panel width into n equal slots and centres button i in slot i. With width 279 and 9
  // levels the step is 30. Button 1's centre is 15, so at width 29 its left edge is 15 - 14 + 3 =
  // 4.
  const unsigned step = static_cast<unsigned>(xButPan->width() - 1) / static_cast<unsigned>(n);
  for (int i = 1; i <= MaxLev; ++i) {
    QToolButton* b = xb[static_cast<std::size_t>(i - 1)];
    if (i <= n) {
      b->move(static_cast<int>(static_cast<unsigned>(i) * step - step / 2) - b->width() / 2 + 3,
              b->y());
      b->show();
    } else {
      b->hide();
    }
  }
  // Lets the moves and show/hide calls take effect before the caller goes on.
  QCoreApplication::processEvents();
}

void TMain::Place_Palette() {
  // Runs the waiting events before the palette width is read.
  QCoreApplication::processEvents();
  // The same slotting as the level buttons, over the eight tools. Width 218 gives step 27, so the
  // first tool is centred at 14 and, being 20 wide, starts at 14 - 10 + 1 = 5.
  const int step = (xPalette->width() - 1) / static_cast<int>(xo.size());
  for (std::size_t i = 0; i < xo.size(); ++i) {
    QToolButton* b = xo[i];
    b->move(static_cast<int>(i + 1) * step - step / 2 - b->width() / 2 + 1, b->y());
  }
}

void TMain::Set_Fonts(const std::string& name, int, int size) {
  QFont f = xCentral->font();
  if (!name.empty()) f.setFamily(ToQt(name));
  // A nonzero size is raised by 4 points; zero keeps the current size, and an empty name keeps the
  // current family.
  if (size != 0) f.setPointSize(size + 4);
  xCentral->setFont(f);
  if (!name.empty()) FTitleFamily = name;
  Set_Title_Fonts();
}

// ---- Pictures ----------------------------------------------------------------------------------

const QImage& TMain::Sprite(bool big, int k) const {
  // Codes outside 0..10 draw the nearest end picture: 12 draws picture 10.
  const auto i = static_cast<std::size_t>(std::clamp(k, 0, 10));
  return big ? FLarge[i] : FSmall[i];
}

void TMain::Paint_Cell(TPos p) {
  if (!FGame || !OnBoard(p)) return;
  // Only the low seven bits choose the picture.
  const int code = FGame->Get(p) & 0x7F;
  // Rows and columns count from 1: column 3 on the big board starts at x = 2 * 24 = 48.
  const int x = (ColOf(p) - 1) * FCell, y = (RowOf(p) - 1) * FCell;
  {
    // The painter ends with its block, so it is done with the image before update asks for a
    // repaint.
    QPainter painter(&xMap->Image());
    painter.drawImage(x, y, Sprite(FBig, code));
  }
  // Only the changed cell is repainted.
  xMap->update(x, y, FCell, FCell);
}

// Tries each name under the image folder in turn and returns the first file that exists and loads.
// Returns a null pixmap when none does.
QPixmap TMain::Load_First_Picture(const std::vector<std::string>& names) const {
  for (const std::string& name : names) {
    const std::string path = FindPath(FImageFolder + name);
    if (!FileExistsAnyCase(path)) continue;
    QPixmap p;
    if (p.load(PathToQt(path))) return p;
  }
  return {};
}

void TMain::Show_Title_Picture() {
  xMap->New_Image(xMap->size());
  // The first of the three candidate files found becomes the title.
  xMap->Set_Title(Load_First_Picture({"qb_pic.bmp", "qb_spl.bmp", "qb_pan.bmp"}));
  xMap->Set_Stretched(true);
  FTitleShown = true;
}

void TMain::Load_Panel_Texture() {
  const QPixmap texture = Load_First_Picture({"qb_pan.bmp"});
  for (TTexture* t : xImg) {
    t->Set_Picture(texture);
    // Textures show only while colour effects (FSet.High) are on.
    t->setVisible(FSet.High);
  }
}

// A set counts as on disk when its first picture, "0-empty.bmp", exists in its folder. An n
// outside 1..10 never does.
bool TMain::Set_On_Disk(const std::string& imageFolder, int n) {
  if (n < 1 || n > 10) return false;
  return FileExistsAnyCase(imageFolder + kSpriteSets[static_cast<std::size_t>(n - 1)].Folder +
                           kSpriteFiles[0] + ".bmp");
}

// Availability is read from the menu. Only sets that Build_Graphics_Menu found on disk have
// visible entries, so before FormShow no set is available.
bool TMain::Set_Available(int n) const {
  return n >= 1 && n <= 10 && mSpr[static_cast<std::size_t>(n)]->isVisible();
}

void TMain::Load_Sprites(int n) {
  // An unavailable set is ignored, leaving pictures, size and setting as they are.
  if (!Set_Available(n)) return;
  FSet.Sprites = n;
  // Sets above 4 are big pictures and switch the board to big cells.
  const bool big = n > 4;
  auto& pictures = big ? FLarge : FSmall;
  const std::string folder = FImageFolder + kSpriteSets[static_cast<std::size_t>(n - 1)].Folder;
  for (std::size_t k = 0; k < kSpriteFiles.size(); ++k) {
    const std::string path = FindPath(folder + kSpriteFiles[k] + ".bmp");
    if (!FileExistsAnyCase(path)) continue;  // the previous picture stays
    QImage picture;
    // A file that is no picture ends the loading quietly; what was loaded stays.
    if (!picture.load(PathToQt(path))) return;
    pictures[k] = picture.convertToFormat(QImage::Format_RGB32);
  }
  // The board size follows the set: loading set 5 on the small board makes it big.
  Set_Size(big);
  mSmall->menuAction()->setChecked(!big);
  mBig->menuAction()->setChecked(big);
  Update_Palette_Pictures();
}

// Draws a different available set of the current size, at most ten times. If none turns up, the
// last draw goes to Load_Sprites, which ignores an unavailable set. On the small board with set 2,
// it draws from 1..4 until it gets 1, 3 or 4 with a visible entry.
void TMain::Random_Sprites() {
  if (!FSet.RandomSprites || !FGame || FGame->Status() == gsNone || FGame->Editing()) return;
  int n = FSet.Sprites;
  for (int draw = 0; draw < 10; ++draw) {
    n = FBig ? Random(5, 10) : Random(1, 4);
    if (n != FSet.Sprites && Set_Available(n)) break;
  }
  Load_Sprites(n);
}

void TMain::Random_Sound() {
  if (!FSet.RandomSound || !FGame || FGame->Status() == gsNone || FGame->Editing()) return;
  // DrawTheme avoids repeating the last theme when it can. i indexes FThemes, which
  // Build_Sound_Menu fills from 1 to FThemeCount.
  const int i = DrawTheme(FThemeCount, FLastTheme, [this](int count) { return Random(1, count); });
  // With no themes found, DrawTheme gives 0 and the sound stays as it is.
  if (i == 0) return;
  const std::string& theme = FThemes[static_cast<std::size_t>(i)];
  FSound.SetTheme(FFolders.Program, theme);
  FSet.Waves = theme;
  FLastTheme = i;
}

// Numbers out of range give the entry at the nearer end, 0 or 16; Build_Sound_Menu never fills
// index 0.
const std::string& TMain::Theme_Name(int i) const {
  return FThemes[static_cast<std::size_t>(std::clamp(i, 0, 16))];
}

const std::string& TMain::Language_Name(int i) const {
  return FLanguages[static_cast<std::size_t>(std::clamp(i, 0, 24))];
}

// The checked tool's picture shows in colour and the others in grey, at the current cell size.
void TMain::Update_Palette_Pictures() {
  for (std::size_t i = 0; i < xo.size(); ++i) {
    const QImage& picture = Sprite(FBig, kTools[i]);
    xo[i]->setIcon(xo[i]->isChecked() ? QPixmap::fromImage(picture) : Grayed(picture));
    xo[i]->setIconSize(QSize(FCell, FCell));
  }
}

// A tag that is not in the palette counts as grayed.
bool TMain::Tool_Grayed(int tag) const {
  for (std::size_t i = 0; i < xo.size(); ++i) {
    if (kTools[i] == tag) return !xo[i]->isChecked();
  }
  return true;
}

// Records the state for Level_Grayed and swaps the icon. Numbers outside 1..MaxLev are ignored.
void TMain::Set_Level_Grayed(int n, bool grayed) {
  if (n < 1 || n > MaxLev) return;
  const auto i = static_cast<std::size_t>(n - 1);
  FGrayed[i] = grayed;
  xb[i]->setIcon(grayed ? Grayed(FNumbers[i].toImage()) : FNumbers[i]);
}

bool TMain::Level_Grayed(int n) const {
  return n >= 1 && n <= MaxLev && FGrayed[static_cast<std::size_t>(n - 1)];
}

// Clock and step counter always share one colour.
void TMain::Set_Clock_Color(const QColor& color) {
  xClockLab->Set_Color(color);
  xStepsLab->Set_Color(color);
}

// ---- Messages and input ------------------------------------------------------------------------

void TMain::Set_Input(bool on) {
  // Handlers check FInput before acting. The listed menus are enabled with it, and the help button
  // hides with it.
  FInput = on;
  for (QMenu* m : {mFile, mGame, mOptions, mCheat, xHelp}) m->menuAction()->setEnabled(on);
  xWidget->setVisible(on);
}

// Turns input off, shows the text over the strip and starts the 2.5-second timer. xMessTimTimer
// hides the text and turns input back on. Uses FUi, so it cannot run before the constructor ends.
void TMain::Show_Message(const std::string& text) {
  FUi->Enable_Input(false);
  xUnderLab->setText(ToQt(text));
  xUnder->show();
  xUnder->raise();
  xMessTim->start();
}

// Stopping matters: the timer would otherwise repeat, and Wait_Message waits until it is inactive.
void TMain::xMessTimTimer() {
  xUnder->hide();
  xMessTim->stop();
  FUi->Enable_Input(true);
}

// Kept so Status_Changed can show it again at gsNone.
void TMain::Set_No_Game_Text(const std::string& text) {
  FNoGameText = text;
  xUnderLab->setText(ToQt(text));
}

// Maps a menu entry name to its action, using the menu's own action for submenus. Set_Menu_Caption
// relies on it to rename entries.
QAction* TMain::Menu_Entry(TMenuEntry entry) const {
  using E = TMenuEntry;
  switch (entry) {
    case E::File:
      return mFile->menuAction();
    case E::Load:
      return mLoad;
    case E::New:
      return mNew;
    case E::Replace:
      return mReplace;
    case E::Merge:
      return mMerge;
    case E::Save:
      return mSave;
    case E::Export:
      return mExport;
    case E::Best:
      return mBest;
    case E::EditMode:
      return mEditMode;
    case E::DelPlay:
      return mDelPlay;
    case E::Player:
      return mPlayer;
    case E::Hall:
      return mHall;
    case E::Exit:
      return mExit;
    case E::Game:
      return mGame->menuAction();
    case E::StepBack:
      return mStepBack;
    case E::GiveUp:
      return mGiveUp;
    case E::Take:
      return mTake;
    case E::Restore:
      return mRestore;
    case E::PlayBack:
      return mPlayBack;
    case E::Show:
      return mShow;
    case E::GamInfo:
      return mGamInfo;
    case E::LevInfo:
      return mLevInfo;
    case E::Edit:
      return mEdit->menuAction();
    case E::Add:
      return mAdd;
    case E::Remove:
      return mRemove;
    case E::Clear:
      return mClear;
    case E::MoveUp:
      return mMoveUp;
    case E::MoveDown:
      return mMoveDown;
    case E::Copy:
      return mCopy;
    case E::MovMap:
      return mMovMap->menuAction();
    case E::MUp:
      return mMove[Up];
    case E::MDown:
      return mMove[Down];
    case E::MLeft:
      return mMove[Left];
    case E::MRight:
      return mMove[Right];
    case E::LevName:
      return mLevName;
    case E::GameName:
      return mGameName;
    case E::Options:
      return mOptions->menuAction();
    case E::Language:
      return mLanguage->menuAction();
    case E::Sound:
      return mSound->menuAction();
    case E::SoundOff:
      return mSounds[0];
    case E::Graphics:
      return mGraphics->menuAction();
    case E::Small:
      return mSmall->menuAction();
    case E::Big:
      return mBig->menuAction();
    case E::Spr1:
      return mSpr[1];
    case E::Spr2:
      return mSpr[2];
    case E::Spr3:
      return mSpr[3];
    case E::Spr4:
      return mSpr[4];
    case E::Spr5:
      return mSpr[5];
    case E::Spr6:
      return mSpr[6];
    case E::Spr7:
      return mSpr[7];
    case E::Color:
      return mColor;
    case E::HelpMenu:
      return xHelp->menuAction();
    case E::Help:
      return mHelp;
    case E::Browse:
      return mBrowse;
    case E::About:
      return mAbout;
    case E::PlayMode:
      return mPlayMode;
  }
  // Reached for a value with no case above; Set_Menu_Caption then does nothing.
  return nullptr;
}

void TMain::Set_Menu_Caption(TMenuEntry entry, const std::string& caption) {
  if (QAction* a = Menu_Entry(entry)) a->setText(ToQt(caption));
}

void TMain::Set_Clock_Hint(const std::string& text) {
  xClockLab->setToolTip(ToQt(text));
}

void TMain::Set_Steps_Hint(const std::string& text) {
  xStepsLab->setToolTip(ToQt(text));
}

// Each second advances the game's clock. No clock should run in the editor, so a tick there stops
// the timer and raises an internal error.
void TMain::xTimTimer() {
  if (!FGame) return;
  if (FGame->Editing()) {
    xTim->stop();
    throw InternalError("Edit mode in Main.xTimTimer()", kUnit);
  }
  FGame->Tick();
}

// Reports any exception from command: standard exceptions as they are, anything else as
// errUnexpected. Nothing leaves Guard.
void TMain::Guard(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    Show_Error(e);
  } catch (...) {
    Show_Error(Error(errUnexpected));
  }
}

// Goes to OnError when it is set. Otherwise it is printed as a Qt warning, except Abort, which is
// dropped silently.
void TMain::Show_Error(const std::exception& e) {
  if (OnError) {
    OnError(e);
  } else if (dynamic_cast<const Abort*>(&e) == nullptr) {
    qWarning("%s", e.what());
  }
}

bool TMain::In_Editor() const {
  return FGame && FGame->Editing();
}

int TMain::Status() const {
  return FGame ? FGame->Status() : gsNone;
}

// Looks for a menu first and gives its menu action. Otherwise it gives the action with that object
// name, or null.
QAction* TMain::Entry(const std::string& name) const {
  const QString n = QString::fromStdString(name);
  if (auto* m = findChild<QMenu*>(n)) return m->menuAction();
  return findChild<QAction*>(n);
}

// ---- Keyboard ----------------------------------------------------------------------------------

bool TMain::FormKeyDown(int key, Qt::KeyboardModifiers shift, Qt::MouseButtons buttons) {
  // Without a game no key is handled.
  if (!FGame) return false;
  TWinGame& g = *FGame;
  // Any key ends a replay, and does nothing else.
  if (g.Status() == gsRepl) {
    // A replay takes a key only to stop.
    g.Stop();
    return true;
  }
  // While input is off, e.g. while a message shows, keys are swallowed.
  if (!FInput) return true;
  // Only the four modifier keys count, so other flags such as keypad do not spoil the exact
  // matches below.
  const Qt::KeyboardModifiers held =
      shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const bool noButtons = buttons == Qt::NoButton;
  // The cheat keys need exactly these modifiers and no mouse button held: Ctrl+Alt+A acts,
  // Ctrl+Alt+Shift+A does not.
  const bool ctrlAlt = noButtons && held == (Qt::ControlModifier | Qt::AltModifier);
  const bool ctrlAltShift =
      noButtons && held == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
  const int status = g.Status();
  const bool ready = status == gsReady, playing = status == gsPlay, over = status == gsOver;

  // Keys that work in every state and mode come first. The rest need a game that is neither in the
  // editor nor busy.
  switch (key) {
    case Qt::Key_Pause:
    case Qt::Key_Delete:
      Hide_To_Tray();
      return true;
    case Qt::Key_F1:
      if (OnHelp) OnHelp("Welcome");
      return true;
    case Qt::Key_A:
      if (ctrlAlt) mAccess->trigger();
      break;
    case Qt::Key_B:
      if (ctrlAlt) mBooster->trigger();
      break;
    case Qt::Key_T:
      if (ctrlAlt) mLogo->trigger();
      break;
    case Qt::Key_X:
      if (ctrlAltShift) g.Toggle_Cheat();
      break;
    default:
      // Digits pick a level only when one may be chosen, and hidden or disabled buttons are
      // ignored. A digit is used up either way.
      if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        if (ready || over || g.Editing()) {
          const int n = key - Qt::Key_1 + 1;
          const QToolButton* b = xb[static_cast<std::size_t>(n - 1)];
          if (b->isEnabled() && !b->isHidden()) xbClick(n);
        }
        return true;
      }
  }

  // Also reached by the cheat letters, which then do nothing more.
  if (g.Editing() || g.Busy()) return true;
  switch (key) {
    case Qt::Key_Backspace:
      g.Step_Back();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (status == gsNone || ready || over) g.Load_Game();
      break;
    case Qt::Key_Escape:
      if (ready || playing) g.Die();
      break;
    case Qt::Key_Space:
      if (over) g.Restart_Level();
      break;
    default: {
      struct TWalk {
        int Key, Dir, Count;
      };
      // A count of 127 walks as many cells as the hero can.
      static constexpr std::array<TWalk, 8> walks = {{
          {Qt::Key_Left, Left, 1},
          {Qt::Key_Up, Up, 1},
          {Qt::Key_Right, Right, 1},
          {Qt::Key_Down, Down, 1},
          {Qt::Key_Home, Left, 127},
          {Qt::Key_PageUp, Up, 127},
          {Qt::Key_End, Right, 127},
          {Qt::Key_PageDown, Down, 127},
      }};
      // Arrow and page keys move the hero only at gsReady or gsPlay.
      for (const TWalk& w : walks) {
        if (w.Key == key && (ready || playing)) g.Move_Hero(w.Dir, w.Count);
      }
    }
  }
  return true;
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  // Key presses on the window or the off-screen edit go to FormKeyDown and are consumed, so no
  // widget acts on them.
  if (event->type() == QEvent::KeyPress && (watched == xFakeEdit || watched == this)) {
    const auto* k = static_cast<QKeyEvent*>(event);
    // A lone modifier opens nothing; leave it to the menu bar.
    if (k->key() == Qt::Key_Alt || k->key() == Qt::Key_Control || k->key() == Qt::Key_Shift ||
        k->key() == Qt::Key_Meta) {
      return false;
    }
    // The mouse buttons are read at this moment, so a key pressed while dragging does not trigger
    // a cheat.
    Guard([&] { FormKeyDown(k->key(), k->modifiers(), QGuiApplication::mouseButtons()); });
    return true;
  }
  // A left click on the load panel, the message strip or their labels opens the game list.
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == xLoad || watched == xLoadLab || watched == xUnder || watched == xUnderLab)) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      Guard([this] { xLoadClick(); });
    }
    // Presses of any other button there are consumed too.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Mouse -------------------------------------------------------------------------------------

void TMain::xMapMouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton || !FGame) return;
  TWinGame& g = *FGame;
  if (g.Status() == gsRepl) {
    g.Stop();
    return;
  }
  // Cells count from 1: x = 40 with 16-pixel cells is column 3.
  FDownCol = FloorDiv(x, FCell) + 1;
  FDownRow = FloorDiv(y, FCell) + 1;
  // In the editor a press only starts a drag; the rectangle is filled on release.
  if (g.Editing()) {
    FDragging = true;
    FX0 = FX1 = x;
    FY0 = FY1 = y;
    return;
  }
  // Walking needs input and a ready or running level.
  if (!FInput || (g.Status() != gsReady && g.Status() != gsPlay)) return;
  const int row = RowOf(g.HeroPos()), col = ColOf(g.HeroPos());
  // A click in the hero's row or column walks him there. With the hero in column 5, a click in
  // column 9 of the same row moves him 4 cells right; clicks elsewhere do nothing.
  if (FDownRow == row) {
    if (FDownCol > col) g.Move_Hero(Right, FDownCol - col);
    if (FDownCol < col) g.Move_Hero(Left, col - FDownCol);
  } else if (FDownCol == col) {
    if (FDownRow > row) g.Move_Hero(Down, FDownRow - row);
    if (FDownRow < row) g.Move_Hero(Up, row - FDownRow);
  }
}

// While dragging, the outline follows the mouse. Points within one pixel of the start draw no
// outline.
void TMain::xMapMouseMove(int x, int y) {
  if (!FDragging) return;
  // A point is away from the start when it differs by more than one pixel in x or y.
  const auto away = [this](int px, int py) {
    return std::abs(px - FX0) > 1 || std::abs(py - FY0) > 1;
  };
  // The outline is drawn inverted: drawing the last one again removes it.
  if (away(FX1, FY1)) xMap->Invert_Outline(FX0, FY0, FX1, FY1);
  // The old outline is removed by inverting it again before the new one is drawn.
  if (away(x, y)) xMap->Invert_Outline(FX0, FY0, x, y);
  FX1 = x;
  FY1 = y;
}

void TMain::xMapMouseUp(Qt::MouseButton button, int x, int y) {
  // Fills every cell of the dragged rectangle with the current tool.
  if (button != Qt::LeftButton || !FGame || !FGame->Editing() || !FDragging) return;
  FDragging = false;
  // Both corners are clamped into the map, so a drag past the board fills up to its edge.
  int c1 = std::clamp(FDownCol, 1, MapCols), r1 = std::clamp(FDownRow, 1, MapRows);
  int c2 = std::clamp(FloorDiv(x, FCell) + 1, 1, MapCols);
  int r2 = std::clamp(FloorDiv(y, FCell) + 1, 1, MapRows);
  // A drag may go in any direction; swapping makes the ranges ascend. A press at (40, 10) and a
  // release at (5, 50) with 16-pixel cells give columns 1..3 and rows 1..4: twelve cells.
  if (c2 < c1) std::swap(c1, c2);
  if (r2 < r1) std::swap(r1, r2);
  for (int r = r1; r <= r2; ++r) {
    for (int c = c1; c <= c2; ++c) FGame->Put(MakePos(r, c), static_cast<TCell>(FTool));
  }
}

// ---- Buttons and panels ------------------------------------------------------------------------

void TMain::xbClick(int n) {
  if (!FGame || n < 1 || n > MaxLev) return;
  // Clears the pressed look left by the click.
  xb[static_cast<std::size_t>(n - 1)]->setDown(false);
  // A replay is stopped by any button; otherwise buttons wait for input and for a move to end.
  if (FGame->Status() != gsRepl && (!FInput || FGame->Busy())) return;
  FGame->Level_Button(n);
}

// Checks only the chosen tool's button and recolours the palette.
void TMain::xobClick(int tag) {
  FTool = tag;
  for (std::size_t i = 0; i < xo.size(); ++i) xo[i]->setChecked(kTools[i] == tag);
  Update_Palette_Pictures();
}

// Opens the game list unless input is off or the game is busy.
void TMain::xLoadClick() {
  if (!FGame || !FInput || FGame->Busy()) return;
  FGame->Load_Game();
}

// The help topic follows the state: the editor, a loaded game, or no game.
void TMain::xWidgetClick() {
  if (!OnHelp) return;
  if (In_Editor()) {
    OnHelp("Game_editor");
  } else if (Status() != gsNone) {
    OnHelp("The_game_window");
  } else {
    OnHelp("Welcome");
  }
}

// ---- Menus -------------------------------------------------------------------------------------

void TMain::FormShow() {
  // Runs once, at the first show. The menus built here read folders on disk.
  mGame->menuAction()->setVisible(false);
  mHall->setVisible(FGame && FGame->Catalogue().ChampCount() > 1);
  mSound->menuAction()->setChecked(FSound.SoundOn);
  Build_Language_Menu();
  Build_Sound_Menu();
  Build_Graphics_Menu();
  // Must follow Build_Graphics_Menu, because Load_Sprites accepts only sets whose entries that
  // method made visible.
  Load_Sprites(FSet.Sprites);
  if (OnFirstShow) OnFirstShow();
  // The click flips the setting back and applies it.
  FSet.High = !FSet.High;
  // mColorClick flips FSet.High back to the saved value and shows or hides the textures to match.
  mColorClick();
  const QScreen* s = screen();
  // Big graphics are offered only on screens taller than 500 pixels.
  mBig->menuAction()->setEnabled(!s || s->geometry().height() > 500);
  QCoreApplication::processEvents();
}

// Clears all 24 slots, then fills one slot per .qbx file in the language folder, 24 at most.
void TMain::Build_Language_Menu() {
  mLanguage->menuAction()->setVisible(false);
  FLangEntry = nullptr;
  for (int i = 1; i <= 24; ++i) {
    mLang[static_cast<std::size_t>(i)]->setVisible(false);
    mLang[static_cast<std::size_t>(i)]->setChecked(false);
  }
  int count = 0;
  for (const std::string& file : ListFiles(FLanguageFolder, "*.qbx")) {
    if (count == 24) break;
    ++count;
    // The caption is the file name before its first dot, in proper case.
    const std::string name = ProperCase(file.substr(0, file.find('.')));
    QAction* a = mLang[static_cast<std::size_t>(count)];
    FLanguages[static_cast<std::size_t>(count)] = name;
    a->setText(LiteralCaption(name));
    a->setVisible(true);
    // The entry equal to LanguageName is checked and remembered, so the next choice can uncheck
    // it.
    if (name == LanguageName) {
      a->setChecked(true);
      FLangEntry = a;
    }
  }
  // With no language file the Language menu stays hidden.
  mLanguage->menuAction()->setVisible(count > 0);
}

// Moves the check to entry i and passes that slot's language name to OnLoadLanguage.
void TMain::mLangClick(int i) {
  if (i < 1 || i > 24) return;
  if (FLangEntry) FLangEntry->setChecked(false);
  FLangEntry = mLang[static_cast<std::size_t>(i)];
  FLangEntry->setChecked(true);
  if (OnLoadLanguage) OnLoadLanguage(FLanguages[static_cast<std::size_t>(i)]);
}

// Exactly one sound entry stays checked: Off, Random or a theme.
void TMain::Check_Sound_Entry(QAction* entry) {
  for (QAction* a : mSounds) a->setChecked(false);
  mRanSound->setChecked(false);
  FSoundEntry = entry;
  entry->setChecked(true);
}

// Fills up to 16 theme slots from the folders under the program's "wav/" folder, in listing order,
// and checks the saved theme.
void TMain::Build_Sound_Menu() {
  for (int i = 1; i <= 16; ++i) mSounds[static_cast<std::size_t>(i)]->setVisible(false);
  QAction* current = mSounds[0];
  FThemeCount = 0;
  for (const std::string& folder : ListFolders(FFolders.Program + "wav/", "*.")) {
    if (FThemeCount == 16) break;
    ++FThemeCount;
    const auto i = static_cast<std::size_t>(FThemeCount);
    FThemes[i] = ProperCase(folder);
    mSounds[i]->setText(LiteralCaption(FThemes[i]));
    mSounds[i]->setVisible(true);
    // The saved theme is compared without case, so "classic" in the settings matches a "Classic"
    // folder.
    if (SameNameIgnoringCase(FThemes[i], FSet.Waves)) current = mSounds[i];
  }
  // Random overrides any saved theme. When nothing matches, Off stays checked.
  if (FSet.RandomSound) current = mRanSound;
  Check_Sound_Entry(current);
  // The Sound menu's own check shows whether sound is on in any form.
  mSound->menuAction()->setChecked(current != mSounds[0]);
}

void TMain::mSoundClick(int i) {
  if (i < 0 || i > 16) return;
  Check_Sound_Entry(mSounds[static_cast<std::size_t>(i)]);
  FSet.RandomSound = false;
  // Off stores "Off", which SetTheme turns into SoundOn false.
  FSet.Waves = i == 0 ? std::string("Off") : FThemes[static_cast<std::size_t>(i)];
  FSound.SetTheme(FFolders.Program, FSet.Waves);
  mSound->menuAction()->setChecked(i != 0);
}

void TMain::mRanSoundClick() {
  Check_Sound_Entry(mRanSound);
  FSet.RandomSound = true;
  // The theme stays as it is until the next level entry draws one, with sound switched on
  // meanwhile.
  FSound.SoundOn = true;
  mSound->menuAction()->setChecked(true);
}

// Keeps one sprite entry checked at a time across the Small and Big menus.
void TMain::Check_Sprite_Entry(QAction* entry) {
  if (FSpriteEntry) FSpriteEntry->setChecked(false);
  FSpriteEntry = entry;
  entry->setChecked(true);
}

void TMain::Build_Graphics_Menu() {
  if (FSet.RandomSprites) {
    Check_Sprite_Entry(FBig ? mBigRandom : mSmallRandom);
    // With random pictures, the saved set is moved into the range of the current board size: on
    // the big board set 3 becomes 5, on the small board set 7 becomes 1.
    if (FBig && FSet.Sprites <= 4) FSet.Sprites = 5;
    if (!FBig && FSet.Sprites > 4) FSet.Sprites = 1;
  }
  mSmall->menuAction()->setVisible(false);
  mBig->menuAction()->setVisible(false);
  for (int n = 1; n <= 10; ++n) {
    QAction* a = mSpr[static_cast<std::size_t>(n)];
    // An entry shows only when its set's folder exists on disk. A submenu stays hidden when none
    // of its sets are there.
    const bool available = Set_On_Disk(FImageFolder, n);
    a->setVisible(available);
    if (!available) continue;
    // Only a fixed choice checks its own set; a random choice was checked above.
    if (n == FSet.Sprites && !FSet.RandomSprites) Check_Sprite_Entry(a);
    (n <= 4 ? mSmall : mBig)->menuAction()->setVisible(true);
  }
}

void TMain::mSprClick(int n) {
  if (n < 1 || n > 10) return;
  Check_Sprite_Entry(mSpr[static_cast<std::size_t>(n)]);
  // Load_Sprites does nothing for an unavailable set.
  Load_Sprites(n);
  FSet.RandomSprites = false;
  // Redraws at once when a board is on screen, so the new pictures replace the old ones.
  if (FGame && (FGame->Status() != gsNone || FGame->Editing())) FGame->Redraw_All();
}

void TMain::mRandomClick(bool big) {
  Check_Sprite_Entry(big ? mBigRandom : mSmallRandom);
  FSet.RandomSprites = true;
  mBig->menuAction()->setChecked(big);
  mSmall->menuAction()->setChecked(!big);
  // Switches the board to the chosen size; the set itself changes at the next level entry, through
  // Random_Sprites.
  Set_Size(big);
}

// Toggles colour effects: the setting, the menu check and all six textures.
void TMain::mColorClick() {
  FSet.High = !FSet.High;
  mColor->setChecked(FSet.High);
  for (TTexture* t : xImg) t->setVisible(FSet.High);
}

// Flips the game's Booster flag and mirrors it in the menu check.
void TMain::mBoosterClick() {
  if (!FGame) return;
  FGame->Booster = !FGame->Booster;
  mBooster->setChecked(FGame->Booster);
}

void TMain::mCountClick() {
  if (!FGame || !Dialogs) return;
  const TAllGames& c = FGame->Catalogue();
  Dialogs->Alert(
      {"Games: " + std::to_string(c.Count()) + "  Levels: " + std::to_string(c.LevelTotal())}, 1);
}

void TMain::mHallClick() {
  // Plays without waiting, so the list opens while the sound runs.
  FSound.Play(sndChamp, true);
  if (OnChampions) {
    OnChampions();
    return;
  }
  // Until the champions box is there: the first three places in a message.
  if (!FGame || !Dialogs) return;
  const TAllGames& c = FGame->Catalogue();
  std::vector<std::string> lines = {"Quimbo Hall of Champions"};
  // Lists up to three named champions in catalogue order. Unnamed places are skipped and use no
  // number.
  for (int i = 1; i <= c.ChampCount() && lines.size() < 4; ++i) {
    const TChamp& champ = c.Champ(i);
    if (champ.Name().empty()) continue;
    // The number is the count of lines so far, so after the heading the first named champion is
    // "1.".
    lines.push_back(std::to_string(lines.size()) + ". " + champ.Name() + ": " +
                    std::to_string(champ.Score()) + " points");
  }
  Dialogs->Alert(lines, 1);
}

void TMain::mBrowseClick() {
  if (!QDesktopServices::openUrl(QUrl(kWebPage))) {
    throw IoError(std::string("Cannot open the web page ") + kWebPage + "!");
  }
}

// Centres the about box over the board, 2 pixels up and left, and keeps it at least 4 pixels
// inside the screen.
void TMain::mAboutClick() {
  if (!AboutBox) return;
  AboutBox->adjustSize();
  const QRect client(xiPanel->mapToGlobal(xiPanel->contentsRect().topLeft()),
                     xiPanel->contentsRect().size());
  // Takes the larger of the frame size and the plain size in each direction.
  const QSize box = AboutBox->frameGeometry().size().expandedTo(AboutBox->size());
  int x = client.center().x() - 2 - box.width() / 2;
  int y = client.center().y() - 2 - box.height() / 2;
  if (const QScreen* s = screen()) {
    const QRect area = s->geometry();
    x = std::max(x, area.left() + 4);
    y = std::max(y, area.top() + 4);
    // The right and bottom limits are applied after the left and top ones, so a box wider than the
    // screen ends up at the right limit.
    if (x + box.width() > area.right() - 4) x = area.right() - 4 - box.width();
    if (y + box.height() > area.bottom() - 4) y = area.bottom() - 4 - box.height();
  }
  AboutBox->move(x, y);
  AboutBox->exec();
}

// Deletes the stored solution for the current game's current level from the catalogue.
void TMain::mKillSolClick() {
  if (!FGame) return;
  FGame->Catalogue().DeleteSolution(FGame->GameName(), FGame->Level());
}

// ---- Showing, hiding and closing ---------------------------------------------------------------

void TMain::Hide_To_Tray() {
  // Without a system tray the window is only minimized.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    showMinimized();
    return;
  }
  // The tray icon is made once and then reused.
  if (!FTray) {
    FTray = new QSystemTrayIcon(windowIcon(), this);
    FTray->setToolTip(kProgramTitle);
    // Activating the icon brings the window back and removes the icon.
    connect(FTray, &QSystemTrayIcon::activated, this, [this] {
      showNormal();
      raise();
      activateWindow();
      FTray->hide();
    });
  }
  FTray->show();
  // Hiding leaves the tray icon as the way back. If the window returns some other way, showEvent
  // hides the icon.
  hide();
}

void TMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Brought back by other means than its tray icon: the icon goes.
  if (FTray) FTray->hide();
  // FormShow runs on the first show only.
  if (!FShownOnce) {
    FShownOnce = true;
    Guard([this] { FormShow(); });
  }
  // Each show gives the focus to the off-screen edit, so keys go through eventFilter.
  xFakeEdit->setFocus();
}

// Without a game closing is always allowed; otherwise the game decides.
bool TMain::FormCloseQuery() {
  return !FGame || FGame->Close_Query();
}

void TMain::FormClose() {
  try {
    // Loads the settings file first, then writes the current settings into it.
    TIniFile ini = TIniFile::Load(FFolders.Data + kSettingsFile);
    // Plays the exit sound to its end before saving.
    FSound.Play(sndExit, false);
    // The game name is saved only while a game is loaded; otherwise an empty name is written.
    const bool loaded = FGame && FGame->Status() != gsNone;
    Write_Settings_File(ini, FSet, LanguageName, FGame ? FGame->Player() : FSet.Player,
                        loaded ? FGame->GameName() : std::string());
    ini.Save();
  } catch (...) {
    // Any failure while saving is reported as one internal error, and the window still closes.
    Show_Error(InternalError("Error in TMain.FormClose()", kUnit));
  }
}

void TMain::closeEvent(QCloseEvent* event) {
  if (!FClosing) {
    bool accepted = false;
    // An exception in the query leaves accepted false, so the window stays open.
    Guard([&] { accepted = FormCloseQuery(); });
    if (!accepted) {
      event->ignore();
      return;
    }
    // Set before FormClose, so a later close event skips both the query and the saving.
    FClosing = true;
    FormClose();
  }
  event->accept();
  // Called for every accepted close.
  if (OnQuit) OnQuit();
}

}  // namespace qb
