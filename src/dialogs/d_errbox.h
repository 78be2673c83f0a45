#pragma once
// The error box: one red line in a small black box that any key or click dismisses.

#include <QDialog>
#include <exception>
#include <string>

class QFrame;
class QLabel;

namespace qb {

struct TBoxEnv;

// Shows the exceptions that reach the window's command handlers; created once and reused.
class TErrBox final : public QDialog {
  Q_OBJECT

 public:
  explicit TErrBox(TBoxEnv& env, QWidget* parent = nullptr);

  // Shows the message up to and including its first "!", modally; the cause, when there is one,
  // goes on a smaller line below it, whole, so a player's report can name what failed.
  void Show_Text(const std::string& message, const std::string& cause = {});
  // Puts the mouse cursor back to the arrow and shows the exception's message with the cause it
  // carries; the silent Abort shows nothing.
  void Display(const std::exception& e);
  // The box's type, always bold; the character set is recorded for the texts.
  void Set_Font(const std::string& name, int charset);

  // The part of a message the box shows: up to the first "!", or all of it.
  static std::string Cut(const std::string& message);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TBoxEnv& FEnv;
  QFrame* xBevel;
  QLabel* xIcon;
  QLabel* Txt;
  QLabel* xCause;
  int FCharset = 0;
};

}  // namespace qb
