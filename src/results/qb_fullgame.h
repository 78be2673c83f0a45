#pragma once
// The game bound to the results on disk: it owns the catalogue of games, loads games through it,
// reports each won level to it, keeps the highest level the player has solved, saves edited
// games back into it and replays stored best solutions.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "games/qb_game.h"
#include "records/qb_allgames.h"

namespace qb {

class TFullGame : public TGame {
 public:
  // Builds the catalogue first; `progress` receives its start-up status texts.
  explicit TFullGame(const TFolders& folders,
                     const std::function<void(const std::string&)>& progress = {});
  ~TFullGame() override;

  virtual void Set_Max_Level(int n) { FMaxLevel = static_cast<std::uint8_t>(n); }

  bool SetPlayer(const std::string& name) override;
  bool SetStatus(int s, bool force = false) override;
  void Win() override;

  void Load(const std::string& name, int level, bool verify);
  void New_Game(const std::string& name, int rating);
  // False, with nothing changed, when the name's file would be another game's file.
  bool Rename(const std::string& name, int rating);
  // True when a catalogue game other than `own` already has the file this name would get.
  bool NameTaken(const std::string& name, const std::string& own) const;
  void Save();
  int Play_All();
  bool Replay_Level(bool stored);
  int Max_Level() const { return FMaxLevel; }

  TAllGames& Catalogue() { return *FCatalogue; }
  const TAllGames& Catalogue() const { return *FCatalogue; }
  bool Cheat() const { return FCheat; }
  void SetCheat(bool on) { FCheat = on; }
  bool Shown() const { return FShown; }
  bool Playing_All() const { return FPlayingAll; }

 protected:
  // Created before the game part and destroyed after it.
  std::unique_ptr<TAllGames> FCatalogue;
  std::uint8_t FMaxLevel = 0;
  bool FPlayingAll = false;
  bool FCheat = false;
  bool FShown = false;
  std::string FOldName;
  // The catalogue took the new name in a save that failed later on: the save made again still
  // moves the solutions and drops the records, though the catalogue has nothing left to rename.
  bool FRenameTaken = false;
  int FReplayedTotal = 0;  // levels replayed by Play_All in this run
};

}  // namespace qb
