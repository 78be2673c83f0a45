#pragma once
// The board on the screen: cells drawn from the sprite pictures of the current size onto a picture
// of the board's own size, shown at the largest whole-number scale that fits and centred, or the
// title picture stretched over the whole area; the mouse on the board, and the editor's rectangle
// that follows the pointer while cells are painted.

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <array>

class QTimer;

#include "model/qb_map.h"

namespace qb {

// What the board asks of the window when it is clicked.
class TBoardClient {
 public:
  virtual ~TBoardClient() = default;
  // The left button went down on cell (col, row), counted from 1 (outside the board when the
  // press was). True starts the editor's rectangle there.
  virtual bool Board_Pressed(int col, int row) = 0;
  // The editor's rectangle was released: its corners, ordered and kept on the board.
  virtual void Board_Painted(int col1, int row1, int col2, int row2) = 0;
};

class TBoardView final : public QWidget {
  Q_OBJECT

 public:
  TBoardView(TBoardClient& client, QWidget* parent);

  // ---- Pictures
  int Cell() const { return FBig ? 24 : 16; }
  bool Big() const { return FBig; }
  // Switches the cell size; the caller resizes the board and redraws it.
  void Set_Big(bool big) {
    FBig = big;
    Fit();
  }
  // The picture of cell code k (0..10) of one size.
  const QImage& Sprite(bool big, int k) const;
  void Set_Sprite(bool big, int k, const QImage& picture);

  // ---- Drawing
  // The board picture's own size: 31 by 18 cells.
  QSize Board_Size() const { return {MapCols * Cell(), MapRows * Cell()}; }
  // The board picture is shown this many times enlarged (1, 2, 3...), its top-left corner here.
  int Scale() const { return FScale; }
  QPoint Origin() const { return FOrigin; }
  // Draws the cell at p as code c, without reading the board.
  void Paint_Cell(TPos p, TCell c);
  // A fresh black board picture.
  void New_Image();
  // The title picture stretched over the board area (an empty one leaves it black).
  void Show_Title(const QPixmap& picture);
  // Back to cells after the title: a fresh image, not stretched.
  void Clear_Title();
  bool Title_Shown() const { return FTitleShown; }
  bool Stretched() const { return FStretched; }
  void Set_Stretched(bool on);
  const QPixmap& Title() const { return FTitle; }
  QImage& Image() { return FImage; }
  const QImage& Image() const { return FImage; }
  // An arrow in the cell next to `from` in the direction, shown for a moment over the board.
  void Flash_Arrow(TPos from, int direction);
  bool Arrow_Shown() const { return FArrowCell != 0; }
  // Inverts the pixels of the outline of the rectangle with these corners; twice restores them.
  void Invert_Outline(int xa, int ya, int xb, int yb);

  // ---- The mouse, in pixels of the board picture (the widget's events come here, brought back
  // from the scale they are shown at; tests call them too)
  void Press(Qt::MouseButton button, int x, int y);
  void Drag(int x, int y);
  void Release(Qt::MouseButton button, int x, int y);
  bool Dragging() const { return FDragging; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The scale and the place of the board picture in the widget.
  void Fit();
  QPoint To_Board(QPoint widget) const;
  TBoardClient& FClient;
  std::array<QImage, 11> FSmall;
  std::array<QImage, 11> FLarge;
  bool FBig = false;
  int FScale = 1;
  QPoint FOrigin;
  QImage FImage;
  QPixmap FTitle;
  bool FStretched = false;
  bool FTitleShown = false;
  int FDownCol = 0, FDownRow = 0;
  int FX0 = 0, FY0 = 0, FX1 = 0, FY1 = 0;
  bool FDragging = false;
  TPos FArrowCell = 0;  // where the hint's arrow stands, 0 for none
  int FArrowDir = 0;
  QTimer* FArrowTimer = nullptr;
};

}  // namespace qb
