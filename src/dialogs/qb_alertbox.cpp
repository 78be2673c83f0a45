/*
 * Builds the game's message box on TBoxBase: twelve plain-text line labels, a question icon, and
 * Yes, No and Cancel buttons that end the showing with 1, 2 and 3. Run fills the labels from the
 * non-empty lines, sets Escape's result to the button count and relabels Yes as OK when there is a
 * single button. Layout then sizes the labels, buttons and box from font metrics before the modal
 * run. Set_Strings replaces the captions from the language file and writes the Cancel caption into
 * the shared environment, which Run reads back on each showing.
 */
#include "dialogs/qb_alertbox.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "dialogs/qb_qtext.h"
#include "sound/qb_sound.h"

namespace qb {

namespace {

constexpr int kMargin = 10;
constexpr int kIconSize = 40;
constexpr int kTextLeft = kMargin + kIconSize + 12;
constexpr int kButtonGap = 6;

}  // namespace

TAlertBox::TAlertBox(TBoxEnv& env, QWidget* parent)
    : TBoxBase(env, "", parent),
      xIcon(new QLabel(this)),
      xYes(new QPushButton(this)),
      xNo(new QPushButton(this)),
      xCancel(new QPushButton(this)) {
  for (std::size_t i = 0; i < xText.size(); ++i) {
    xText[i] = new QLabel(this);
    // The labels are named xText1 upward.
    xText[i]->setObjectName(QStringLiteral("xText%1").arg(i + 1));
    // Plain text: a "<" in a message is no markup, an "&" no shortcut.
    xText[i]->setTextFormat(Qt::PlainText);
  }
  xIcon->setObjectName("xIcon");
  xIcon->setGeometry(kMargin, kMargin, kIconSize, kIconSize);
  xYes->setObjectName("xYes");
  xNo->setObjectName("xNo");
  xCancel->setObjectName("xCancel");
  // FYesCaption still holds its default here; Set_Strings and Run replace it later.
  xYes->setText(ToQt(FYesCaption));
  xNo->setText("&No");
  xCancel->setText(ToQt(Env.CancelCaption));
  const std::array<std::pair<QPushButton*, int>, 3> tags = {{{xYes, 1}, {xNo, 2}, {xCancel, 3}}};
  for (const auto& [button, tag] : tags) {
    // Enter always means the first button, whichever has the focus.
    button->setAutoDefault(false);
    // The tag is copied into the lambda, so each button finishes with its own number.
    connect(button, &QPushButton::clicked, this, [this, t = tag] { Finish(t); });
  }
}

QString TAlertBox::LineText(const std::string& line) {
  std::string s = line;
  // Worked: "Save |changes" becomes "Save &changes"; the label is plain text, so the "&" shows as
  // it is.
  std::replace(s.begin(), s.end(), '|', '&');
  return ToQt(s);
}

int TAlertBox::Run(const std::vector<std::string>& lines, int buttons) {
  if (isVisible()) hide();
  // A count outside 1..3 is clamped: 0 gives one OK button and 5 gives three buttons.
  buttons = std::clamp(buttons, 1, 3);
  UpdatePicture();
  // Escape picks the last shown button: OK with one button, No with two, Cancel with three.
  EscapeResult = buttons;
  int used = 0;
  for (const auto& line : lines) {
    // An empty line is skipped without taking a label, and lines beyond the twelfth label are
    // dropped.
    if (line.empty() || used == static_cast<int>(xText.size())) continue;
    xText[static_cast<std::size_t>(used)]->setText(LineText(line));
    xText[static_cast<std::size_t>(used)]->show();
    ++used;
  }
  // Labels left over from a longer earlier message are cleared and hidden.
  for (std::size_t i = static_cast<std::size_t>(used); i < xText.size(); ++i) {
    xText[i]->clear();
    xText[i]->hide();
  }
  xYes->setText(buttons == 1 ? QStringLiteral("&OK") : ToQt(FYesCaption));
  // The Cancel caption is read again from the shared environment on every run.
  xCancel->setText(ToQt(Env.CancelCaption));
  Layout(used, buttons);
  CenterBox(this);
  setWindowTitle(ToQt(" " + Env.Title));
  return RunModal();
}

void TAlertBox::Layout(int used, int buttons) {
  const QFontMetrics fm(font());
  // Each line takes the font height plus 4 pixels.
  const int lineHeight = fm.height() + 4;
  int widest = 0;
  for (int i = 0; i < used; ++i) {
    QLabel* l = xText[static_cast<std::size_t>(i)];
    const int w = fm.horizontalAdvance(l->text());
    widest = std::max(widest, w);
    l->setGeometry(kTextLeft, kMargin + i * lineHeight, w + 2, lineHeight);
  }
  const std::array<QPushButton*, 3> row = {xYes, xNo, xCancel};
  int rowWidth = 0;
  int buttonHeight = 0;
  for (int i = 0; i < 3; ++i) {
    QPushButton* b = row[static_cast<std::size_t>(i)];
    b->setVisible(i < buttons);
    if (i >= buttons) continue;
    // Every button is at least 80 pixels wide.
    const QSize hint = b->sizeHint().expandedTo(QSize(80, 0));
    b->resize(hint);
    // A gap is added after every button, so the row width carries one gap too many; the centring
    // below takes it off.
    rowWidth += hint.width() + kButtonGap;
    buttonHeight = std::max(buttonHeight, hint.height());
  }
  // The buttons go below the taller of the text lines and the 40-pixel icon.
  const int textBottom = std::max(kMargin + used * lineHeight, kMargin + kIconSize);
  // Worked: a widest line of 200 gives 62 + 200 + 2 + 10 + 8 = 282, and two 80-pixel buttons give
  // 2 × 86 + 20 = 192, so the box is 282 wide.
  const int width = std::max(kTextLeft + widest + 2 + kMargin + 8, rowWidth + 2 * kMargin);
  const int buttonTop = textBottom + 12;
  // Continuing: x = (282 - (172 - 6)) / 2 = 58, which centres the 166-pixel row.
  int x = (width - (rowWidth - kButtonGap)) / 2;
  for (int i = 0; i < buttons; ++i) {
    QPushButton* b = row[static_cast<std::size_t>(i)];
    b->move(x, buttonTop);
    x += b->width() + kButtonGap;
  }
  setFixedSize(width, buttonTop + buttonHeight + kMargin);
  // This comes after setFixedSize, so the picture covers the new size.
  UpdatePicture();
}

void TAlertBox::Set_Strings(const TNextLine& next) {
  FYesCaption = next();
  xYes->setText(ToQt(FYesCaption));
  xNo->setText(ToQt(next()));
  // Sets the Cancel caption shared with the other boxes.
  Env.CancelCaption = next();
  xCancel->setText(ToQt(Env.CancelCaption));
}

void TAlertBox::showEvent(QShowEvent* event) {
  // Looked up the first time only: the style's icon themes cost the game's start a while.
  if (xIcon->pixmap().isNull()) {
    xIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(kIconSize));
  }
  TBoxBase::showEvent(event);
  // Plays asynchronously, after the base class's show handling.
  Env.PlaySound(sndInp, true);
}

}  // namespace qb
