/*
 * Shows the completion picture in a frameless black modal box, with centred text lines stacked
 * upward from the picture's bottom edge. Run calls Prepare, which loads either the settings' image
 * or the default one and sizes the box to the picture plus a border. Prepare resets the lines to
 * the language texts and, for a custom image, applies the settings' lines, colours and boldness.
 * FitLines then shrinks all lines together until they fit, and PlaceLines stacks them. After the
 * box is shown, a zero-delay timer plays the completion sound; Enter, Escape, Space or a click
 * closes the box.
 */
#include "dialogs/qb_congratbox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <algorithm>

#include "control/d_paths.h"
#include "control/qb_moretexts.h"
#include "dialogs/qb_qtext.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"

namespace qb {

namespace {

constexpr int kBorder = 5;  // the panel's frame around the picture
const QColor kFormColor = Qt::yellow;

struct TNamedColor {
  const char* Name;
  QRgb Rgb;
};

// The colour names the settings file may use, each with "cl" in front as it is looked up.
constexpr TNamedColor kColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x800000},  {"clGreen", 0x008000},
    {"clOlive", 0x808000},      {"clNavy", 0x000080},    {"clPurple", 0x800080},
    {"clTeal", 0x008080},       {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},
    {"clRed", 0xFF0000},        {"clLime", 0x00FF00},    {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},
    {"clWhite", 0xFFFFFF},      {"clLtGray", 0xC0C0C0},  {"clDkGray", 0x808080},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0},
    {"clMedGray", 0xA0A0A4},
};

void SetColor(QLabel* l, const QColor& c) {
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, c);
  l->setPalette(p);
}

int TextWidth(const QLabel* l) {
  return QFontMetrics(l->font()).horizontalAdvance(l->text());
}

}  // namespace

TCongratBox::TCongratBox(TBoxEnv& env, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      FEnv(env),
      xPanel(new QFrame(this)),
      xPic(new QLabel(this)),
      FLines{"Congratulations!", "You've completed all levels of this game.",
             "You are worthy of seeing the picture", "of Quimbo himself. Cherish the moment."} {
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, kFormColor);
  setPalette(pal);
  xPanel->setObjectName("xPanel");
  xPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  xPic->setObjectName("xPic");
  for (std::size_t i = 0; i < xLab.size(); ++i) {
    xLab[i] = new QLabel(this);
    xLab[i]->setObjectName(QStringLiteral("xLab%1").arg(i + 1));
    xLab[i]->setTextFormat(Qt::PlainText);
    xLab[i]->setAlignment(Qt::AlignCenter);
    xLab[i]->setAttribute(Qt::WA_TranslucentBackground);
  }
  FFont = font();
  // This is the default type, which Set_Font may change.
  FFont.setFamily("Verdana");
  FFont.setPointSize(10);
  ResetLines();
}

bool TCongratBox::ColorFromName(const std::string& name, QColor& color) {
  const std::string key = "cl" + name;
  for (const auto& c : kColors) {
    // Matching ignores case, so "red" finds clRed; an unknown name returns false and leaves color
    // unchanged.
    if (SameNameIgnoringCase(key, c.Name)) {
      color = QColor::fromRgb(c.Rgb);
      return true;
    }
  }
  return false;
}

void TCongratBox::ResetLines() {
  setFont(FFont);
  for (std::size_t i = 0; i < xLab.size(); ++i) {
    QFont f = FFont;
    // The first line is two points larger than the others.
    if (i == 0) f.setPointSize(FFont.pointSize() + 2);
    xLab[i]->setFont(f);
    xLab[i]->setText(ToQt(FLines[i]));
    // Every line goes back to the box's yellow; only Prepare applies custom colours.
    SetColor(xLab[i], kFormColor);
  }
}

void TCongratBox::Prepare() {
  const TSplashSettings& splash = FEnv.Splash;
  std::string image = splash.Image;
  const bool custom = !image.empty();
  if (!custom) image = "qb_fin.bmp";
  // An image that starts with "/", or that has a colon as its second character, is used as a full
  // path; any other image is looked up in the image folder.
  const bool given = image.front() == '/' || (image.size() > 1 && image[1] == ':');
  const std::string path = FindPath(given ? image : FEnv.ImageFolder + image);
  QPixmap picture;
  // A picture that fails to load throws an IoError naming the path, before any geometry changes.
  if (!picture.load(PathToQt(path))) throw IoError(Extra_Text(xtNoPicture, path));
  xPic->setPixmap(picture);
  // Worked: a 400 by 300 picture gives a 410 by 310 box, with the picture inset by 5 pixels.
  xPic->setGeometry(kBorder, kBorder, picture.width(), picture.height());
  setFixedSize(picture.width() + 2 * kBorder, picture.height() + 2 * kBorder);
  xPanel->setGeometry(rect());
  // The panel fills the box behind the picture, so its sunken frame shows in the border.
  xPanel->lower();

  // The lines are reset on every run, so a previous custom showing leaves no texts or colours
  // behind.
  ResetLines();
  if (custom) {
    for (std::size_t i = 0; i < xLab.size(); ++i) {
      xLab[i]->setText(ToQt(splash.Lines[i]));
      QColor c;
      // Boldness is applied only to lines whose colour name is known; the other lines keep the
      // default colour and weight.
      if (ColorFromName(splash.Colors[i], c)) {
        SetColor(xLab[i], c);
        QFont f = xLab[i]->font();
        f.setBold(splash.Bold);
        xLab[i]->setFont(f);
      }
    }
  }
  FitLines();
  PlaceLines();
}

void TCongratBox::FitLines() {
  // The room is the picture's width less 4 pixels.
  const int room = xPic->width() - 4;
  const auto tooWide = [&] {
    return std::any_of(xLab.begin(), xLab.end(), [&](QLabel* l) { return TextWidth(l) > room; });
  };
  const auto belowSmallest = [&] {
    return std::any_of(xLab.begin(), xLab.end(),
                       [](QLabel* l) { return l->font().pointSize() < kSmallestType; });
  };
  // All lines shrink one point at a time while any of them is too wide; the loop stops once any
  // line drops below kSmallestType.
  while (tooWide() && !belowSmallest()) {
    for (QLabel* l : xLab) {
      QFont f = l->font();
      f.setPointSize(f.pointSize() - 1);
      l->setFont(f);
    }
  }
}

void TCongratBox::PlaceLines() {
  // Lines are placed from the last one upward, starting 2 pixels above the picture's bottom, with
  // 2-pixel gaps.
  int bottom = xPic->y() + xPic->height() - 2;
  for (auto it = xLab.rbegin(); it != xLab.rend(); ++it) {
    QLabel* l = *it;
    // Empty lines are hidden and take no space.
    if (l->text().isEmpty()) {
      l->hide();
      continue;
    }
    // A line's width is capped at the picture's width.
    const int w = std::min(TextWidth(l) + 4, xPic->width());
    const int h = QFontMetrics(l->font()).height();
    l->setGeometry(xPic->x() + (xPic->width() - w) / 2, bottom - h, w, h);
    l->show();
    // Each line is raised above the picture label.
    l->raise();
    bottom -= h + 2;
  }
}

void TCongratBox::Run() {
  Prepare();
  // The box is centred on FAnchor, or on the active window when FAnchor is null or hidden.
  CenterBoxOn(this, FAnchor);
  exec();
}

void TCongratBox::Set_Strings(const TNextLine& next) {
  // Each line takes the next text, in file order.
  for (auto& line : FLines) line = next();
  ResetLines();
}

void TCongratBox::Set_Font(const std::string& name, int charset, int size) {
  if (!name.empty()) FFont.setFamily(ToQt(name));
  if (size > 0) FFont.setPointSize(size);
  FCharset = charset;
  ResetLines();
}

void TCongratBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QTimer::singleShot(0, this, [this] {
    // The sound plays only when the box is still up as the timer fires.
    if (isVisible()) FEnv.PlaySound(sndAll, false);
  });
}

void TCongratBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
      accept();
      return;
    default:
      // Other keys go to QDialog's handling.
      QDialog::keyPressEvent(event);
  }
}

void TCongratBox::mousePressEvent(QMouseEvent*) {
  accept();
}

}  // namespace qb
