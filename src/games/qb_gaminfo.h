#pragma once
// A game's header with its table of stored solutions, one per level, and the sets of levels
// solved and re-checked. The catalogue keeps one per known game, without boards.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "games/qb_gambase.h"
#include "model/qb_levsol.h"

namespace qb {

class TTextWriter;

class TGamInfo : public TGamBase {
 public:
  void NewInfo(const std::string& name, const std::string& author, int stars);
  // Level 0 removes every solution. True when something was removed.
  bool DeleteSol(int i);
  void Assign(const TGamInfo& other);
  // Stores an exact-size copy as the solution of level i (ignored past the last level).
  void Put_Sol(const TLevSol* s, int i);
  // Takes the solution as it is.
  void Put_Sol(TLevSol&& s, int i);
  const TLevSol* Sol(int i) const {
    return i >= 1 && i <= MaxLev && FSols[i] ? &*FSols[i] : nullptr;
  }
  void Delete_Level(int i);
  void SwapLevels(int i, int j);
  void Set_Replayed(int i);
  std::uint16_t GetReplayed() const { return FReplayed; }
  bool SetDone(bool done);
  bool Done() const { return FDone; }
  std::uint16_t Solved() const { return FSolved; }
  // Writes the solution line of every solved level; returns how many.
  int WriteSols(TTextWriter& out) const;
  // The player who holds the stored solutions of all levels, or empty.
  std::string SoleSolver() const;
  // Orders games by name, ignoring letter case.
  static int CompareNames(const TGamInfo& a, const TGamInfo& b);

 protected:
  bool FDone = false;
  // Held in place, so a catalogue of many games makes no allocation per solution object.
  std::array<std::optional<TLevSol>, MaxLev + 1> FSols;  // index 0 unused
  std::uint16_t FSolved = 0;
  std::uint16_t FReplayed = 0;
};

}  // namespace qb
