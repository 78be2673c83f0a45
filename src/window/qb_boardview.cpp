/*
 * Loads the two sets of cell sprites, one for each cell size, and draws cells onto a board-sized
 * picture that is shown at a whole-number scale, or draws the title picture stretched over the
 * widget instead. Mouse events are turned from widget pixels back into board-picture pixels and go
 * through Press, Drag and Release. Press asks the client whether a drag may start, Drag draws an
 * inverted outline that is erased by inverting it again, and Release hands the ordered, clamped
 * cell rectangle to the client. A one-shot timer clears the hint arrow after 900 ms.
 */
#include "window/qb_boardview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace qb {

namespace {

// Sprite file names indexed by cell code 0..10; the constructor loads each one from the small and
// the big resource folders.
constexpr std::array<const char*, 11> kBuiltIn = {"0-empty", "1-grass",  "2-wall", "3-stone",
                                                  "4-food",  "5-box1",   "6-box2", "7-box3",
                                                  "8-bomb",  "9-quimbo", "a-loser"};

// Cells left of or above the board are counted from 0 downwards, not rounded towards it.
int FloorDiv(int a, int b) {
  // Rounds towards minus infinity. For example, FloorDiv(-1, 16) = -((1+15)/16) = -1 and
  // FloorDiv(-17, 16) = -2, where plain division would give 0 and -1.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

TBoardView::TBoardView(TBoardClient& client, QWidget* parent) : QWidget(parent), FClient(client) {
  setObjectName("xMap");
  // paintEvent fills the whole widget black itself, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With tracking off, mouseMoveEvent arrives only while a button is held, which is the only time
  // Drag has work to do.
  setMouseTracking(false);
  for (std::size_t k = 0; k < kBuiltIn.size(); ++k) {
    const QString file = QString::fromLatin1(kBuiltIn[k]) + ".bmp";
    FSmall[k] = QImage(":/sprites/sml/" + file).convertToFormat(QImage::Format_RGB32);
    FLarge[k] = QImage(":/sprites/big/" + file).convertToFormat(QImage::Format_RGB32);
  }
}

const QImage& TBoardView::Sprite(bool big, int k) const {
  // A code out of range shows the sprite of code 0 or code 10 instead of reading past the arrays.
  const auto i = static_cast<std::size_t>(std::clamp(k, 0, 10));
  return big ? FLarge[i] : FSmall[i];
}

void TBoardView::Set_Sprite(bool big, int k, const QImage& picture) {
  // Codes outside 0..10 are ignored.
  if (k < 0 || k > 10) return;
  (big ? FLarge : FSmall)[static_cast<std::size_t>(k)] =
      picture.convertToFormat(QImage::Format_RGB32);
}

void TBoardView::Fit() {
  const QSize board = Board_Size();
  // Example: small cells make the board 496 by 288 pixels. In a 1000 by 600 widget the scale is
  // min(2, 2) = 2 and the origin is (4, 12). A widget smaller than the board keeps scale 1 and
  // origin 0, so the board is cut off.
  FScale = std::max(1, std::min(width() / board.width(), height() / board.height()));
  FOrigin = QPoint(std::max(0, (width() - board.width() * FScale) / 2),
                   std::max(0, (height() - board.height() * FScale) / 2));
  update();
}

QPoint TBoardView::To_Board(QPoint widget) const {
  // Points left of or above the board's corner become negative, so they cannot fall into row or
  // column 1.
  return {FloorDiv(widget.x() - FOrigin.x(), FScale), FloorDiv(widget.y() - FOrigin.y(), FScale)};
}

void TBoardView::resizeEvent(QResizeEvent*) {
  Fit();
}

void TBoardView::Flash_Arrow(TPos from, int direction) {
  const TPos to = TMap::Next(from, direction);
  // The arrow is shown only when both the hero's cell and the target cell are on the board.
  if (!OnBoard(from) || !OnBoard(to)) return;
  FArrowCell = to;
  FArrowDir = direction;
  // The timer is created once and reused. Calling start again on a running timer restarts the 900
  // ms.
  if (!FArrowTimer) {
    FArrowTimer = new QTimer(this);
    FArrowTimer->setSingleShot(true);
    FArrowTimer->setInterval(900);
    connect(FArrowTimer, &QTimer::timeout, this, [this] {
      FArrowCell = 0;
      update();
    });
  }
  FArrowTimer->start();
  update();
}

void TBoardView::Paint_Cell(TPos p, TCell c) {
  if (!OnBoard(p)) return;
  const int cell = Cell();
  const int x = (ColOf(p) - 1) * cell, y = (RowOf(p) - 1) * cell;
  {
    // The painter is scoped so that it is finished with FImage before the repaint is asked for.
    QPainter painter(&FImage);
    painter.drawImage(x, y, Sprite(FBig, c));
  }
  // Only the changed cell's area is repainted, in widget pixels: board pixel times scale, plus the
  // origin.
  update(FOrigin.x() + x * FScale, FOrigin.y() + y * FScale, cell * FScale, cell * FScale);
}

void TBoardView::New_Image() {
  FImage = QImage(Board_Size(), QImage::Format_RGB32);
  FImage.fill(Qt::black);
  update();
}

void TBoardView::Show_Title(const QPixmap& picture) {
  New_Image();
  FTitle = picture;
  Set_Stretched(true);
  FTitleShown = true;
}

void TBoardView::Clear_Title() {
  if (FTitleShown) New_Image();
  Set_Stretched(false);
  FTitleShown = false;
}

void TBoardView::Set_Stretched(bool on) {
  FStretched = on;
  update();
}

void TBoardView::Invert_Outline(int xa, int ya, int xb, int yb) {
  const int left = std::min(xa, xb), right = std::max(xa, xb);
  const int top = std::min(ya, yb), bottom = std::max(ya, yb);
  const auto flip = [this](int x, int y) {
    if (x < 0 || y < 0 || x >= FImage.width() || y >= FImage.height()) return;
    // XOR on the low 24 bits flips the colour and leaves the alpha byte alone; pixels outside the
    // image are skipped.
    FImage.setPixel(x, y, FImage.pixel(x, y) ^ 0x00FFFFFFu);
  };
  // Every pixel of the outline once, so a second drawing restores the picture exactly.
  for (int x = left; x <= right; ++x) {
    flip(x, top);
    // A flat or thin rectangle would otherwise flip the same pixels twice and leave them
    // unchanged.
    if (bottom != top) flip(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    flip(left, y);
    if (right != left) flip(right, y);
  }
  update();
}

void TBoardView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The black fill covers the margins around the centred board, which the opaque-paint attribute
  // leaves to this method.
  p.fillRect(rect(), Qt::black);
  if (FStretched) {
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A null title leaves the area black.
    if (!FTitle.isNull()) p.drawPixmap(rect(), FTitle);
  } else {
    // Whole-number scaling without smoothing keeps the pixel art crisp, on any screen scale.
    p.drawImage(QRect(FOrigin, FImage.size() * FScale), FImage);
    if (FArrowCell != 0) {
      // The hint: a bright triangle pointing the way, in the cell the hero should step to.
      const int size = Cell() * FScale;
      const QRect cell(FOrigin.x() + (ColOf(FArrowCell) - 1) * size,
                       FOrigin.y() + (RowOf(FArrowCell) - 1) * size, size, size);
      const QPoint c = cell.center();
      const int r = size * 2 / 5;
      // Direction 0 points up, 1 down, 2 left and 3 right.
      static const int dx[] = {0, 0, -1, 1}, dy[] = {-1, 1, 0, 0};
      const QPoint tip(c.x() + dx[FArrowDir] * r, c.y() + dy[FArrowDir] * r);
      // `side` is perpendicular to the direction. For up (dx 0, dy -1) it is (-r, 0), so the base
      // runs across the cell behind the centre. A 32-pixel cell gives r = 12.
      const QPoint side(dy[FArrowDir] * r, dx[FArrowDir] * r);
      const QPoint back(c.x() - dx[FArrowDir] * r, c.y() - dy[FArrowDir] * r);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(Qt::black, std::max(1, size / 12)));
      p.setBrush(QColor(255, 230, 0));
      p.drawPolygon(QPolygon({tip, back + side, back - side}));
    }
  }
}

void TBoardView::Press(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) return;
  // Columns and rows count from 1, so board pixels 0..15 of a small cell make column 1.
  FDownCol = FloorDiv(x, Cell()) + 1;
  FDownRow = FloorDiv(y, Cell()) + 1;
  if (!FClient.Board_Pressed(FDownCol, FDownRow)) return;
  FDragging = true;
  // The press point is the fixed corner of the outline; FX1/FY1 track the last drawn corner.
  FX0 = FX1 = x;
  FY0 = FY1 = y;
}

void TBoardView::Drag(int x, int y) {
  if (!FDragging) return;
  const auto away = [this](int px, int py) {
    // Within one pixel of the press no outline is drawn, so a plain click leaves the picture
    // untouched.
    return std::abs(px - FX0) > 1 || std::abs(py - FY0) > 1;
  };
  // The outline is drawn inverted: drawing the last one again removes it.
  if (away(FX1, FY1)) Invert_Outline(FX0, FY0, FX1, FY1);
  if (away(x, y)) Invert_Outline(FX0, FY0, x, y);
  FX1 = x;
  FY1 = y;
}

void TBoardView::Release(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton || !FDragging) return;
  FDragging = false;
  // The press cell is clamped as well, because a press outside the board can still start a drag if
  // the client allows it.
  int c1 = std::clamp(FDownCol, 1, MapCols), r1 = std::clamp(FDownRow, 1, MapRows);
  int c2 = std::clamp(FloorDiv(x, Cell()) + 1, 1, MapCols);
  int r2 = std::clamp(FloorDiv(y, Cell()) + 1, 1, MapRows);
  // Example: a press in column 5 and a release in column 2 give c1 = 2 and c2 = 5.
  if (c2 < c1) std::swap(c1, c2);
  if (r2 < r1) std::swap(r1, r2);
  FClient.Board_Painted(c1, r1, c2, r2);
}

void TBoardView::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = To_Board(event->position().toPoint());
  Press(event->button(), pos.x(), pos.y());
}

void TBoardView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = To_Board(event->position().toPoint());
  Drag(pos.x(), pos.y());
}

void TBoardView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = To_Board(event->position().toPoint());
  Release(event->button(), pos.x(), pos.y());
}

}  // namespace qb
