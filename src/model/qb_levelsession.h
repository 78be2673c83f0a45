#pragma once
// A play session on one stored board, on its own: entering gsReady restores the board, as the
// game does with its current level. Used where a level is played outside a game (the level
// designer's tool, the tests, the benchmarks).

#include "model/qb_gamemap.h"

namespace qb {

class TLevelSession : public TGameMap {
 public:
  TLevelSession() = default;
  explicit TLevelSession(const TMap& start) { FStart.Assign(start); }

  bool SetStatus(int s, bool force = false) override {
    if (s == gsReady) Assign(FStart);
    return TGameMap::SetStatus(s, force);
  }
  TMap& Start() { return FStart; }

 private:
  TMap FStart;
};

}  // namespace qb
