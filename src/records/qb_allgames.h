#pragma once
// The one object through which the game reaches its results: the solution database with the
// player records and the Hall of Champions, kept consistent with each other.

#include <cstdint>
#include <string>
#include <vector>

#include "games/qb_folders.h"
#include "games/qb_gaminfo.h"
#include "model/qb_levsol.h"
#include "records/qb_champdb.h"
#include "records/qb_gamedb.h"
#include "records/qb_logdb.h"

namespace qb {

// The games catalogue: best solutions, player records and champion ranking.
class TAllGames final : public TGameDB {
 public:
  // Builds the catalogue and loads the solutions, loads the player records and drops those the
  // solutions no longer support, then ranks the champions; each step's status text goes to
  // `progress`. A damaged hall-of-fame file does not stop it: see StartupErrors.
  explicit TAllGames(const TFolders& folders, const TProgress& progress = {});

  // The errors met while starting ("Error in TLogDB.Load()"), for the window to show.
  const std::vector<std::string>& StartupErrors() const { return FStartupErrors; }

  // Records a won level for the player: kept when it is the player's first or fewer steps.
  // A null game is the internal error "g=NIL in TAllGames.Add_Log()!".
  void Add_Log(const TGamInfo* game, const std::string& player, int level, int seconds, int steps);
  // A solution found in play: taken only when strictly shorter than the stored one (or the
  // first); then "quimbo.sol" is rewritten and the champions ranked again. True when taken.
  // A failed save is Error "Error writing game to disk", and the solution is not kept.
  bool NewSolution(const TLevSol& sol, const std::string& game, int level);
  // Also ranks the champions again and removes the players' records of that level (0: all).
  bool DeleteSolution(const std::string& name, int level) override;
  // Also moves the players' records to the new name.
  bool RenameGame(const std::string& oldName, const std::string& newName, int stars) override;

  // The fewest steps any player made on the level, with the player; 0 when there is none.
  std::uint16_t BestLog(const std::string& game, int level, std::string& holder) const {
    return FLogs.Best(game, level, holder);
  }
  std::uint16_t StepsOf(const std::string& game, int level, const std::string& player) const {
    return FLogs.StepsOf(game, level, player);
  }
  // The highest level of the game the player has a record for, 0 when none.
  int MaxLevel(const std::string& game, const std::string& player) const;
  // Removes the records of a level of the game (0: all levels).
  void DeleteLogs(const std::string& game, int level) { FLogs.DeleteGame(game, level); }
  // Removes the player's records and saves the hall-of-fame file.
  void DeletePlayer(const std::string& player);
  // Every player with a record, each once, in record order.
  void ListPlayers(std::vector<std::string>& players) const;
  // The names of the games of that rating whose finished flag equals `done`, in catalogue order.
  void ListGames(bool done, int stars, std::vector<std::string>& games) const;
  // Marks finished exactly the games whose last level the player has a record for.
  void MarkFinished(const std::string& player);

  // Rebuilds the Hall of Champions from the stored solutions.
  void RankChampions();
  int ChampCount() const { return FChamps.Count(); }
  const TChamp& Champ(int i) const { return FChamps.Champ(i); }

  const TLogDB& Logs() const { return FLogs; }

 private:
  void CleanUpLogs();
  // Whether the solutions still support the record, correcting a claim below the best solution
  // of its own holder.
  bool SupportedLog(TLog& r) const;
  // The best solution of the record's level, or null when the catalogue has none.
  const TLevSol* BestFor(const TLog& r) const;
  // True when the clean-up would remove or correct the record.
  bool NeedsCleanUp(const TLog& r) const;

  TLogDB FLogs;
  TChampDB FChamps;
  std::vector<std::string> FStartupErrors;
};

}  // namespace qb
