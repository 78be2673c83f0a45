#pragma once
// The Hall of Champions: the players ranked by the best solutions they hold. Rebuilt from the
// solution database, never stored.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/qb_champ.h"

namespace qb {

// The ranked list of champions, numbered from 1; at most one entry per name.
class TChampDB final {
 public:
  int Count() const { return static_cast<int>(FChamps.size()); }
  // The entry at position i, 1..Count.
  const TChamp& Champ(int i) const;
  // The entry of that name, appended with nothing counted when there is none yet.
  TChamp& Entry(const std::string& name);
  void Clear() {
    FChamps.clear();
    FIndex.clear();
  }
  // Orders the list by the ranking rule; entries equal by it keep no particular order.
  void Sort();

 private:
  std::vector<TChamp> FChamps;
  // Position of each name while the list is being filled; sorting drops it.
  std::unordered_map<std::string, std::size_t> FIndex;
};

}  // namespace qb
