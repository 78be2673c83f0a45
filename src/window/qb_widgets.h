#pragma once
// Small pieces of the main window's panels: shadowed labels and panel textures.

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace qb {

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

}  // namespace qb
