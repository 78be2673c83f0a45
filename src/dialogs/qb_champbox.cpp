/*
 * Shows the champions' ranking in a fixed-size box. The headline from ChampHeadline is drawn in
 * maroon with a grey shadow, the column headings line up with the character columns of a
 * fixed-pitch list, and each list row comes from ChampRows. Run fills FNames from the catalogue's
 * champions in order, and Choose takes a list row as an index into FNames; a double click or Space
 * calls Choose, which opens the best-solutions box for that name. An exception from that box is
 * stored, this box is finished, and Run rethrows the exception once the modal loop has returned.
 * Set_Font and Set_List_Font both place the headings again, because the headings depend on the
 * list's character width.
 */
#include "dialogs/qb_champbox.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "control/qb_helppages.h"
#include "control/qb_listrows.h"
#include "dialogs/qb_qtext.h"
#include "dialogs/qb_solbox.h"
#include "records/qb_allgames.h"

namespace qb {

namespace {

const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);
constexpr int kHeadlineTop = 10;
constexpr int kHeadingTop = 48;
constexpr int kListTop = 68;
// Where the right edge of the numbers of each column lies, in characters of the row.
constexpr int kLevelsEnd = kChampNameColumn + kChampLevelsColumn;
// Each column's end is the previous end plus that column's width.
constexpr int kGamesEnd = kLevelsEnd + kChampGamesColumn;
constexpr int kPointsEnd = kGamesEnd + kChampPointsColumn;

}  // namespace

TChampBox::TChampBox(TBoxEnv& env, const TAllGames& catalogue, TSolBox& solutions, QWidget* parent)
    : TBoxBase(env, topic::HallOfChampions, parent),
      FCatalogue(catalogue),
      FSolutions(solutions),
      xRules(new QLabel(this)),
      xName(new QLabel(QStringLiteral("Player"), this)),
      xLevels(new QLabel(QStringLiteral("Levels"), this)),
      xGames(new QLabel(QStringLiteral("Games"), this)),
      xPoints(new QLabel(QStringLiteral("Points"), this)),
      xList(new QListWidget(this)),
      xTest(new QLabel(this)),
      xOK(NewButton("xOK", "&OK", 1)) {
  xRules->setObjectName("xRules");
  xName->setObjectName("xName");
  xLevels->setObjectName("xLevels");
  xGames->setObjectName("xGames");
  xPoints->setObjectName("xPoints");
  xList->setObjectName("xList");
  xTest->setObjectName("xTest");
  xTest->hide();
  xRules->setTextFormat(Qt::PlainText);
  QPalette maroon = xRules->palette();
  maroon.setColor(QPalette::WindowText, kMaroon);
  xRules->setPalette(maroon);
  auto* shadow = new QGraphicsDropShadowEffect(xRules);
  shadow->setOffset(1, 1);
  // A blur of 0 with a 1-pixel offset draws a hard grey copy of the text below and to the right.
  shadow->setBlurRadius(0);
  shadow->setColor(Qt::gray);
  xRules->setGraphicsEffect(shadow);
  QPalette navy = xList->palette();
  navy.setColor(QPalette::Text, kNavy);
  xList->setPalette(navy);
  xList->setToolTip(QStringLiteral("Click here to show details"));
  // The filter lets Space in the list choose the current row; see eventFilter.
  xList->installEventFilter(this);
  connect(xList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Choose(xList->row(item)); });
  for (QLabel* heading : {xLevels, xGames, xPoints}) {
    heading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  xList->setGeometry(12, kListTop, 420, 220);
  // The OK button sits 12 pixels below the 220-high list and is centred: 172 + 100 / 2 = 222 = 444
  // / 2.
  xOK->setGeometry(172, kListTop + 232, 100, 28);
  setFixedSize(444, kListTop + 272);
  FHeadlineFont = font();
  FHeadlineFont.setPointSize(FHeadlineFont.pointSize() + 2);
  // An empty name keeps the list's current family.
  Set_List_Font("");
}

void TChampBox::Set_Font(const std::string& name, int charset, int size) {
  TBoxBase::Set_Font(name, charset, size);
  FHeadlineFont = font();
  FHeadlineFont.setPointSize(FHeadlineFont.pointSize() + 2);
  Set_List_Font("");
}

void TChampBox::Set_List_Font(const std::string& name) {
  QFont f = xList->font();
  if (!name.empty()) f.setFamily(ToQt(name));
  // The list's size follows the box's type size.
  f.setPointSize(font().pointSize());
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  FitListType(xList, xTest, kTestChars, f);
  PlaceHeadings();
}

void TChampBox::PlaceHeadings() {
  const QFontMetrics list(xList->font());
  // The width of a "0" serves as the character cell, since the type is fixed-pitch.
  const int cw = list.horizontalAdvance(QLatin1Char('0'));
  // The text of a row starts a little inside the list's frame.
  const int left = xList->x() + xList->frameWidth() + 3;
  const int h = fontMetrics().height() + 2;
  // The name heading starts three cells in.
  xName->setGeometry(left + 3 * cw, kHeadingTop, 16 * cw, h);
  const std::pair<QLabel*, int> columns[] = {
      {xLevels, kLevelsEnd}, {xGames, kGamesEnd}, {xPoints, kPointsEnd}};
  for (const auto& [heading, end] : columns) {
    // Each number heading is at least six cells wide, or its caption plus 4 pixels, and is
    // right-aligned on its column's end. Worked: with a cell of 7, an end of 30 and a 42-wide
    // heading, the heading spans left + 168 to left + 210.
    const int width = std::max(fontMetrics().horizontalAdvance(heading->text()) + 4, 6 * cw);
    heading->setGeometry(left + end * cw - width, kHeadingTop, width, h);
  }
}

bool TChampBox::Run() {
  UpdatePicture();
  FNames.clear();
  xList->clear();
  const std::vector<std::string> rows = ChampRows(FCatalogue, FSolutions.NoSolution());
  for (int i = 1; i <= FCatalogue.ChampCount(); ++i) FNames.push_back(FCatalogue.Champ(i).Name());
  for (const auto& row : rows) xList->addItem(ToQt(row));
  xRules->setText(ToQt(ChampHeadline(FCatalogue, FSuffix)));
  PlaceHeadline();
  // The first row is selected, so Space works without a click first.
  if (xList->count() > 0) xList->setCurrentRow(0);
  setWindowTitle(ToQt(" " + FTitle));
  // The box sits 4 pixels above centre.
  CenterBox(this, -4);
  // Both flags are reset before each showing; Choose sets them.
  FLoaded = false;
  FFailure = nullptr;
  RunModal();
  // The exchange clears FFailure before the rethrow, so the next Run starts with no failure.
  if (FFailure) std::rethrow_exception(std::exchange(FFailure, nullptr));
  return FLoaded;
}

void TChampBox::PlaceHeadline() {
  QFont f = FHeadlineFont;
  // The headline shrinks only when the first champion has a name.
  const bool named = FCatalogue.ChampCount() >= 1 && !FCatalogue.Champ(1).Name().empty();
  // The type shrinks by one point per step, for at most kHeadlineShrinks steps, and stops once the
  // text is narrower than the box. Worked: 12-point type that is too wide twice ends at 10 points.
  for (int i = 0; named && i < kHeadlineShrinks; ++i) {
    if (QFontMetrics(f).horizontalAdvance(xRules->text()) < width()) break;
    f.setPointSize(f.pointSize() - 1);
  }
  xRules->setFont(f);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(xRules->text()) + 4;
  // The headline is centred across the box at kHeadlineTop.
  xRules->setGeometry((width() - w) / 2, kHeadlineTop, w, fm.height() + 4);
}

void TChampBox::Choose(int row) {
  if (row < 0 || row >= static_cast<int>(FNames.size())) return;
  try {
    // A false result leaves this box open, so the player can choose another row.
    if (!FSolutions.Run(FNames[static_cast<std::size_t>(row)])) return;
    FLoaded = true;
  } catch (...) {
    // Nothing may be thrown through the window system's event loop.
    FFailure = std::current_exception();
  }
  // This is reached after a load or after a caught exception, and both close this box with 1.
  Finish(1);
}

void TChampBox::Set_Strings(const TNextLine& next) {
  FTitle = next();
  FSuffix = next();
  xList->setToolTip(ToQt(next()));
  // The four headings take the next four texts, in the order Player, Levels, Games, Points; their
  // positions then follow the new widths.
  for (QLabel* heading : {xName, xLevels, xGames, xPoints}) heading->setText(ToQt(next()));
  PlaceHeadings();
}

std::string TChampBox::Headline() const {
  return FromQt(xRules->text());
}

std::vector<std::string> TChampBox::Rows() const {
  std::vector<std::string> rows;
  for (int i = 0; i < xList->count(); ++i) rows.push_back(FromQt(xList->item(i)->text()));
  return rows;
}

void TChampBox::showEvent(QShowEvent* event) {
  TBoxBase::showEvent(event);
  // Focus goes to the list, so arrow keys and Space act on the rows at once.
  xList->setFocus();
}

bool TChampBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == xList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    Choose(xList->currentRow());
    // Space is consumed, so the list does not act on it as well.
    return true;
  }
  return TBoxBase::eventFilter(watched, event);
}

}  // namespace qb
