#pragma once
// What the game controller needs of its surroundings besides the window: the dialog boxes and
// the clock. The Qt program implements them; tests give scripted fakes.

#include <cstdint>
#include <string>
#include <vector>

namespace qb {

// Answers of the message box: the first, second or third button.
enum TAnswer { mrYes = 1, mrOk = 1, mrNo = 2, mrCancel = 3 };

class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // The message box: 1 to 4 lines (empty ones skipped) and 1, 2 (Yes, No) or 3 (Yes, No,
  // Cancel) buttons; returns the button chosen, Escape giving the button count.
  virtual int Alert(const std::vector<std::string>& lines, int buttons) = 0;
  // The game selection box. `edit` is the edit check box, in and out; it is offered only when
  // `allowEdit`. True with the chosen name when the user confirmed a game.
  virtual bool ChooseGame(std::string& name, bool allowEdit, bool& edit) = 0;
  // The game selection box rebuilds its lists at its next opening.
  virtual void RefillGames() = 0;
  // The player box, its list filled with the known players; returns the name or "" (cancel).
  virtual std::string AskPlayer(const std::vector<std::string>& players,
                                const std::string& current) = 0;
  // Drops a name from the player box's list; false when it was not there.
  virtual bool RemovePlayer(const std::string& name) = 0;
  // The name box for a game: true when a new name was confirmed.
  virtual bool AskGameName(std::string& name, int& rating) = 0;
  // The name box for a level: true when a new, non-empty name was confirmed.
  virtual bool AskLevelName(std::string& name) = 0;
  // The congratulation box; returns when it is closed.
  virtual void Congratulate() = 0;
  // A small box telling how a long search goes, with a Cancel button; shown or updated.
  virtual void Show_Progress(const std::string& text) = 0;
  // True once the player chose Cancel in the progress box.
  virtual bool Progress_Cancelled() = 0;
  virtual void Hide_Progress() = 0;
};

// The game selection box as the controller's dialogs reach it; the game box implements it.
class TGameChooser {
 public:
  virtual ~TGameChooser() = default;
  // `edit` is the edit check box, in and out, offered only when `allowEdit`. True with the
  // chosen name when the user confirmed a game.
  virtual bool ChooseGame(std::string& name, bool allowEdit, bool& edit) = 0;
  // The lists are rebuilt at the next opening.
  virtual void RefillGames() = 0;
};

// The controller's clock: milliseconds, and waits that let the window run.
class TClock {
 public:
  virtual ~TClock() = default;
  // Milliseconds since some fixed moment.
  virtual std::uint32_t Ticks() = 0;
  // Lets the window handle what is waiting: repaints, and commands such as one stopping a replay.
  virtual void ProcessMessages() = 0;
  // Called while waiting for the pace of steps and sounds: handle messages, perhaps rest a moment.
  virtual void Idle() { ProcessMessages(); }
};

}  // namespace qb
