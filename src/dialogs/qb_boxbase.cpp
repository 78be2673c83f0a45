/*
 * Holds what the game's boxes share: TBoxEnv's background-picture loading, placement functions
 * that centre a box on the active window or on a given widget, and TBoxBase, a modal dialog that
 * ends with a result number. A showing goes through RunModal, which presets 3, runs exec and
 * returns whatever Finish stored. Buttons made by NewButton, Enter and Escape all reach Finish;
 * closing the window any other way leaves the 3. The background label xPic is kept beneath the
 * other children and is resized with the box.
 */
#include "dialogs/qb_boxbase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>

#include "control/d_paths.h"
#include "dialogs/qb_qtext.h"

// The resources of a static library are registered by hand, outside any namespace.
static void InitDialogResources() {
  Q_INIT_RESOURCE(dialogs);
}

namespace qb {

bool TBoxEnv::LoadPicture() {
  const std::string path = FindPath(ImageFolder + "qb_box.bmp");
  if (!FileExistsAnyCase(path)) return false;
  QPixmap p;
  // A missing file or a failed load returns false and leaves any earlier Picture in place.
  if (!p.load(PathToQt(path))) return false;
  Picture = p;
  return true;
}

QPoint CenteredPosition(QSize box, const QRect& frame, const QRect& client, const QRect& screen,
                        int dy) {
  // Worked: a 300-wide box over a frame at left 100 and width 800 gets x = 100 + 250 = 350.
  int x = frame.left() + (frame.width() - box.width()) / 2;
  int y = client.top() + (client.height() - box.height()) / 2 + dy;
  // Right and bottom first, so that a box larger than the screen keeps its top left visible.
  x = std::min(x, screen.left() + screen.width() - 4 - box.width());
  y = std::min(y, screen.top() + screen.height() - 4 - box.height());
  // Worked: a 900-high box on a screen 768 high first gets y = 768 - 4 - 900 = -136, and the clamp
  // then raises it to 4.
  x = std::max(x, screen.left() + 4);
  y = std::max(y, screen.top() + 4);
  return {x, y};
}

namespace {

QRect ScreenOf(const QWidget* w) {
  const QScreen* s = w ? w->screen() : nullptr;
  // Falls back to the primary screen, and to a fixed 800 by 600 rectangle when there is no screen
  // at all.
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry() : QRect(0, 0, 800, 600);
}

// The box's own size: its frame is unknown before its first showing, and a box must land on the
// same place every time.
QSize OuterSize(const QWidget* box) {
  return box->size();
}

}  // namespace

void CenterBox(QWidget* box, int dy) {
  const QWidget* active = QApplication::activeWindow();
  // Neither the box itself nor a hidden window serves as the target; the box then centres on its
  // own screen.
  if (active == box || (active && !active->isVisible())) active = nullptr;
  const QRect screen = ScreenOf(active ? active : box);
  // Without a target, the frame and the client are both the screen's available area.
  const QRect frame = active ? active->frameGeometry() : screen;
  const QRect client = active ? active->geometry() : screen;
  box->move(CenteredPosition(OuterSize(box), frame, client, screen, dy));
}

void CenterBoxOn(QWidget* box, const QWidget* target) {
  if (!target || !target->isVisible()) {
    CenterBox(box);
    return;
  }
  // The target's client area in global coordinates serves for both horizontal and vertical
  // centring.
  const QRect client(target->mapToGlobal(QPoint(0, 0)), target->size());
  box->move(CenteredPosition(OuterSize(box), client, client, ScreenOf(target)));
}

TBoxBase::TBoxBase(TBoxEnv& env, std::string helpTopic, QWidget* parent)
    : QDialog(parent), Env(env), xPic(new QLabel(this)), FHelpTopic(std::move(helpTopic)) {
  xPic->setObjectName("xPic");
  xPic->setScaledContents(true);
  // The picture label is put at the bottom of the stacking order; UpdatePicture lowers it again
  // whenever it shows the picture.
  xPic->lower();
  xPic->hide();
  setModal(true);
}

void TBoxBase::Set_Font(const std::string& name, int charset, int size) {
  QFont f = font();
  if (!name.empty()) f.setFamily(ToQt(name));
  // A size of 0 or less keeps the current point size.
  if (size > 0) f.setPointSize(size);
  setFont(f);
  FCharset = charset;
}

int TBoxBase::RunModal() {
  // The preset of 3 means that closing the window without Finish reports a cancel.
  FResult = 3;
  exec();
  return FResult;
}

void TBoxBase::Finish(int result) {
  FResult = result;
  accept();
}

void TBoxBase::UpdatePicture() {
  // The picture needs colour effects on and a loaded picture; otherwise the label is hidden.
  const bool show = Env.High && !Env.Picture.isNull();
  if (show) {
    xPic->setPixmap(Env.Picture);
    xPic->setGeometry(rect());
    xPic->lower();
  }
  xPic->setVisible(show);
}

QToolButton* TBoxBase::NewHeroButton(std::function<void()> clicked) {
  // The resources are registered here, before the ":/dialogs" path is used.
  InitDialogResources();
  auto* b = new QToolButton(this);
  b->setObjectName("xHero");
  b->setIcon(QIcon(QStringLiteral(":/dialogs/hero.bmp")));
  b->setIconSize(QSize(32, 32));
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  // The callback is moved into the lambda; it runs without a result and does not end the box.
  connect(b, &QToolButton::clicked, this, [c = std::move(clicked)] { c(); });
  return b;
}

QPushButton* TBoxBase::NewButton(const char* objectName, const QString& caption, int result) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(objectName);
  // Auto-default is off, so Enter reaches keyPressEvent and gives EnterResult instead of pressing
  // the focused button.
  b->setAutoDefault(false);
  connect(b, &QPushButton::clicked, this, [this, result] { Finish(result); });
  return b;
}

void TBoxBase::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Finish(EnterResult);
      return;
    case Qt::Key_Escape:
      Finish(EscapeResult);
      return;
    case Qt::Key_F1:
      // Without a help handler, F1 does nothing.
      if (Env.Help) Env.Help(FHelpTopic);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void TBoxBase::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Keeps the picture covering the whole box after every resize.
  xPic->setGeometry(rect());
}

}  // namespace qb
