#pragma once
// What every dialog box of the game shares: its surroundings (title, background picture, sound,
// help), centring on the active window, and a modal run that returns the button chosen.

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "control/qb_settings.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace qb {

// The next text of an open language file; the boxes take their texts through it in file order.
using TNextLine = std::function<std::string()>;

// The boxes' common surroundings, owned by the program and shared by reference.
struct TBoxEnv {
  std::string Title = "Quimbo";           // every box's caption is a blank and this
  bool High = true;                       // colour effects: the background picture is shown
  QPixmap Picture;                        // the background of the boxes; null when there is none
  std::string ImageFolder;                // ends in "/"
  TSplashSettings Splash;                 // the congratulation box's own picture and lines
  std::string CancelCaption = "&Cancel";  // the message box's, copied by the other boxes
  // Plays a sound of the game's sound set by id; nothing when empty.
  std::function<void(int id, bool asynchronous)> Play;
  // Opens a help topic; nothing when empty.
  std::function<void(const std::string& topic)> Help;

  void PlaySound(int id, bool asynchronous) const {
    if (Play) Play(id, asynchronous);
  }
  // Takes "qb_box.bmp" of the image folder as the background when the file is there.
  bool LoadPicture();
};

// Where a box of `box` size goes: centred horizontally on the middle of `frame` and vertically on
// the middle of `client`, moved down by `dy`, then kept 4 pixels inside `screen` (the left and
// top edges win when the box is larger than the screen).
QPoint CenteredPosition(QSize box, const QRect& frame, const QRect& client, const QRect& screen,
                        int dy = 0);
// Centres `box` on the active window (or on the screen when no other window is active).
void CenterBox(QWidget* box, int dy = 0);
// Centres `box` on the client area of `target`; on the screen when there is none.
void CenterBoxOn(QWidget* box, const QWidget* target);

// A modal box whose buttons, Enter and Escape end it with a result number.
class TBoxBase : public QDialog {
  Q_OBJECT

 public:
  TBoxBase(TBoxEnv& env, std::string helpTopic, QWidget* parent = nullptr);

  // The box's type (size 0 keeps the size); the character set is recorded for the texts.
  virtual void Set_Font(const std::string& name, int charset, int size);
  int Charset() const { return FCharset; }
  // The result of the last showing: 1 first button or Enter, 3 cancelled or closed.
  int Result() const { return FResult; }

 protected:
  // Presets the result to 3, shows the box modally and returns the result.
  int RunModal();
  // Ends the showing with this result.
  void Finish(int result);
  // Shows the background picture over the whole box, only with colour effects on.
  void UpdatePicture();
  // The hero picture button; `clicked` runs when it is pressed.
  QToolButton* NewHeroButton(std::function<void()> clicked);
  // A button that ends the showing with `result`; Enter does not press it.
  QPushButton* NewButton(const char* objectName, const QString& caption, int result);

  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  TBoxEnv& Env;
  QLabel* xPic;
  int EnterResult = 1;
  int EscapeResult = 3;

 private:
  std::string FHelpTopic;
  int FResult = 3;
  int FCharset = 0;
};

}  // namespace qb
