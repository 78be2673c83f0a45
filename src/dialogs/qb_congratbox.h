#pragma once
// The box shown when the last level of a game is solved: a picture with up to four lines of text
// over its lower part. A distributor can put their own picture and lines in the settings file.

#include <QColor>
#include <QDialog>
#include <array>
#include <string>

#include "dialogs/qb_boxbase.h"

class QFrame;
class QLabel;

namespace qb {

// The congratulation box; created once and reused.
class TCongratBox final : public QDialog {
  Q_OBJECT

 public:
  explicit TCongratBox(TBoxEnv& env, QWidget* parent = nullptr);

  // Prepares the box and shows it modally; returns when it is closed. IoError when the picture
  // cannot be loaded.
  void Run();
  // Everything Run does before showing: reads the settings, loads the picture, sets and fits the
  // lines. IoError when the picture cannot be loaded.
  void Prepare();

  // The language file's texts, in file order: the four lines.
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 4;
  // The box's type (size 0 keeps the size); the first line is two points larger.
  void Set_Font(const std::string& name, int charset, int size);
  // The box is centred on this widget (the main window's information panel) when it is shown.
  void SetAnchor(const QWidget* anchor) { FAnchor = anchor; }

  // A colour by its name without the "cl" prefix ("Red", "skyblue"); false when there is none.
  static bool ColorFromName(const std::string& name, QColor& color);
  // Type sizes are shrunk one point at a time while some line is too wide, and no further once a
  // line has dropped below this size.
  static constexpr int kSmallestType = 9;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void ResetLines();
  void FitLines();
  void PlaceLines();

  TBoxEnv& FEnv;
  QFrame* xPanel;
  QLabel* xPic;
  std::array<QLabel*, 4> xLab;
  std::array<std::string, 4> FLines;  // the language file's texts
  QFont FFont;
  const QWidget* FAnchor = nullptr;
  int FCharset = 0;
};

}  // namespace qb
