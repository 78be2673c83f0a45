/*
 * Lists a player's best results and loads the level on a line the user double-clicks or chooses
 * with Space. Run builds the lines from the catalogue through SolutionLines and runs the box
 * modally. Choose calls the loader, closing the box when it succeeds or throws. Any exception is
 * kept until RunModal has returned and is then rethrown by Run. FitListType shrinks the monospaced
 * list font until a test string of kTestChars characters fits.
 */
#include "dialogs/qb_solbox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <utility>

#include "control/qb_helppages.h"
#include "dialogs/qb_qtext.h"
#include "records/qb_gamedb.h"

namespace qb {

namespace {

// List type is never shrunk below 6 points.
constexpr int kSmallestListType = 6;
const QColor kNavy(0, 0, 128);

}  // namespace

void FitListType(QListWidget* list, QLabel* test, int chars, QFont font) {
  // The room is the list's inner width minus a vertical scroll bar, so the lines fit even when the
  // scroll bar shows.
  const int room =
      list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
  test->setText(QString(chars, QLatin1Char('0')));
  for (;;) {
    test->setFont(font);
    // Shrinks one point at a time while the string is as wide as the room or wider. For example,
    // 12 points too wide becomes 11, then 10, and so on, stopping at 6 even if the string still
    // does not fit.
    const bool tooWide = QFontMetrics(font).horizontalAdvance(test->text()) >= room;
    if (!tooWide || font.pointSize() <= kSmallestListType) break;
    font.setPointSize(font.pointSize() - 1);
  }
  list->setFont(font);
}

TSolBox::TSolBox(TBoxEnv& env, const TGameDB& catalogue, TLevelLoader load, QWidget* parent)
    : TBoxBase(env, topic::BestResults, parent),
      FCatalogue(catalogue),
      FLoad(std::move(load)),
      xList(new QListWidget(this)),
      xTest(new QLabel(this)),
      xOK(NewButton("xOK", "&OK", 3)) {
  xList->setObjectName("xList");
  xTest->setObjectName("xTest");
  xTest->hide();
  QPalette navy = xList->palette();
  navy.setColor(QPalette::Text, kNavy);
  xList->setPalette(navy);
  xList->setToolTip(QStringLiteral("Double-click here to load a level"));
  xList->installEventFilter(this);
  connect(xList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { Choose(xList->row(item)); });
  xList->setGeometry(12, 12, 380, 240);
  xOK->setGeometry(152, 264, 100, 28);
  setFixedSize(404, 304);
  // Fitting depends on the list's width, so it must come after setGeometry.
  Set_List_Font("");
}

void TSolBox::Set_List_Font(const std::string& name) {
  QFont f = font();
  // An empty name keeps the box's own font family and only asks for a fixed pitch.
  if (!name.empty()) f.setFamily(ToQt(name));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  FitListType(xList, xTest, kTestChars, f);
}

bool TSolBox::Run(const std::string& holder) {
  // An empty holder gives the no-solution title; otherwise the title is " holder: " followed by
  // FTitle.
  setWindowTitle(ToQt(holder.empty() ? " " + FNoSolution : " " + holder + ": " + FTitle));
  FLines = SolutionLines(FCatalogue, holder);
  xList->clear();
  for (const auto& line : FLines) xList->addItem(ToQt(line.Text));
  FChosen = false;
  FFailure = nullptr;
  UpdatePicture();
  CenterBox(this);
  RunModal();
  // exchange clears the stored failure before it is rethrown.
  if (FFailure) std::rethrow_exception(std::exchange(FFailure, nullptr));
  return FChosen;
}

void TSolBox::Choose(int row) {
  // An out-of-range row, such as -1 from an empty list, or a missing loader does nothing.
  if (row < 0 || row >= static_cast<int>(FLines.size()) || !FLoad) return;
  const TSolLine& line = FLines[static_cast<std::size_t>(row)];
  // Nothing may be thrown through the window system's event loop: the failure waits until the
  // box has closed.
  try {
    // A loader that returns false leaves the box open.
    if (!FLoad(line.Game, line.Level)) return;
    FChosen = true;
  } catch (...) {
    FFailure = std::current_exception();
  }
  // The box closes both after a load and after a failure.
  Finish(1);
}

std::vector<std::string> TSolBox::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < xList->count(); ++i) lines.push_back(FromQt(xList->item(i)->text()));
  return lines;
}

void TSolBox::Set_Strings(const TNextLine& next) {
  FTitle = next();
  xList->setToolTip(ToQt(next()));
  FNoSolution = next();
}

void TSolBox::showEvent(QShowEvent* event) {
  TBoxBase::showEvent(event);
  // The first row is selected so Space can load it without a click.
  if (xList->count() > 0) xList->setCurrentRow(0);
  xList->setFocus();
}

bool TSolBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == xList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    Choose(xList->currentRow());
    // Space is consumed here, so the list does not handle it as well.
    return true;
  }
  return TBoxBase::eventFilter(watched, event);
}

}  // namespace qb
