#pragma once
// A play session on one stored board: entering gsReady restores it, as the game does.

#include "model/qb_gamemap.h"

namespace qb::test {

class Session : public TGameMap {
 public:
  explicit Session(const TMap& start) { FStart.Assign(start); }
  bool SetStatus(int s, bool force = false) override {
    if (s == gsReady) Assign(FStart);
    return TGameMap::SetStatus(s, force);
  }

 private:
  TMap FStart;
};

}  // namespace qb::test
