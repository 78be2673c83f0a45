#pragma once
// The rules board a search steps with. Each step is tried on the board being expanded and taken
// back at once: Put notes every write, so the step's changes can be checked against the codes
// each cell can hold, undone, and later played again for the bound.

#include <vector>

#include "model/qb_activemap.h"
#include "solver/qb_statecodec.h"

namespace qb {

class TSearchBoard final : public TActiveMap {
 public:
  struct TChange {
    std::uint16_t Cell;
    std::uint8_t Old, New;
  };

  void Put(TPos p, TCell c) override {
    if (OnBoard(p)) {
      const int i = CellIndex(p);
      FChanges.push_back({static_cast<std::uint16_t>(i), FCells[i], static_cast<std::uint8_t>(c)});
    }
    TActiveMap::Put(p, c);
  }

  // The hero's step, as Step takes it. Most steps are the plainest kind, into an empty, grass
  // or food cell with no object over the cell he leaves: then the rules only move him (nothing
  // hangs over him, nothing loses its support), and that is done here without their machinery.
  bool TryStep(int d) {
    const int from = CellIndex(FHeroPos);
    const int to = NextIndex(from, d);
    const int above = NextIndex(from, Up);
    const int target = to < 0 ? int{Outside} : FCells[to];
    if ((target != Empty && target != Grass && target != Food) ||
        (above >= 0 && Falls(FCells[above]))) {
      return Step(d);
    }
    FChanges.push_back({static_cast<std::uint16_t>(from), FCells[from], std::uint8_t{Empty}});
    FChanges.push_back({static_cast<std::uint16_t>(to), FCells[to], std::uint8_t{Hero}});
    FCells[from] = Empty;
    FCells[to] = Hero;
    FHeroPos = PosOfIndex(to);
    if (target == Food) --FN_Food;
    return true;
  }

  // A step tried from here on is taken back by Undo.
  void Begin() {
    FChanges.clear();
    FSavedHero = FHeroPos;
    FSavedFood = FN_Food;
  }
  void Undo() {
    Revert(FChanges);
    FHeroPos = FSavedHero;
    FN_Food = FSavedFood;
  }
  // The cells of a step tried before, played again and taken back (hero and food count stay).
  void Apply(const std::vector<TChange>& changes) {
    for (const TChange& c : changes) FCells[c.Cell] = c.New;
  }
  void Revert(const std::vector<TChange>& changes) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) FCells[it->Cell] = it->Old;
  }
  const std::vector<TChange>& Changes() const { return FChanges; }
  TCells& EditCells() { return FCells; }
  void SetCounters(TPos hero, std::uint16_t food) {
    FHeroPos = hero;
    FN_Food = food;
  }

 private:
  std::vector<TChange> FChanges;
  TPos FSavedHero = 0;
  std::uint16_t FSavedFood = 0;
};

}  // namespace qb
