/*
 * Paints two small panel widgets. TShadowLabel draws its text twice on a translucent background:
 * first black, offset 2 pixels down and right, then in FColor on top. TTexture tiles its picture
 * over its whole rect and lets mouse events through. Each setter stores its value and calls
 * update.
 */
#include "window/qb_widgets.h"

#include <QPainter>

namespace qb {

TShadowLabel::TShadowLabel(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAlignment(Qt::AlignCenter);
}

void TShadowLabel::Set_Color(const QColor& color) {
  FColor = color;
  update();
}

void TShadowLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  const QRect r = contentsRect();
  p.setPen(Qt::black);
  p.drawText(r.translated(2, 2), static_cast<int>(alignment()), text());
  p.setPen(FColor);
  p.drawText(r, static_cast<int>(alignment()), text());
}

TTexture::TTexture(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TTexture::Set_Picture(const QPixmap& picture) {
  FPicture = picture;
  update();
}

void TTexture::paintEvent(QPaintEvent*) {
  if (FPicture.isNull()) return;
  QPainter p(this);
  p.drawTiledPixmap(rect(), FPicture);
}

}  // namespace qb
