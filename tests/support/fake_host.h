/*
 * FakeUi logs most window calls as "Name argument" strings and keeps the latest shown values in
 * fields. FakeDialogs pops scripted answers from queues and records what it was asked. FakeClock
 * advances one tick per reading, and FakeWavePlayer records played file names, optionally stamped
 * with that clock's time, or throws. A test fills the queues and hooks before driving the
 * controller, then inspects the logs and counters.
 */
#pragma once
// Scripted stand-ins for the window, the dialogs, the clock and the wave player, recording what
// the game controller told them.

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/qb_host.h"
#include "control/qb_inbase.h"
#include "sound/d_sound.h"

namespace qb::test {

class FakeUi final : public TInBase {
 public:
  // Cell draws are only counted and never enter the log.
  void Draw_Cell(TPos, TCell) override { ++cellsDrawn; }
  void Clear_Title() override {}
  void Blank_Message() override { Log("Blank_Message"); }
  void Set_Access(int n) override {
    access = n;
    Log("Set_Access " + std::to_string(n));
  }
  void Update_Edit_Menu() override { Log("Update_Edit_Menu"); }
  void Set_Level_Count(int n) override {
    levelCount = n;
    Log("Set_Level_Count " + std::to_string(n));
  }
  void Level_Entered() override {
    ++levelsEntered;
    Log("Level_Entered");
  }
  void Show_Read_Only(bool on) override {
    readOnly = on;
    // Booleans are logged through B as "1" or "0", e.g. "Show_Read_Only 1".
    Log("Show_Read_Only " + B(on));
  }
  void Redraw_Board() override { Log("Redraw_Board"); }
  // Caption, time, level, level name and steps keep only their latest value and are not logged.
  void Set_Caption(const std::string& text) override { caption = text; }
  void Status_Changed(int status) override {
    statuses.push_back(status);
    Log("Status_Changed " + std::to_string(status));
  }
  void Show_Access_All(bool on) override { Log("Show_Access_All " + B(on)); }
  void Show_Cheat_Menu(bool on) override { Log("Show_Cheat_Menu " + B(on)); }
  void Show_Time(const std::string& text) override { time = text; }
  void Hero_Killed() override { Log("Hero_Killed"); }
  void Editor_Mode(bool on) override { Log("Editor_Mode " + B(on)); }
  void Show_Level(int n) override { shownLevel = n; }
  void Show_Level_Name(const std::string& text) override { levelName = text; }
  void Show_Restore(bool on) override { Log("Show_Restore " + B(on)); }
  void Show_Step_Back(bool on) override { Log("Show_Step_Back " + B(on)); }
  void Show_Steps(const std::string& text) override { steps = text; }
  void Level_Solved() override { Log("Level_Solved"); }
  void Wait_Message() override {
    Log("Wait_Message");
    // The hook runs inside this call, so a test can act while the message is on screen.
    if (onWaitMessage) onWaitMessage();
  }
  void View_Changed() override { ++viewChanges; }
  void Game_Saved() override { Log("Game_Saved"); }
  void Show_Hint(int direction) override { Log("Show_Hint " + std::to_string(direction)); }

  // Needs an exact match of a whole entry, e.g. "Set_Access 3", found by a linear scan.
  bool Saw(const std::string& entry) const {
    for (const auto& e : log) {
      if (e == entry) return true;
    }
    return false;
  }
  void Log(const std::string& e) { log.push_back(e); }
  static std::string B(bool on) { return on ? "1" : "0"; }

  std::function<void()> onWaitMessage;  // what the window does while the message shows
  std::vector<std::string> log;
  std::vector<int> statuses;
  int viewChanges = 0;
  int cellsDrawn = 0, access = 0, levelCount = 0, levelsEntered = 0, shownLevel = 0;
  bool readOnly = false;
  std::string caption, time, levelName, steps;
};

// Each box takes the next scripted answer; an unexpected box fails the test through `unexpected`.
class FakeDialogs final : public TDialogs {
 public:
  struct Box {
    std::vector<std::string> lines;
    int buttons;
  };
  int Alert(const std::vector<std::string>& lines, int buttons) override {
    // Every alert is recorded, even when no scripted answer is left.
    alerts.push_back({lines, buttons});
    if (answers.empty()) return buttons;  // Escape
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  bool ChooseGame(std::string& name, bool allowEdit, bool& edit) override {
    // allowEdit is recorded on every call. Once the games run out the result is false, and name
    // and edit are left untouched.
    offeredEdit.push_back(allowEdit);
    if (games.empty()) return false;
    name = games.front();
    games.pop_front();
    edit = editChoice;
    return true;
  }
  void RefillGames() override { ++refills; }
  std::string AskPlayer(const std::vector<std::string>& players,
                        const std::string& current) override {
    // The offered players and the preselected name are recorded first. An empty name comes back
    // once the script is used up.
    knownPlayers = players;
    preselected = current;
    if (playerNames.empty()) return "";
    const std::string n = playerNames.front();
    playerNames.pop_front();
    return n;
  }
  bool RemovePlayer(const std::string& name) override {
    // Records the name and always reports success.
    removed.push_back(name);
    return true;
  }
  bool AskGameName(std::string& name, int& rating) override {
    if (gameNames.empty()) return false;
    name = gameNames.front().first;
    rating = gameNames.front().second;
    gameNames.pop_front();
    return true;
  }
  bool AskLevelName(std::string& name) override {
    if (levelNames.empty()) return false;
    name = levelNames.front();
    levelNames.pop_front();
    return true;
  }
  void Congratulate() override { ++congratulations; }
  void Show_Progress(const std::string& text) override {
    ++progressShown;
    progressText = text;
  }
  // True once progressShown exceeds cancelAfter; with cancelAfter = 2, the third Show_Progress
  // makes it true.
  bool Progress_Cancelled() override { return progressShown > cancelAfter; }
  void Hide_Progress() override { ++progressHidden; }

  std::deque<int> answers;
  std::deque<std::string> games;
  bool editChoice = false;
  std::deque<std::string> playerNames;
  std::deque<std::pair<std::string, int>> gameNames;
  std::deque<std::string> levelNames;

  std::vector<Box> alerts;
  std::vector<bool> offeredEdit;
  std::vector<std::string> knownPlayers, removed;
  std::string preselected;
  int refills = 0, congratulations = 0;
  int progressShown = 0, progressHidden = 0;
  int cancelAfter = 1 << 30;  // Cancel is chosen once the box was shown this often
  std::string progressText;
};

// Time moves one millisecond per reading, so waits end without sleeping.
class FakeClock final : public TClock {
 public:
  // Returns the current value and then adds one: 100000, then 100001. Any wait for a tick deadline
  // therefore ends after that many readings.
  std::uint32_t Ticks() override { return now++; }
  void ProcessMessages() override {
    ++pumps;
    // onPump runs on each pump after the count, letting a test change state mid-loop.
    if (onPump) onPump();
  }
  std::uint32_t now = 100000;
  int pumps = 0;
  std::function<void()> onPump;
};

class FakeWavePlayer final : public TWavePlayer {
 public:
  // The clock is optional; without one, times stays empty.
  explicit FakeWavePlayer(FakeClock* clock = nullptr) : FClock(clock) {}
  void Stop() override {}
  void PlayAsync(const std::string& path) override { Played(path, false); }
  void PlayWait(const std::string& path) override { Played(path, true); }
  // The file names played, without their folder, and whether each play waited for its end.
  std::vector<std::string> played;
  std::vector<bool> waited;
  std::vector<std::uint32_t> times;
  // When set, every play fails with this message, as a sound device that has gone away does.
  std::string failure;

 private:
  void Played(const std::string& path, bool wait) {
    // Throws before recording anything, so a failed play leaves played, waited and times
    // unchanged.
    if (!failure.empty()) throw std::runtime_error(failure);
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is kept.
    played.push_back(path.substr(path.rfind('/') + 1));
    waited.push_back(wait);
    // Reads now directly instead of calling Ticks, so recording a play does not advance the fake
    // time.
    if (FClock) times.push_back(FClock->now);
  }
  FakeClock* FClock;
};

}  // namespace qb::test
