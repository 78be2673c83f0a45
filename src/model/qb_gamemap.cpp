#include "model/qb_gamemap.h"

#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_gamemap";
}

bool TGameMap::SetStatus(int s, bool force) {
  if (s == FStatus && !force) return false;
  FStatus = static_cast<TGameStatus>(s);
  if (s == gsReady) {
    SetSteps(0);
    SetTime(0);
  }
  return true;
}

bool TGameMap::SetSteps(std::uint16_t n) {
  // Setting 0 always counts as a change, so the window always shows it.
  if (n == FSteps && n != 0) return false;
  FSteps = n;
  FSol.Truncate(n);
  return true;
}

void TGameMap::SetTime(std::uint16_t t) {
  FTime = t;
}

bool TGameMap::SetPlayer(const std::string& name) {
  const bool changed = name != FPlayer;
  if (changed) FPlayer = name;
  FSol.SetName(FPlayer);
  return changed;
}

bool TGameMap::Go(TPos t) {
  if (FStatus == gsReady) SetStatus(gsPlay);
  return TActiveMap::Go(t);
}

bool TGameMap::Step(int d) {
  const bool moved = TActiveMap::Step(d);
  if (moved) {
    if (FStatus > gsReady) FSol.AddMove(d);
    SetSteps(static_cast<std::uint16_t>(FSteps + 1));
  }
  return moved;
}

void TGameMap::Restart() {
  Clear();
  SetSteps(0);
  SetTime(0);
  FStatus = gsNone;
}

void TGameMap::Walk(int d, int n) {
  if (FStatus == gsReady) SetStatus(gsPlay);
  for (int k = 0; k < n; ++k) {
    if (!Step(d)) break;
    // Once the last food is eaten nothing can crush the hero, so the win is tested first.
    if (FN_Food == 0) {
      Win();
      break;
    }
    if (Get(FHeroPos) == Loser) {
      Die();
      break;
    }
  }
}

void TGameMap::Win() {
  Check(FN_Food == 0, "N_Food>0 in TGameMap.Win()!", kUnit);
  SetStatus(gsOver);
}

void TGameMap::Die() {
  // A board without a hero (saved so, then given up) has no cell to mark.
  if (OnBoard(FHeroPos)) Put(FHeroPos, Loser);
  SetStatus(gsOver);
}

bool TGameMap::Stop() {
  Check(FStatus == gsRepl, "Status <> gsRepl in TGameMap.Stop()!", kUnit);
  SetStatus(gsPlay);
  return true;
}

void TGameMap::Replay(const TLevSol* s) {
  TLevSol copy(MaxMoves);
  copy.Assign(s != nullptr ? *s : FSol, false);
  copy.SetName(FPlayer);
  SetStatus(gsReady);
  SetStatus(gsRepl);
  try {
    // Sol starts empty and records each accepted step, so a move the board refuses is neither
    // recorded nor counted and Sol ends with exactly the moves that were made.
    FSol.SetName(FPlayer);
    for (int k = 1; k <= copy.Count(); ++k) {
      Walk(copy.MoveAt(k), 1);
      if (FStatus == gsPlay) {
        FSol.Truncate(FSteps);
        break;
      }
      if (FStatus != gsRepl) break;
    }
    if (FStatus == gsRepl) SetStatus(gsPlay);
  } catch (...) {
    SetStatus(gsReady);
    throw InternalError("Error in TGameMap.Replay()!", kUnit, Current_Cause());
  }
}

}  // namespace qb
