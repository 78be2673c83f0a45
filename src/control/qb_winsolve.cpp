// The designer's tools of the game controller: the check of a level and the hint, both running
// the solver on another thread while the window stays responsive.

#include <chrono>
#include <future>
#include <memory>

#include "control/qb_moretexts.h"
#include "control/qb_wingame.h"

namespace qb {

// Runs Solve on a board copy owned by the task, while polling it here without blocking: the
// progress line is refreshed at most every 100 ticks, the dialog's Cancel is passed to the solver
// through the shared atomic, and the clock idles between polls.
TSolveResult TWinGame::Search(const TMap& board, double seconds, const std::string& what) {
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> progress{0};
  TSolveLimits limits;
  limits.MaxSeconds = seconds;
  limits.MaxMemoryMB = 1024;
  limits.Cancel = &cancel;
  limits.Progress = &progress;
  auto copy = std::make_shared<TMap>();
  copy->Assign(board);
  // The search owns its copy of the board; the counters it shares outlive it, as it is waited
  // for below whatever happens.
  std::future<TSolveResult> job =
      std::async(std::launch::async, [copy, limits] { return Solve(*copy, limits); });
  // Set 1000 ticks back so the first pass shows progress at once.
  std::uint32_t shown = FClock.Ticks() - 1000;
  while (job.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    const std::uint32_t now = FClock.Ticks();
    if (now - shown >= 100) {
      shown = now;
      FDialogs.Show_Progress(what + ": " +
                             Extra_Text(xtBoardsSeen, std::to_string(progress.load())));
    }
    if (FDialogs.Progress_Cancelled()) cancel = true;
    FClock.Idle();
  }
  FDialogs.Hide_Progress();
  // get also passes on an exception thrown by the solver.
  return job.get();
}

void TWinGame::Check_Level() {
  // Only a level being edited, and not level 0, is checked.
  if (!FEditing || FLevel == 0) return;
  const std::string name = Level_Title(FLevel, Name());
  std::vector<std::string> lines;
  const std::string problems = Level_Problems(FLevel, *this);
  // A level with problems is not searched at all.
  if (!problems.empty()) {
    lines = {problems, Extra_Text(xtCannotPlay)};
  } else {
    const TSolveResult r = Search(*this, Search_Seconds, Extra_Text(xtChecking, name));
    lines.push_back(Extra_Text(xtCanBePlayed, name));
    const std::string steps = std::to_string(r.Solution.Count());
    switch (r.Outcome) {
      case TSolveOutcome::Solved:
        lines.push_back(Extra_Text(r.Optimal ? xtWonIn : xtWonInMaybe, steps));
        break;
      case TSolveOutcome::Unsolvable:
        lines.push_back(Extra_Text(xtNeverWon));
        break;
      case TSolveOutcome::GaveUp:
        lines.push_back(r.Limit == TSolveLimit::Cancelled
                            ? Extra_Text(xtCheckCancelled)
                            : Extra_Text(xtCheckGaveUp, std::to_string(r.LowerBound)));
        break;
    }
    // The known best solution, when stored, is added for comparison.
    if (const TLevSol* best = Levels().Sol(FLevel)) {
      lines.push_back(Extra_Text(xtBestKnown, std::to_string(best->Count())));
    }
  }
  FDialogs.Alert(lines, 1);
}

void TWinGame::Hint() {
  // Hints are given only in play, before or during an attempt.
  if (FEditing || (FStatus != gsReady && FStatus != gsPlay)) return;
  const TSolveResult r = Search(*this, Search_Seconds / 3, Extra_Text(xtLookingForHint));
  if (r.Outcome == TSolveOutcome::Solved && r.Solution.Count() > 0) {
    // Marking the hint makes Win count the level as a shown solution; only the first move is
    // shown.
    FHintUsed = true;
    FUi.Show_Hint(r.Solution.MoveAt(1));
    return;
  }
  FDialogs.Alert({Extra_Text(r.Outcome == TSolveOutcome::Unsolvable ? xtNoWayFromHere : xtNoHint)},
                 1);
}

}  // namespace qb
