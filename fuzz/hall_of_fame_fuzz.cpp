// The hall-of-fame file ("quimbo.hof"): the records read are saved, and read back they are the
// same records in the same order, saved as the same bytes.

#include <string>

#include "fuzz_support.h"
#include "records/qb_logdb.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

// Two records count as the same when these five fields agree.
bool SameRecord(const TLog& a, const TLog& b) {
  return a.Player == b.Player && a.GameName == b.GameName && a.Seconds == b.Seconds &&
         a.Steps == b.Steps && a.Level == b.Level;
}

// Saves to the database's own path, then reads that file back. SavedBytes requires the file to
// exist after the save.
std::string Saved(const TLogDB& db) {
  db.Save();
  return fuzz::SavedBytes(db.Path());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const TFolders folders = fuzz::ScratchFolders();
  // Cleared so that no file left by an earlier input reaches this run.
  fuzz::CleanScratch();
  TLogDB first(folders);
  // The input is written where the database reads from, so Load parses the fuzz bytes as the
  // hall-of-fame file.
  fuzz::WriteBytes(first.Path(), fuzz::AsText(data, size));
  first.Load();
  for (int i = 1; i <= first.Count(); ++i) {
    const TLog& r = first.Log(i);
    Require(!r.Player.empty() && !r.GameName.empty(), "a record has a player and a game");
    Require(r.Level >= 1 && r.Level <= 9, "a record's level is 1 to 9");
  }
  const std::string saved = Saved(first);
  // Built on the same folders, so second reads the file that first just saved.
  TLogDB second(folders);
  second.Load();
  Require(second.Count() == first.Count(), "the saved records read back, none lost or added");
  for (int i = 1; i <= first.Count(); ++i) {
    Require(SameRecord(first.Log(i), second.Log(i)), "a saved record reads back the same");
  }
  Require(second.Players() == first.Players(), "the players read back in the same order");
  // Saving a second time must give the same bytes, so the saved form reads back to itself.
  Require(Saved(second) == saved, "a hall of fame read back is saved the same");
  return 0;
}
