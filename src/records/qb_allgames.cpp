#include "records/qb_allgames.h"

#include <algorithm>
#include <utility>

#include "games/qb_names.h"
#include "model/d_files.h"
#include "model/qb_error.h"
#include "records/d_background.h"

namespace qb {

TAllGames::TAllGames(const TFolders& folders, const TProgress& progress)
    : TGameDB(folders, progress, TBuildLater{}), FLogs(folders) {
  // Saves of programs killed while writing left their temporary files behind.
  RemoveLeftoverTemporaries(folders.Data);
  RemoveLeftoverTemporaries(folders.Games);
  // The players' records do not depend on the catalogue, so they are read while it is built.
  std::string logError;
  Build([this, &logError] {
    try {
      FLogs.Load();  // a damaged line drops only itself
    } catch (const InternalError& e) {
      logError = e.what();
    }
  });
  Progress("Populating Log DB");
  if (!logError.empty()) FStartupErrors.push_back(logError);
  Progress("Cleaning up Log DB");
  // The ranking reads only the solutions, so it is made while the records are cleaned up.
  std::future<void> ranking = InBackground([this] { RankChampions(); });
  try {
    CleanUpLogs();
  } catch (const InternalError& e) {
    FStartupErrors.emplace_back(e.what());
  }
  Progress("Populating Hall of Champions");
  ranking.get();
  Progress("Initialization done.");
}

// No record may name a level without a best solution, nor beat that solution: a record claiming
// fewer steps stands only for the solution's own holder, with the solution's steps.
void TAllGames::CleanUpLogs() {
  // The records as loaded are looked at first: the file is read again, under the lock, only
  // when something must go.
  bool dirty = false;
  for (int i = 1; i <= FLogs.Count() && !dirty; ++i) {
    dirty = NeedsCleanUp(std::as_const(FLogs).Log(i));
  }
  if (!dirty) return;
  FLogs.Update([this](TLogDB& logs) {
    bool corrected = false;
    const bool removed = logs.RemoveIf([this, &corrected](TLog& r) {
      const std::uint16_t before = r.Steps;
      if (!SupportedLog(r)) return true;
      corrected = corrected || r.Steps != before;
      return false;
    });
    return removed || corrected;
  });
}

const TLevSol* TAllGames::BestFor(const TLog& r) const {
  const TGamInfo* g = FindStored(r.GameName);  // records keep names as stored
  return g != nullptr && r.Level >= 1 && r.Level <= g->N_Lev() ? g->Sol(r.Level) : nullptr;
}

bool TAllGames::SupportedLog(TLog& r) const {
  const TLevSol* best = BestFor(r);
  if (best == nullptr || (r.Steps < best->Count() && r.Player != best->Name())) return false;
  if (r.Steps < best->Count()) r.Steps = best->Count();
  return true;
}

bool TAllGames::NeedsCleanUp(const TLog& r) const {
  // A claim below the best solution is either removed or corrected.
  const TLevSol* best = BestFor(r);
  return best == nullptr || r.Steps < best->Count();
}

void TAllGames::Add_Log(const TGamInfo* game, const std::string& player, int level, int seconds,
                        int steps) {
  Check(game != nullptr, "g=NIL in TAllGames.Add_Log()!", "qb_allgames");
  TLog record;
  record.Player = player;
  record.GameName = game->GameName();
  record.Level = static_cast<std::uint8_t>(level);
  record.Seconds = static_cast<std::uint16_t>(seconds);
  record.Steps = static_cast<std::uint16_t>(steps);
  FLogs.Add(record);
}

bool TAllGames::NewSolution(const TLevSol& sol, const std::string& game, int level) {
  // A level the catalogue does not have takes no solution: the file is not even read.
  const TGamInfo* g = Find(game);
  if (g == nullptr || level < 1 || level > g->N_Lev()) return false;
  bool taken = false;
  try {
    ChangeSolutions([&] { return taken = MergeSolution(sol, game, level, false); });
  } catch (...) {
    RankChampions();  // the solutions are those of the file again
    throw;
  }
  // The file may also have brought the solutions of another program.
  RankChampions();
  return taken;
}

bool TAllGames::DeleteSolution(const std::string& name, int level) {
  bool removed = false;
  try {
    removed = TGameDB::DeleteSolution(name, level);
  } catch (...) {
    RankChampions();
    throw;
  }
  RankChampions();
  FLogs.DeleteGame(name, level);
  return removed;
}

bool TAllGames::RenameGame(const std::string& oldName, const std::string& newName, int stars) {
  const TGamInfo* renamed = Find(oldName);
  const TGamInfo* other = Find(newName);
  // The records of a game this one replaces are not this game's.
  if (renamed != nullptr && other != nullptr && other != renamed) FLogs.DeleteGame(newName, 0);
  const bool changed = TGameDB::RenameGame(oldName, newName, stars);
  FLogs.RenameGame(oldName, newName);
  return changed;
}

int TAllGames::MaxLevel(const std::string& game, const std::string& player) const {
  const std::string key = CleanGameName(game), who = CleanName(player);
  int level = 0;
  for (int i = 1; i <= FLogs.Count(); ++i) {
    const TLog& r = FLogs.Log(i);
    if (r.GameName == key && r.Player == who) level = std::max<int>(level, r.Level);
  }
  return level;
}

void TAllGames::DeletePlayer(const std::string& player) {
  FLogs.Update([&player](TLogDB& logs) {
    logs.DeletePlayer(player);
    return true;
  });
}

void TAllGames::ListPlayers(std::vector<std::string>& players) const {
  players = FLogs.Players();
}

void TAllGames::ListGames(bool done, int stars, std::vector<std::string>& games) const {
  games.clear();
  for (int i = 1; i <= Count(); ++i) {
    const TGamInfo& g = Game(i);
    if (g.Stars() == stars && g.Done() == done) games.push_back(g.GameName());
  }
}

void TAllGames::MarkFinished(const std::string& player) {
  SetFinished(false, "", 0);
  const std::string who = CleanName(player);
  for (int i = 1; i <= FLogs.Count(); ++i) {
    const TLog& r = FLogs.Log(i);
    if (r.Player != who) continue;
    TGamInfo* g = Find(r.GameName);
    if (g != nullptr && r.Level == g->N_Lev()) g->SetDone(true);
  }
}

void TAllGames::RankChampions() {
  FChamps.Clear();
  for (int i = 1; i <= Count(); ++i) {
    const TGamInfo& g = std::as_const(*this).Game(i);  // read only: the name index stays
    for (int level = 1; level <= g.N_Lev(); ++level) {
      const TLevSol* s = g.Sol(level);
      FChamps.Entry(s != nullptr ? s->Name() : std::string()).AddLevel(g.Stars());
    }
    const std::string whole = g.SoleSolver();
    if (!whole.empty()) FChamps.Entry(whole).AddWholeGame(g.N_Lev(), g.Stars());
  }
  FChamps.Sort();
}

}  // namespace qb
