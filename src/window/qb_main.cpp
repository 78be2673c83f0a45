/*
 * The game's main window: it builds the board panel with its three title lines, and a strip below
 * it that holds the load panel (clock and step counter), the level buttons, the editor's palette
 * and the message strip. It lays them out for the small or the big board and draws the
 * controller's state into them. The constructor makes every widget, and Lay_Out does the costly
 * measuring once, later. Set_Game links the controller, and Refresh_View then mirrors its TView in
 * the menus and panels after each change. Closing waits for a running game to go idle, asks the
 * controller through the Close command, and FormClose writes the settings.
 */
#include "window/qb_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <random>

#include "control/d_paths.h"
#include "control/qb_moretexts.h"
#include "control/qb_wingame.h"
#include "dialogs/qb_qtext.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"
#include "window/qb_widgets.h"

// The resources of a static library are registered by hand, outside any namespace.
static void InitWindowResources() {
  Q_INIT_RESOURCE(window);
}

namespace qb {

namespace {

// Layout of the small board; the big one adds 8 pixels per cell of width and height.
constexpr int kBoardW = MapCols * 16;  // 496
// At the big size the board is 744 by 432 pixels: 496 + 248 and 288 + 144.
constexpr int kBoardH = MapRows * 16;  // 288
constexpr int kStripH = 36;
constexpr int kGrowW = MapCols * 8;  // 248
constexpr int kGrowH = MapRows * 8;  // 144
// The strip is 36 pixels high on the small board and 44 on the big one.
constexpr int kGrowStrip = 8;

const QColor kPanelColor(0x10, 0x10, 0x50);
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kGray(0x80, 0x80, 0x80);

// The palette's tools in button order: the cell codes that can be painted.
// Boxes already hit cannot be painted: a game file stores only intact boxes.
constexpr std::array<int, 8> kTools = {Empty, Grass, Wall, Stone, Food, Box3, Bomb, Hero};

// The title lines' type sizes on the small board, and what the big board adds.
constexpr std::array<int, 3> kTitleSizes = {18, 48, 8};
// Added per line on the big board, so the middle line grows from 48 to 64 points.
constexpr std::array<int, 3> kTitleGrowth = {4, 16, 2};

// Used for tools that are not chosen and for level buttons that are not the current level.
QPixmap Grayed(const QImage& image) {
  return QPixmap::fromImage(image.convertToFormat(QImage::Format_Grayscale8));
}

// Without auto fill the Window colour of the palette would not be painted behind the panel.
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

// ---- Window creation ---------------------------------------------------------------------------

TMain::TMain(TSettings& settings, const TFolders& folders, TGameSound& sound, QWidget* parent)
    : QMainWindow(parent),
      FSet(settings),
      FFolders(folders),
      FImageFolder(folders.Program + "img/"),
      FLanguageFolder(folders.Program + "qbx/"),
      FSound(sound) {
  // This makes the ":/" resources available, so it must run before the icon and the number
  // pictures below are loaded.
  InitWindowResources();
  setObjectName("Main");
  setWindowTitle(kProgramTitle);
  setWindowIcon(QIcon(":/quimbo.png"));
  // The generator sits behind a shared pointer, so every copy of Random draws from one sequence.
  // Both bounds are inclusive.
  auto generator = std::make_shared<std::mt19937>(std::random_device{}());
  Random = [generator](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(*generator);
  };
  // Level i, from 1 to MaxLev, has its picture at index i - 1.
  for (int i = 1; i <= MaxLev; ++i) {
    FNumbers[static_cast<std::size_t>(i - 1)] = QPixmap(QString(":/numbers/%1.bmp").arg(i));
  }
  Create_Components();
  xCentral->setMinimumSize(Least_Size());
  xCentral->resize(Least_Size());
  // Each menu command is handed to Run as a TCommandCall.
  FActions = new TActions(*menuBar(), [this](const TCommandCall& call) { Run(call); });
  // The help button of the title bar, at the right end of the menu bar.
  xWidget = new QToolButton(menuBar());
  xWidget->setObjectName("xWidget");
  xWidget->setText("?");
  xWidget->setAutoRaise(true);
  xWidget->setFocusPolicy(Qt::NoFocus);
  xWidget->setToolTip(ToQt(Extra_Text(xtHelpButton)));
  connect(xWidget, &QToolButton::clicked, this, [this] { onHelpButton(); });
  menuBar()->setCornerWidget(xWidget);
  // FUi comes last and stays null until here. Set_Size checks it before it redraws the board.
  FUi = std::make_unique<TUi>(*this);
}

void TMain::Lay_Out() {
  // Runs once: FLaidOut also tells Set_Title_Fonts that the titles may be measured and placed.
  if (FLaidOut) return;
  FLaidOut = true;
  // Measuring the digits and the title lines loads their type faces, the slowest part of the
  // window's making: it waits until the player box is up, or until the window shows.
  Layout_Window();
  Load_Panel_Texture();
  const QScreen* s = screen();
  // The big least size is 748 by 481, so it is chosen only when a screen of at least 800 by 600
  // can hold it.
  if (s && s->geometry().width() >= 800 && s->geometry().height() >= 600) Set_Size(true);
  Show_Title_Picture();
}

TMain::~TMain() = default;

void TMain::Set_Game(TWinGame* game) {
  FGame = game;
  if (!FGame) return;
  // The replay speed kept in the settings goes to the controller, and FormClose copies it back.
  FGame->Replay_Speed = FSet.Replay;
  FGame->OnNoPlayer = [this] {
    // Nobody is left to play: the settings are written and the program ends.
    FClosing = true;
    FormClose();
    close();
  };
  Refresh_View();
}

QWidget* TMain::Board_Panel() const {
  return xiPanel;
}

void TMain::Create_Components() {
  xCentral = new QWidget(this);
  xCentral->setObjectName("xCentral");
  xCentral->setAutoFillBackground(true);
  QPalette pal = xCentral->palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, kYellow);
  xCentral->setPalette(pal);
  setCentralWidget(xCentral);
  // The window can be resized: the board is drawn as large as it fits, the strip follows.
  xCentral->installEventFilter(this);

  xiPanel = new QFrame(xCentral);
  xiPanel->setObjectName("xiPanel");
  xiPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  xiPanel->setLineWidth(2);
  xMap = new TBoardView(*this, xiPanel);
  // The board starts at the small size, inset by the panel's 2-pixel frame. Layout_Window later
  // resizes it to fill the panel.
  xMap->setGeometry(2, 2, kBoardW, kBoardH);
  xMap->New_Image();
  const std::array<std::string, 3> titleTexts = {Extra_Text(xtWelcome), kProgramTitle,
                                                 Extra_Text(xtWelcomeLine)};
  for (std::size_t i = 0; i < xTit.size(); ++i) {
    xTit[i] = new TShadowLabel(xiPanel);
    xTit[i]->setObjectName(QString("xTit%1").arg(i + 1));
    xTit[i]->setText(ToQt(titleTexts[i]));
  }
  // The label's default face stays the title face until Set_Fonts names another.
  FTitleFamily = xTit[0]->font().family().toStdString();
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
  xClockLab->setToolTip(kBuiltInClockHint);
  xSteps = new QFrame(xLoad);
  xSteps->setObjectName("xSteps");
  xStepsLab = new TShadowLabel(xSteps);
  xStepsLab->setObjectName("xStepsLab");
  xStepsLab->setText("9999");
  xStepsLab->setToolTip(kBuiltInStepsHint);
  // The digits start at 32 pixels. Layout_Window shrinks them when "9999" does not fit the
  // counter's panel.
  QFont digits("D24");
  digits.setPixelSize(32);
  digits.setBold(true);
  xClockLab->setFont(digits);
  xStepsLab->setFont(digits);
  // Both stay hidden until the view reports counters.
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
    // At first only level 1 can be picked. Refresh_View later enables every level up to
    // view.Access().
    b->setEnabled(i == 1);
    b->hide();
    connect(b, &QToolButton::clicked, this, [this, i] { onLevelButton(i); });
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
    // Auto-exclusive buttons within xPalette keep at most one tool checked. onTool also sets each
    // button's state itself.
    b->setAutoExclusive(true);
    b->setChecked(tag == FTool);
    connect(b, &QToolButton::clicked, this, [this, tag] { onTool(tag); });
    xo[i] = b;
  }
  xPalette->hide();

  xUnder = new QFrame(xCentral);
  xUnder->setObjectName("xUnder");
  xUnderLab = new QLabel(xUnder);
  xUnderLab->setObjectName("xUnderLab");
  xUnderLab->setAlignment(Qt::AlignCenter);
  xUnderLab->setText(ToQt(FNoGameText));

  for (QFrame* f : {xLoad, xClock, xSteps, xButPan, xPalette, xUnder}) SetPanelLook(f);
  // The textures lie under everything else of their panels.
  const std::array<QFrame*, 6> textured = {xLoad, xUnder, xButPan, xPalette, xClock, xSteps};
  for (std::size_t i = 0; i < textured.size(); ++i) {
    xImg[i] = new TTexture(textured[i]);
    xImg[i]->setObjectName(QString("xImg%1").arg(i + 1));
    xImg[i]->lower();
  }
  // The load panel, the message strip and their labels get the window's event filter and a hand
  // cursor, because clicks on them are handled there.
  for (QWidget* w : {static_cast<QWidget*>(xLoad), static_cast<QWidget*>(xLoadLab),
                     static_cast<QWidget*>(xUnder), static_cast<QWidget*>(xUnderLab)}) {
    w->installEventFilter(this);
    w->setCursor(Qt::PointingHandCursor);
  }

  // Holds the keyboard focus outside the visible area, so no button takes arrows or Enter.
  xFakeEdit = new QLineEdit(xCentral);
  xFakeEdit->setObjectName("xFakeEdit");
  xFakeEdit->setReadOnly(true);
  xFakeEdit->setMaxLength(1);
  // At -100,-100 and 1 by 1 pixel the field is never seen, yet it can take the focus.
  xFakeEdit->setGeometry(-100, -100, 1, 1);
  xFakeEdit->installEventFilter(this);
  installEventFilter(this);

  xTim = new QTimer(this);
  xTim->setObjectName("xTim");
  // The clock ticks once a second while the view says it runs.
  xTim->setInterval(1000);
  connect(xTim, &QTimer::timeout, this, [this] { onClockTick(); });
  xMessTim = new QTimer(this);
  xMessTim->setObjectName("xMessTim");
  xMessTim->setInterval(kTimedMessageMs);
  connect(xMessTim, &QTimer::timeout, this, [this] { onMessageTimer(); });
  FNoteTimer = new QTimer(this);
  // The note is shown once for kNoteMs. On timeout the strip hides, unless a timed message has
  // taken it over meanwhile.
  FNoteTimer->setSingleShot(true);
  FNoteTimer->setInterval(kNoteMs);
  connect(FNoteTimer, &QTimer::timeout, this, [this] {
    FNote = false;
    if (!Message_Running()) xUnder->hide();
    Refresh_View();
  });
}

// ---- Layout ------------------------------------------------------------------------------------

QSize TMain::Least_Size() const {
  // Small board: 500 by 329, which is 496 + 4 of frame, and 288 + 4 + 36 + 1. Big board: 748 by
  // 481.
  const int k = Big() ? 1 : 0;
  return {500 + kGrowW * k, kBoardH + 4 + kStripH + 1 + (kGrowH + kGrowStrip) * k};
}

void TMain::Layout_Window() {
  const int k = Big() ? 1 : 0;
  const QSize least = Least_Size();
  // The window's actual size, but never less than the least size.
  const int width = std::max(xCentral->width(), least.width());
  const int height = std::max(xCentral->height(), least.height());
  const int s = kGrowStrip * k, strip = kStripH + s;
  // The board takes what the strip leaves; at the least size this is the board's own layout.
  const int top = height - strip - 1;
  xiPanel->setGeometry(0, 0, width, top);
  xMap->setGeometry(2, 2, width - 4, top - 4);
  // Extra width is shared by the load panel (clock and counter) and the level buttons.
  const int loadW = 218 + kGrowW / 2 * k + (width - least.width()) / 2;
  xUnder->setGeometry(1, top, width - 2, strip);
  xPalette->setGeometry(1, top, loadW, strip);
  xLoad->setGeometry(1, top, loadW, strip);
  // The level buttons take the rest of the row after a 1-pixel gap, with 1 pixel left at the right
  // end.
  xButPan->setGeometry(loadW + 2, top, width - loadW - 3, strip);
  // Small: the clock gets 124 and the counter 218 - 1 - 124 = 93. The clock takes half of any
  // growth of the load panel.
  const int clockW = 124 + (loadW - 218) / 2;
  xClock->setGeometry(1, 0, clockW, strip);
  xSteps->setGeometry(1 + clockW, 0, loadW - 1 - clockW, strip);
  xLoadLab->setGeometry(0, 0, xLoad->width(), strip);
  xUnderLab->setGeometry(0, 0, xUnder->width(), strip);
  xClockLab->setGeometry(0, 0, xClock->width(), strip);
  xStepsLab->setGeometry(0, 0, xSteps->width(), strip);
  const std::array<QFrame*, 6> textured = {xLoad, xUnder, xButPan, xPalette, xClock, xSteps};
  for (std::size_t i = 0; i < textured.size(); ++i) xImg[i]->setGeometry(textured[i]->rect());
  for (QToolButton* b : xb) {
    b->resize(29 + s, 28 + s);
    // Centred in the strip: on the small board (36 - 28) / 2 puts a button at y = 4.
    b->move(b->x(), (strip - b->height()) / 2);
    b->setIconSize(QSize(20, 20));
  }
  for (QToolButton* b : xo) {
    b->resize(20 + s, 20 + s);
    b->move(b->x(), (strip - b->height()) / 2);
    b->setIconSize(QSize(Cell(), Cell()));
  }
  // The digits keep their size unless the counter would not fit its panel.
  QFont digits = xClockLab->font();
  digits.setPixelSize(32);
  // The font loses a pixel at a time down to 12 pixels, until "9999" fits the counter with 6
  // pixels to spare.
  while (digits.pixelSize() > 12 &&
         QFontMetrics(digits).horizontalAdvance("9999") > xSteps->width() - 6) {
    digits.setPixelSize(digits.pixelSize() - 1);
  }
  xClockLab->setFont(digits);
  xStepsLab->setFont(digits);
  Place_Titles();
  Place_Level_Buttons();
  Place_Palette();
}

void TMain::Set_Title_Fonts() {
  for (std::size_t i = 0; i < xTit.size(); ++i) {
    QFont f = xTit[i]->font();
    // An empty family keeps each label's current face. Size and weight are always set.
    if (!FTitleFamily.empty()) f.setFamily(ToQt(FTitleFamily));
    f.setBold(true);
    f.setPointSize(kTitleSizes[i] + (Big() ? kTitleGrowth[i] : 0));
    xTit[i]->setFont(f);
  }
  // Measuring the lines loads their type: not before the window is laid out, which places them.
  if (FLaidOut) Place_Titles();
}

void TMain::Place_Titles() {
  const int w = xiPanel->width(), h = xiPanel->height();
  // Each line is as wide as the panel and one text line plus 2 high. They sit at a quarter and at
  // half the height, and 3 pixels above the bottom.
  for (TShadowLabel* t : xTit) t->resize(w, QFontMetrics(t->font()).height() + 2);
  xTit[0]->move(0, h / 4);
  xTit[1]->move(0, h / 2);
  xTit[2]->move(0, h - xTit[2]->height() - 3);
}

void TMain::Hide_Titles() {
  for (TShadowLabel* t : xTit) t->hide();
  xMap->Set_Stretched(false);
}

void TMain::Set_Size(bool big) {
  if (big == Big()) return;
  // The board is hidden while it changes, and shown again whatever happens.
  struct TShowAgain {
    QWidget* Panel;
    bool Active;
    ~TShowAgain() {
      if (Active) Panel->show();
    }
  } showAgain{xiPanel, !FFirstResize};
  if (!FFirstResize) xiPanel->hide();
  // A window the player has not enlarged keeps to the least size of the board it shows.
  const bool least = FFirstResize || xCentral->size() == Least_Size();
  xMap->Set_Big(big);
  xCentral->setMinimumSize(Least_Size());
  xMap->New_Image();
  if (least && !isMaximized() && !isFullScreen()) {
    xCentral->resize(Least_Size());
    // The window shrinks to fit the new central size and is centred on its screen. Once shown, the
    // frame with its title bar is what gets centred.
    resize(minimumSizeHint());
    if (const QScreen* s = screen()) {
      const QRect area = s->geometry();
      const QSize outer = isVisible() ? frameGeometry().size() : size();
      move(area.x() + (area.width() - outer.width()) / 2,
           area.y() + (area.height() - outer.height()) / 2);
    }
  }
  Layout_Window();
  Set_Title_Fonts();
  Update_Palette_Pictures();
  if (isVisible() && FUi) FUi->Redraw_Board();
  FFirstResize = false;
}

void TMain::Place_Level_Buttons() {
  const int n = FButtons;
  for (int i = 1; i <= MaxLev; ++i) xb[static_cast<std::size_t>(i - 1)]->setVisible(i <= n);
  if (n <= 0) return;
  // Example: the small button panel is 279 wide, so with 4 buttons the step is 278 / 4 = 69.
  // Button 1 then goes to 69 - 34 - 14 + 3 = 24, centred in its share of the row.
  const unsigned step = static_cast<unsigned>(xButPan->width() - 1) / static_cast<unsigned>(n);
  for (int i = 1; i <= n; ++i) {
    QToolButton* b = xb[static_cast<std::size_t>(i - 1)];
    b->move(static_cast<int>(static_cast<unsigned>(i) * step - step / 2) - b->width() / 2 + 3,
            b->y());
  }
}

void TMain::Place_Palette() {
  // Example: the small palette is 218 wide and holds 8 tools, so the step is 217 / 8 = 27. The
  // first button goes to 27 - 13 - 10 + 1 = 5.
  const int step = (xPalette->width() - 1) / static_cast<int>(xo.size());
  for (std::size_t i = 0; i < xo.size(); ++i) {
    QToolButton* b = xo[i];
    b->move(static_cast<int>(i + 1) * step - step / 2 - b->width() / 2 + 1, b->y());
  }
}

// The second argument is not used. A non-zero size gives a type 4 points larger. A named face also
// becomes the title face.
void TMain::Set_Fonts(const std::string& name, int, int size) {
  QFont f = xCentral->font();
  if (!name.empty()) f.setFamily(ToQt(name));
  if (size != 0) f.setPointSize(size + 4);
  xCentral->setFont(f);
  if (!name.empty()) FTitleFamily = name;
  Set_Title_Fonts();
}

// ---- Pictures ----------------------------------------------------------------------------------

void TMain::Paint_Cell(TPos p, TCell c) {
  xMap->Paint_Cell(p, c);
}

// The names are tried in order. A name counts only when FindPath's result exists (in any letter
// case) and loads, and a null pixmap comes back when none does.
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
  // Each name stands in for the one before it when that one cannot be had.
  xMap->Show_Title(Load_First_Picture({"qb_pic.bmp", "qb_spl.bmp", "qb_pan.bmp"}));
  // The welcome lines come back with the picture when the player leaves a game.
  for (TShadowLabel* t : xTit) t->show();
}

void TMain::Load_Panel_Texture() {
  const QPixmap texture = Load_First_Picture({"qb_pan.bmp"});
  for (TTexture* t : xImg) {
    t->Set_Picture(texture);
    // The texture is shown only while the High setting is on, and is loaded either way.
    t->setVisible(FSet.High);
  }
}

void TMain::Update_Palette_Pictures() {
  for (std::size_t i = 0; i < xo.size(); ++i) {
    const QImage& picture = Sprite(Big(), kTools[i]);
    // The chosen tool shows its sprite in colour and the rest are grayed, so this runs again after
    // every change of tool or board size.
    xo[i]->setIcon(xo[i]->isChecked() ? QPixmap::fromImage(picture) : Grayed(picture));
    xo[i]->setIconSize(QSize(Cell(), Cell()));
  }
}

// A tag that is not in the palette counts as grayed.
bool TMain::Tool_Grayed(int tag) const {
  for (std::size_t i = 0; i < xo.size(); ++i) {
    if (kTools[i] == tag) return !xo[i]->isChecked();
  }
  return true;
}

void TMain::Set_Level_Grayed(int n, bool grayed) {
  if (n < 1 || n > MaxLev) return;
  const auto i = static_cast<std::size_t>(n - 1);
  // Skipped when nothing changes, unless the button has no icon yet. The icon then comes from the
  // picture, or its grayed copy.
  if (FGrayed[i] == grayed && !xb[i]->icon().isNull()) return;
  FGrayed[i] = grayed;
  xb[i]->setIcon(grayed ? Grayed(FNumbers[i].toImage()) : FNumbers[i]);
}

bool TMain::Level_Grayed(int n) const {
  return n >= 1 && n <= MaxLev && FGrayed[static_cast<std::size_t>(n - 1)];
}

// ---- The view ----------------------------------------------------------------------------------

void TMain::Refresh_View() {
  if (!FGame) return;
  const TView view = FGame->View();
  // The view decides the menu entries first. The checked states below are then set from the
  // controller's own fields.
  FActions->Apply(view);
  FInput = view.Input();
  // The help button is only there while the view takes input.
  xWidget->setVisible(FInput);
  Entry("mBooster")->setChecked(FGame->Booster);
  for (int i = 0; i < 4; ++i) {
    // Replay speeds 0 to 3 each have an entry, and exactly the current one is checked.
    Entry("mReplay" + std::to_string(i))->setChecked(i == FGame->Replay_Speed);
  }
  Entry("mAccess")->setChecked(FGame->Access_All);

  // The message strip: a timed message, the invitation to load a game, or nothing.
  if (!Message_Running() && !FNote) {
    if (view.No_Game_Strip()) {
      Show_No_Game_Text();
    } else {
      xUnder->hide();
    }
  }
  xLoad->setVisible(view.Load_Panel());
  xLoadLab->setVisible(view.Level_Name_Shown());
  xClock->setVisible(view.Counters());
  xSteps->setVisible(view.Counters());
  xPalette->setVisible(view.Palette());

  // The buttons are only placed again when their count changes.
  if (view.Level_Buttons() != FButtons) {
    FButtons = view.Level_Buttons();
    Place_Level_Buttons();
  }
  for (int i = 1; i <= MaxLev; ++i) {
    xb[static_cast<std::size_t>(i - 1)]->setEnabled(i <= view.Access());
    // Every level but the current one is grayed.
    Set_Level_Grayed(i, i != view.Current_Level());
  }

  if (!view.Clock_Running()) {
    xTim->stop();
  } else if (!xTim->isActive()) {
    xTim->start();
  }
  const TClockColor color = view.Clock_Color();
  // Any colour other than yellow or lime is drawn gray.
  const QColor c = color == TClockColor::Yellow ? kYellow
                   : color == TClockColor::Lime ? kLime
                                                : kGray;
  xClockLab->Set_Color(c);
  xStepsLab->Set_Color(c);
}

void TMain::Show_No_Game_Text() {
  xUnderLab->setText(ToQt(FNoGameText));
  xUnder->show();
  xUnder->raise();
}

void TMain::Blank_Strip() {
  xUnderLab->setText("");
  xUnder->show();
  xUnder->raise();
}

void TMain::Set_Level_Name(const std::string& text) {
  xLoadLab->setText(ToQt(text));
}

void TMain::Set_Time_Text(const std::string& text) {
  xClockLab->setText(ToQt(text));
}

void TMain::Set_Steps_Text(const std::string& text) {
  xStepsLab->setText(ToQt(text));
}

bool TMain::Message_Running() const {
  return xMessTim->isActive();
}

void TMain::Show_Hint(int direction) {
  static const TExtraText names[] = {xtUp, xtDown, xtLeft, xtRight};
  // Anything outside Up to Right shows nothing. The arrow needs a game, but the note does not.
  if (direction < Up || direction > Right) return;
  if (FGame) xMap->Flash_Arrow(FGame->HeroPos(), direction);
  Show_Note(Extra_Text(xtHintNote, Extra_Text(names[direction])));
}

void TMain::Show_Note(const std::string& text) {
  // A note never replaces a timed message.
  if (Message_Running()) return;
  xUnderLab->setText(ToQt(text));
  xUnder->show();
  xUnder->raise();
  FNote = true;
  FNoteTimer->start();
}

void TMain::Show_Message(const std::string& text) {
  // A timed message cancels a pending note and restarts its own timer.
  FNote = false;
  FNoteTimer->stop();
  xUnderLab->setText(ToQt(text));
  xUnder->show();
  xUnder->raise();
  xMessTim->start();
  Refresh_View();
}

void TMain::onMessageTimer() {
  xUnder->hide();
  // The timer repeats, so it is stopped before the controller hears that the message is gone.
  xMessTim->stop();
  Run({TCommand::MessageGone});
}

void TMain::onClockTick() {
  Run({TCommand::Tick});
  // A tick the game refused (the editor, a level that has ended) stops the clock.
  if (FGame && !FGame->View().Clock_Running()) xTim->stop();
}

// ---- The palette ------------------------------------------------------------------------------

void TMain::onTool(int tag) {
  FTool = tag;
  for (std::size_t i = 0; i < xo.size(); ++i) xo[i]->setChecked(kTools[i] == tag);
  Update_Palette_Pictures();
}

// ---- Showing, hiding and closing ---------------------------------------------------------------

void TMain::Hide_To_Tray() {
  // Without a system tray the window is only minimised.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    showMinimized();
    return;
  }
  // The tray icon is made once and reused. Activating it brings the window back and hides the
  // icon.
  if (!FTray) {
    FTray = new QSystemTrayIcon(windowIcon(), this);
    FTray->setToolTip(kProgramTitle);
    connect(FTray, &QSystemTrayIcon::activated, this, [this] {
      showNormal();
      raise();
      activateWindow();
      FTray->hide();
    });
  }
  FTray->show();
  hide();
}

void TMain::Toggle_Full_Screen() {
  if (isFullScreen()) {
    // Leaving full screen returns to maximised when the window was maximised before.
    if (FSet.Maximized) {
      showMaximized();
    } else {
      showNormal();
    }
  } else {
    // Kept here, because a full-screen window no longer reports maximised.
    FSet.Maximized = isMaximized();
    showFullScreen();
  }
  Entry("mFullScreen")->setChecked(isFullScreen());
}

void TMain::Show_As_Kept() {
  Lay_Out();
  const QSize least = minimumSizeHint();
  // The kept size is used only when it reaches the least size, centred on the screen's free area
  // with its corner never left of or above it.
  if (FSet.Width >= least.width() && FSet.Height >= least.height()) {
    resize(FSet.Width, FSet.Height);
    if (const QScreen* s = screen()) {
      const QRect area = s->availableGeometry();
      move(area.x() + std::max(0, (area.width() - width()) / 2),
           area.y() + std::max(0, (area.height() - height()) / 2));
    }
  }
  // Full screen wins over maximised, and a plain show comes last.
  if (FSet.FullScreen) {
    showFullScreen();
  } else if (FSet.Maximized) {
    showMaximized();
  } else {
    show();
  }
  Entry("mFullScreen")->setChecked(isFullScreen());
}

void TMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Brought back by other means than its tray icon: the icon goes.
  if (FTray) FTray->hide();
  // FormShow runs only on the first show, through Guard.
  if (!FShownOnce) {
    FShownOnce = true;
    Guard([this] { FormShow(); });
  }
  // Every show gives the focus back to the hidden field, away from the buttons.
  xFakeEdit->setFocus();
}

bool TMain::FormCloseQuery() {
  // Without a game the window may always close.
  return !FGame || FGame->Close_Query();
}

void TMain::FormClose() {
  try {
    FSound.Play(sndExit, false);
    // The game name is written only when a game is loaded.
    const bool loaded = FGame && FGame->Status() != gsNone;
    // The size the window has when it is neither maximised nor full screen.
    FSet.FullScreen = isFullScreen();
    if (!FSet.FullScreen) FSet.Maximized = isMaximized();
    // When full screen or maximised, the normal geometry is stored instead, so the next start can
    // restore it.
    const QSize normal = FSet.FullScreen || FSet.Maximized ? normalGeometry().size() : size();
    FSet.Width = normal.width();
    FSet.Height = normal.height();
    if (FGame) FSet.Replay = FGame->Replay_Speed;
    // The remembered player: after "Delete this player" and no other chosen, nobody.
    Save_Settings(FFolders.Data, FSet, LanguageName, FGame ? FGame->LastPlayer : FSet.Player,
                  loaded ? FGame->GameName() : std::string());
  } catch (...) {
    Show_Error(InternalError("Error in TMain.FormClose()", "qb_main", Current_Cause()));
  }
}

void TMain::closeEvent(QCloseEvent* event) {
  // Set by OnNoPlayer and by a close already agreed below. The settings were written before this
  // point.
  if (FClosing) {
    event->accept();
    if (OnQuit) OnQuit();
    return;
  }
  // Ignored by default: every path below accepts it only when the close is agreed.
  event->ignore();
  if (FGame && FGame->Running()) {
    // A walk, a replay or a win is under way: the close comes when it has ended, so the level is
    // neither saved for later nor recorded half-way. A replay ends at once.
    if (FGame->Status() == gsRepl) Run({TCommand::StopReplay});
    if (!FCloseAsked) {
      FCloseAsked = true;
      // FCloseAsked keeps a second close request from adding another callback. The queued call
      // closes again from the event loop once the game is idle.
      FGame->When_Idle([this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
              FCloseAsked = false;
              close();
            },
            Qt::QueuedConnection);
      });
    }
    return;
  }
  // With a game, only the Close command's callback can set this, through FormCloseQuery. If the
  // callback never runs, the window stays open.
  bool accepted = !FGame;
  Guard([&] {
    if (FGame) FGame->Run(TCommand::Close, [&] { accepted = FormCloseQuery(); });
  });
  if (!accepted) return;
  // Set before FormClose, so a close that comes while saving is accepted at once.
  FClosing = true;
  FormClose();
  event->accept();
  if (OnQuit) OnQuit();
}

}  // namespace qb
