#pragma once
// One attempt at a level: status, steps, time, player and the solution being recorded; it turns
// steps into counted moves, tells a win from a death, and replays solutions.

#include <cstdint>
#include <string>

#include "model/qb_activemap.h"
#include "model/qb_levsol.h"

namespace qb {

enum TGameStatus : std::uint8_t { gsNone = 0, gsReady = 1, gsPlay = 2, gsRepl = 3, gsOver = 4 };

class TGameMap : public TActiveMap {
 public:
  TGameMap() = default;

  // Ends a running replay; the replay loop stops after the step in progress.
  virtual bool Stop();
  virtual void Die();
  virtual bool SetPlayer(const std::string& name);
  virtual bool SetStatus(int s, bool force = false);
  virtual bool SetSteps(std::uint16_t n);
  virtual void SetTime(std::uint16_t t);
  virtual void Win();

  bool Go(TPos t) override;
  bool Step(int d) override;

  void Restart();
  void Walk(int d, int n);
  // Replays the given solution, or the moves recorded so far when none is given.
  void Replay(const TLevSol* s);
  void Tick() { SetTime(static_cast<std::uint16_t>(FTime + 1)); }

  const std::string& Player() const { return FPlayer; }
  TGameStatus Status() const { return FStatus; }
  const TLevSol& Sol() const { return FSol; }
  std::uint16_t Steps() const { return FSteps; }
  std::uint16_t Time() const { return FTime; }
  bool IsWon() const { return FStatus == gsOver && FN_Food == 0; }
  bool IsDead() const { return FStatus == gsOver && Get(FHeroPos) == Loser; }

 protected:
  std::string FPlayer;
  TGameStatus FStatus = gsNone;
  TLevSol FSol{MaxMoves};
  std::uint16_t FSteps = 0;
  std::uint16_t FTime = 0;
};

}  // namespace qb
