#pragma once
// The controller's clock and dialog boxes on Qt: the clock reads the steady clock and lets the
// window's event loop run; the dialogs forward to the game's own boxes.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/qb_host.h"

class QProgressDialog;
class QWidget;

namespace qb {

class TAlertBox;
class TCongratBox;
class TNameBox;
class TPlayerBox;

// Milliseconds from the steady clock; waiting lets the window handle its events.
class TQtClock final : public TClock {
 public:
  TQtClock();
  std::uint32_t Ticks() override;
  void ProcessMessages() override;
  // Handles what is waiting, then rests for about a millisecond so a pacing wait does not spin.
  void Idle() override;

 private:
  std::chrono::steady_clock::time_point FStart;
};

// The controller's dialogs, each forwarded to the box start-up registered. A box that is missing
// when it is needed is an internal error.
class TQtDialogs final : public TDialogs {
 public:
  int Alert(const std::vector<std::string>& lines, int buttons) override;
  bool ChooseGame(std::string& name, bool allowEdit, bool& edit) override;
  void RefillGames() override;
  std::string AskPlayer(const std::vector<std::string>& players,
                        const std::string& current) override;
  bool RemovePlayer(const std::string& name) override;
  bool AskGameName(std::string& name, int& rating) override;
  bool AskLevelName(std::string& name) override;
  void Congratulate() override;
  void Show_Progress(const std::string& text) override;
  bool Progress_Cancelled() override;
  void Hide_Progress() override;

  // Done once while the player box is next asked, when it is up on the screen (or when it
  // closes, if it never painted): the start-up finishes the window meanwhile.
  std::function<void()> WhileAsking;
  QWidget* Parent = nullptr;  // the window the progress box stands over
  TAlertBox* AlertBox = nullptr;
  TGameChooser* GameBox = nullptr;
  TPlayerBox* PlayerBox = nullptr;
  TNameBox* NameBox = nullptr;
  TCongratBox* CongratBox = nullptr;

 private:
  QProgressDialog* FProgress = nullptr;
};

}  // namespace qb
