/*
 * Fills the Hall of Champions by name through an index and sorts it by RanksAbove.
 */
#include "records/qb_champdb.h"

#include <algorithm>

#include "model/qb_error.h"

namespace qb {

const TChamp& TChampDB::Champ(int i) const {
  Check(i >= 1 && i <= Count(), "Bad i in TChampDB.Champ()!", "qb_champdb");
  return FChamps[static_cast<std::size_t>(i - 1)];
}

TChamp& TChampDB::Entry(const std::string& name) {
  // The index is rebuilt whenever its size no longer matches the list, as after Sort clears it.
  if (FIndex.size() != FChamps.size()) {
    FIndex.clear();
    for (std::size_t i = 0; i < FChamps.size(); ++i) FIndex.emplace(FChamps[i].Name(), i);
  }
  const auto [it, isNew] = FIndex.try_emplace(name, FChamps.size());
  if (!isNew) return FChamps[it->second];
  return FChamps.emplace_back(name);
}

void TChampDB::Sort() {
  FIndex.clear();
  if (FChamps.size() > 1) std::sort(FChamps.begin(), FChamps.end(), RanksAbove);
}

}  // namespace qb
