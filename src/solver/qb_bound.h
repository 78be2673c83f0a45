#pragma once
// What the search knows of a board before stepping on: a lower bound on the steps still needed,
// and whether some food can never be eaten any more.

#include <array>
#include <cstdint>
#include <vector>

#include "solver/qb_statecodec.h"

namespace qb {

// A bound no solution from the board can beat; Never when the board cannot be won.
class TStepBound final {
 public:
  static constexpr int Never = 0xFFFF;

  TStepBound(const TMap& level, const TStateCodec& codec);

  // The bound for the board (hero at `hero`); see the .cpp for why it never overestimates.
  int Estimate(const TCells& cells, TPos hero);
  // The same for the boards one step on from one board: Prepare takes the board's food, and
  // EstimateAfter a step the hero's place after it and the cell he ate, -1 for none (food goes
  // only when eaten).
  void Prepare(const TCells& cells);
  int EstimateAfter(TPos hero, int eaten);
  // True when the board can never be won, whatever the hero does: some food can never be eaten,
  // or two pieces of food could each only be eaten last. The first board asked about must be
  // the search's start: later boards are measured against it.
  bool CannotBeWon(const TCells& cells, TPos hero);
  // The food left on the board (all of it where the hero can walk: the search starts only then).
  int FoodLeft(const TCells& cells) const;
  std::size_t MemoryBytes() const;

 private:
  int SpanningTree(std::uint64_t foods);
  bool Blocked(int cell, TPos hero) const;
  bool SolidAt(int cell, const TCells& cells, int hero) const;
  int FoodOnlyLast(const TCells& cells, TPos hero) const;

  const TStateCodec& FCodec;
  std::vector<std::uint16_t> FFood;                  // the food cells the hero can reach
  std::vector<std::uint16_t> FDistance;              // [food * MapCells + cell]: walking distance
  std::vector<std::uint16_t> FDistanceFrom;          // [cell * foods + food]: the same
  std::array<std::int16_t, MapCells> FFoodNumber{};  // cell -> its food's number, -1 for none
  std::vector<std::uint16_t> FPresent;               // the food on the board prepared, by number
  std::uint64_t FPresentSet = 0;
  std::vector<std::uint64_t> FTreeKeys;     // food sets whose spanning tree is known, 0 free
  std::vector<std::uint16_t> FTreeLengths;  // beside each key
  std::size_t FTrees = 0;
  std::uint64_t FLastFoods = 0;  // the food set asked about last (never empty), and its tree
  int FLastTree = 0;
  int FFirstFixedStones = -1;  // on the first board CannotBeWon was asked about
  // The walkable cells by the part of the board they are in (numbered from 1; 0 for a fixed
  // stone) when the stones given are fixed.
  struct TParts {
    std::vector<int> Stones;
    std::array<std::uint16_t, MapCells> Part{};
  };
  const TParts& Parts();
  std::vector<int> FFixedStones;
  std::array<TParts, 64> FParts;
  // Scratch of CannotBeWon.
  std::vector<std::uint8_t> FFrozen;
  std::vector<int> FCandidates;
  std::vector<int> FTodo;
};

}  // namespace qb
