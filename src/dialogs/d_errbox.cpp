/*
 * Shows an error as one bold red line in a black, frameless, always-on-top modal box, with an
 * optional plain cause line beneath it and a critical icon at the left. Display is the entry point
 * for exceptions: it clears the override cursors, drops Abort, and passes the message and
 * Cause_Of's text to Show_Text. Show_Text sizes every child from font metrics, centres the box and
 * runs it modally. Once the box is shown, a zero-delay timer plays the error sound, and any key or
 * click accepts the box.
 */
#include "dialogs/d_errbox.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QStyle>
#include <QTimer>

#include "dialogs/qb_boxbase.h"
#include "dialogs/qb_qtext.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"

namespace qb {

namespace {

constexpr int kIconSize = 32;
// The text starts after an 8-pixel left margin, the 32-pixel icon and a 10-pixel gap: 8 + 32 + 10
// = 50.
constexpr int kTextLeft = 8 + kIconSize + 10;

}  // namespace

TErrBox::TErrBox(TBoxEnv& env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FEnv(env),
      xBevel(new QFrame(this)),
      xIcon(new QLabel(this)),
      Txt(new QLabel(this)),
      xCause(new QLabel(this)) {
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::red);
  setPalette(pal);
  xBevel->setObjectName("xBevel");
  xBevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  xIcon->setObjectName("xIcon");
  Txt->setObjectName("Txt");
  Txt->setTextFormat(Qt::PlainText);
  xCause->setObjectName("xCause");
  xCause->setTextFormat(Qt::PlainText);
  // It stays hidden until Show_Text is given a non-empty cause.
  xCause->hide();
  // The whole box uses bold type; Show_Text derives the cause line's non-bold type from it.
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

std::string TErrBox::Cut(const std::string& message) {
  const auto bang = message.find('!');
  return bang == std::string::npos ? message : message.substr(0, bang + 1);
}

void TErrBox::Show_Text(const std::string& message, const std::string& cause) {
  // A box that is still visible is hidden first, so the exec below starts from a hidden dialog.
  if (isVisible()) hide();
  Txt->setText(ToQt(Cut(message)));
  xCause->setText(ToQt(cause));
  xCause->setVisible(!cause.empty());
  QFont causeFont = font();
  causeFont.setBold(false);
  xCause->setFont(causeFont);
  const QFontMetrics fm(font());
  const QFontMetrics cm(causeFont);
  const int causeHeight = cause.empty() ? 0 : cm.height() + 4;
  // Worked: with a 14-pixel line, the top band is 32 + 16 = 48 high and the message sits at (48 -
  // 14) / 2 = 17.
  const int lineTop = (std::max(kIconSize, fm.height()) + 16 - fm.height()) / 2;
  // The cause line adds its height plus a 4-pixel gap, and only when there is a cause.
  const int height = std::max(kIconSize, fm.height()) + 16 + causeHeight;
  const int textWidth = std::max(fm.horizontalAdvance(Txt->text()),
                                 cause.empty() ? 0 : cm.horizontalAdvance(xCause->text()));
  Txt->setGeometry(kTextLeft, lineTop, textWidth + 2, fm.height());
  xCause->setGeometry(kTextLeft, lineTop + fm.height() + 4, textWidth + 2, cm.height());
  // The icon is centred on the message line; continuing the example, it sits at 17 + (14 - 32) / 2
  // = 8.
  xIcon->setGeometry(8, lineTop + (fm.height() - kIconSize) / 2, kIconSize, kIconSize);
  // Looked up the first time only: the style's icon themes cost the game's start a while.
  if (xIcon->pixmap().isNull()) {
    xIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(kIconSize));
  }
  // The width is the text column's start, plus the wider of the two lines, plus 18 pixels on the
  // right.
  setFixedSize(kTextLeft + textWidth + 18, height);
  xBevel->setGeometry(rect());
  // The bevel covers the whole box and lies beneath the labels, so the labels paint over it.
  xBevel->lower();
  CenterBox(this);
  exec();
}

void TErrBox::Display(const std::exception& e) {
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  // This check comes after the cursor reset, so even an Abort leaves the normal cursor.
  if (dynamic_cast<const Abort*>(&e)) return;
  Show_Text(e.what(), Cause_Of(e));
}

void TErrBox::Set_Font(const std::string& name, int charset) {
  QFont f = font();
  if (!name.empty()) f.setFamily(ToQt(name));
  f.setBold(true);
  setFont(f);
  FCharset = charset;
}

void TErrBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // After the box has been painted: the sound is waited for, and the box must be seen meanwhile.
  QTimer::singleShot(0, this, [this] {
    // The check skips the sound when the box was dismissed before the timer ran; false passes the
    // synchronous flag.
    if (isVisible()) FEnv.PlaySound(sndError, false);
  });
}

void TErrBox::keyPressEvent(QKeyEvent*) {
  // Any key ends the box, Enter and Escape included, and no key reaches QDialog's own handling.
  accept();
}

void TErrBox::mousePressEvent(QMouseEvent*) {
  accept();
}

}  // namespace qb
