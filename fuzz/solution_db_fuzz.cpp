// A whole solution file ("quimbo.sol") read by the catalogue of the shipped games. The catalogue
// saves what it took; a catalogue built again from that file holds the same solutions and saves
// the same bytes.

#include <filesystem>
#include <string>

#include "fuzz_support.h"
#include "records/qb_gamedb.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

TFolders Folders() {
  static const TFolders folders = [] {
    TFolders f = fuzz::ScratchFolders();
    f.Program = fuzz::ShippedData();
    f.Games = f.Data + "qbg/";
    std::filesystem::create_directory(f.Games);
    std::filesystem::copy(f.Program + "qbg", f.Games,
                          std::filesystem::copy_options::overwrite_existing);
    return f;
  }();
  return folders;
}

bool SameSolution(const TLevSol* a, const TLevSol* b) {
  if ((a == nullptr) != (b == nullptr)) return false;
  if (a == nullptr) return true;
  return a->Name() == b->Name() && fuzz::SameMoves(*a, *b);
}

std::string SavedFile(TGameDB& db) {
  Require(db.SaveSolutions(), "the solution file can be saved");
  return fuzz::SavedBytes(db.SolutionPath());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TFolders folders = Folders();
  fuzz::CleanScratch();
  fuzz::WriteBytes(folders.Data + kSolutionFile, fuzz::AsText(data, size));

  TGameDB first(folders);
  const std::string saved = SavedFile(first);
  TGameDB second(folders);
  Require(second.Count() == first.Count(), "the catalogue holds the same games");
  for (int g = 1; g <= first.Count(); ++g) {
    const TGamInfo& a = first.Game(g);
    const TGamInfo& b = second.Game(g);
    Require(a.GameName() == b.GameName(), "the games stay in the same order");
    for (int level = 1; level <= MaxLev; ++level) {
      Require(SameSolution(a.Sol(level), b.Sol(level)), "a saved solution reads back the same");
    }
  }
  Require(SavedFile(second) == saved, "a solution file read back is saved the same");
  return 0;
}
