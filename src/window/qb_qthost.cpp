/*
 * Puts the controller's clock and dialog boxes on Qt. The clock counts milliseconds from its own
 * construction on the steady clock and pumps the Qt event loop whenever the controller waits. Each
 * dialog forwards to a box that start-up stored in a public pointer, and Need turns a missing box
 * into a Check failure. AskPlayer can run the one-shot WhileAsking work once the player box has
 * first painted. The progress box is made on first use and then reused: Show_Progress brings it
 * up, Progress_Cancelled polls it and Hide_Progress resets it.
 */
#include "window/qb_qthost.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QTimer>
#include <thread>
#include <utility>

#include "dialogs/qb_alertbox.h"
#include "dialogs/qb_congratbox.h"
#include "dialogs/qb_namebox.h"
#include "dialogs/qb_playerbox.h"
#include "dialogs/qb_qtext.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_qthost";

template <class T>
T& Need(T* box, const char* message) {
  Check(box != nullptr, message, kUnit);
  return *box;
}

// Runs a piece of work once, soon after the box it watches has first painted itself, so the
// box is on the screen while the work runs; `Run` does it at once when that has not happened.
class TAfterFirstPaint final : public QObject {
 public:
  explicit TAfterFirstPaint(std::function<void()> work) : FWork(std::move(work)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first paint posts the work, and later paints are ignored.
    if (event->type() == QEvent::Paint && !FPosted) {
      FPosted = true;
      // The zero-delay timer runs the work from the event loop after the paint handler has
      // returned. Because `this` is the timer's context, the call is dropped if this object is
      // destroyed first.
      QTimer::singleShot(0, this, [this] { Run(); });
    }
    // Every event is passed on, so the box still paints and handles input as usual.
    return QObject::eventFilter(watched, event);
  }

  void Run() {
    // std::exchange empties FWork before calling it, so the work runs at most once, whether the
    // timer or the closing call comes first.
    if (auto work = std::exchange(FWork, nullptr)) work();
  }

 private:
  std::function<void()> FWork;
  bool FPosted = false;
};

}  // namespace

TQtClock::TQtClock() : FStart(std::chrono::steady_clock::now()) {}

std::uint32_t TQtClock::Ticks() {
  const auto elapsed = std::chrono::steady_clock::now() - FStart;
  // The millisecond count is cut to 32 bits, so it wraps after about 49.7 days.
  return static_cast<std::uint32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void TQtClock::ProcessMessages() {
  QCoreApplication::processEvents();
}

void TQtClock::Idle() {
  ProcessMessages();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int TQtDialogs::Alert(const std::vector<std::string>& lines, int buttons) {
  return Need(AlertBox, "No message box in TQtDialogs.Alert()!").Run(lines, buttons);
}

bool TQtDialogs::ChooseGame(std::string& name, bool allowEdit, bool& edit) {
  return Need(GameBox, "No game box in TQtDialogs.ChooseGame()!").ChooseGame(name, allowEdit, edit);
}

void TQtDialogs::RefillGames() {
  // A missing game box is not an error here, because there is then nothing to refill.
  if (GameBox) GameBox->RefillGames();
}

std::string TQtDialogs::AskPlayer(const std::vector<std::string>& players,
                                  const std::string& current) {
  TPlayerBox& box = Need(PlayerBox, "No player box in TQtDialogs.AskPlayer()!");
  box.SetPlayers(players);
  if (!WhileAsking) return box.AskPlayer(current);
  // WhileAsking is taken and cleared before asking, so a later AskPlayer does not run it again.
  TAfterFirstPaint later(std::exchange(WhileAsking, nullptr));
  box.installEventFilter(&later);
  const std::string name = box.AskPlayer(current);
  // The filter is removed before `later` goes out of scope, so the box never keeps a pointer to
  // it.
  box.removeEventFilter(&later);
  // If the box never painted, the work runs here after it closes; if it already ran, FWork is
  // empty and this does nothing.
  later.Run();
  return name;
}

bool TQtDialogs::RemovePlayer(const std::string& name) {
  return PlayerBox != nullptr && PlayerBox->RemovePlayer(name);
}

bool TQtDialogs::AskGameName(std::string& name, int& rating) {
  return Need(NameBox, "No name box in TQtDialogs.AskGameName()!").AskGameName(name, rating);
}

bool TQtDialogs::AskLevelName(std::string& name) {
  return Need(NameBox, "No name box in TQtDialogs.AskLevelName()!").AskLevelName(name);
}

void TQtDialogs::Show_Progress(const std::string& text) {
  // The box is created once with Parent as its Qt parent, so it is deleted along with that window;
  // every later call reuses it.
  if (!FProgress) {
    FProgress = new QProgressDialog(Parent);
    FProgress->setObjectName("xProgress");
    FProgress->setWindowTitle(" Quimbo");
    FProgress->setRange(0, 0);  // a search cannot tell how much is left
    // The box appears only if the work still runs 400 ms after setValue starts it, so short
    // searches show no box.
    FProgress->setMinimumDuration(400);
    FProgress->setWindowModality(Qt::WindowModal);
    // Auto reset and auto close are off, so the box stays up until Hide_Progress.
    FProgress->setAutoReset(false);
    FProgress->setAutoClose(false);
  }
  // A box that was cancelled and then hidden keeps its cancelled flag; reset clears the flag so
  // the next search does not start out cancelled.
  if (!FProgress->isVisible() && FProgress->wasCanceled()) FProgress->reset();
  FProgress->setLabelText(ToQt(text));
  // On a hidden box, setValue(0) starts the minimum-duration count; while the box is visible, only
  // the label changes.
  if (!FProgress->isVisible()) FProgress->setValue(0);
}

bool TQtDialogs::Progress_Cancelled() {
  // This is false before the first Show_Progress has created the box.
  return FProgress != nullptr && FProgress->wasCanceled();
}

void TQtDialogs::Hide_Progress() {
  if (FProgress) FProgress->reset();
}

void TQtDialogs::Congratulate() {
  Need(CongratBox, "No congratulation box in TQtDialogs.Congratulate()!").Run();
}

}  // namespace qb
