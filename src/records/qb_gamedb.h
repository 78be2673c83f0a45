#pragma once
// The catalogue of installed games with the shortest known solution of every level: built from
// the game files' headers, "quimbo.sol" and the update files "*.sox" of the data folder.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "games/qb_folders.h"
#include "games/qb_gaminfo.h"
#include "games/qb_names.h"
#include "model/qb_levsol.h"

namespace qb {

// Receives the start-up status texts ("Loading solutions...") for the splash box.
using TProgress = std::function<void(const std::string&)>;

// Names of the solution files in the data folder.
inline constexpr const char* kSolutionFile = "quimbo.sol";
inline constexpr const char* kMasterUpdateFile = "quimbo.sox";

// A step count from this value on is never stored; a line above it withdraws a solution.
constexpr std::uint32_t kRemovalSteps = 10000;

// A usable line of a solution file, read before the catalogue takes it.
struct TSolutionLine {
  std::uint32_t Steps = 0;
  int Level = 0;
  std::string Holder;
  std::string Game;
  std::optional<TLevSol> Sol;  // none for a withdrawal line
};

// The usable lines of a solution file in their order; Read is false for a missing or
// unreadable file.
struct TSolutionFile {
  bool Read = false;
  std::vector<TSolutionLine> Lines;
};

// The games catalogue and solution database; one entry (header and best solutions) per game.
class TGameDB {
 public:
  // Scans the game folder, loads "quimbo.sol" and absorbs the update files, showing each step.
  explicit TGameDB(const TFolders& folders, const TProgress& progress = {});
  TGameDB(const TGameDB&) = delete;
  TGameDB& operator=(const TGameDB&) = delete;
  virtual ~TGameDB();

  int Count() const { return static_cast<int>(FGames.size()); }
  // The entry at position i, 1..Count. It may be changed but not renamed: RenameGame does that.
  TGamInfo& Game(int i);
  const TGamInfo& Game(int i) const;
  // The entry of that game name, or null.
  TGamInfo* Find(const std::string& name);
  const TGamInfo* Find(const std::string& name) const;
  // The number of levels of all games.
  int LevelTotal() const;

  // Inserts or updates the entry of the game's name: header, finished flag and all solutions.
  void AddGame(const TGamInfo& game);
  // The stored best solution of a level, or null.
  const TLevSol* Solution(const std::string& name, int level) const;
  // The levels of the game that have a stored solution (bit n = level n); 0 for unknown games.
  std::uint16_t SolvedSet(const std::string& name) const;

  // Decides whether a solution enters the database: a strictly shorter one always does; at equal
  // length only a master one by another holder. A step count of the stored one plus 10000 by the
  // same holder withdraws the stored solution. Does not save.
  bool MergeSolution(const TLevSol& sol, const std::string& name, int level, bool master);
  // Sorts the catalogue and rewrites "quimbo.sol". False when the file could not be written; the
  // old file is then left as it was.
  bool SaveSolutions();
  // A change of the stored solutions that is saved at once. Under the data folder's lock the
  // solutions are read afresh from "quimbo.sol" (so that those other programs saved meanwhile are
  // kept), the change is made, and the file is rewritten when the change reports true. A file
  // that cannot be read is Error "Error reading game from disk", with nothing changed; one that
  // cannot be written is Error "Error writing game to disk", after the solutions were read back
  // as the file holds them. True when the file was rewritten.
  bool ChangeSolutions(const std::function<bool()>& change);
  // Removes the solution of a level (0: of every level) and saves when something was removed;
  // a failed save is Error (ChangeSolutions).
  virtual bool DeleteSolution(const std::string& name, int level);
  // Gives the entry a new name and rating; true when either changed, false for unknown games.
  // When it takes the place of a game with solutions, the solution file is saved.
  virtual bool RenameGame(const std::string& oldName, const std::string& newName, int stars);
  // Sets the finished flag of every game (empty name) or of the named game when the level is 0
  // or its last level.
  void SetFinished(bool value, const std::string& name, int level);

  // Write the best solutions of one game, or those held by one player, to a ".sol" file named
  // after it in the data folder. Return the number of lines written (0 when nothing was written).
  int ExportGameSolutions(const std::string& name);
  int ExportPlayerSolutions(const std::string& player);

  // The solution replaced by the last MergeSolution, if it replaced one.
  bool Improved() const { return FImproved; }
  std::uint16_t PrevSteps() const { return FPrevSteps; }
  const std::string& PrevHolder() const { return FPrevHolder; }

  const TFolders& Folders() const { return FFolders; }
  std::string SolutionPath() const { return FFolders.Data + kSolutionFile; }

 protected:
  // An empty catalogue that Build fills, so a derived class can start other work first.
  struct TBuildLater {};
  TGameDB(const TFolders& folders, const TProgress& progress, TBuildLater);
  // The scan, the solution file and the update files, each step shown. `alongside` is done on
  // this thread while another one scans the game folder, so it must touch nothing of this
  // catalogue.
  void Build(const std::function<void()>& alongside = {});

  // The entry of a name exactly as the catalogue stores names (cleaned), or null.
  const TGamInfo* FindStored(std::string_view name) const;

  void Progress(const std::string& text) const {
    if (FProgress) FProgress(text);
  }

 private:
  void ScanGames();
  // The renaming itself, without saving.
  void RenameEntry(const std::string& oldName, const std::string& name, int stars);
  // Every entry's solutions replaced by those of "quimbo.sol"; IoError when it cannot be read.
  void ReloadSolutions();
  // The games of one folder; only the player's own folder (`own`) has misnamed files renamed.
  void ScanFolder(const std::string& folder, bool own);
  // Merges lines of a solution or update file in their order; returns how many were taken.
  int MergeSolutionLines(std::vector<TSolutionLine>& lines, bool master);
  void UpdateSolutions();
  bool Merge(const TLevSol* sol, std::uint32_t steps, const std::string& holder,
             const std::string& name, int level, bool master, TLevSol* owned);
  void Sort();
  bool Export(const std::string& fileName, const std::string& text);
  void RemoveEntry(const TGamInfo* entry);

  TFolders FFolders;
  TProgress FProgress;
  std::vector<std::unique_ptr<TGamInfo>> FGames;
  // The entry of each name, kept as entries come, go and are renamed.
  boost::unordered_flat_map<std::string, TGamInfo*, TNameHash, std::equal_to<>> FByName;
  TGamInfo* Lookup(std::string_view cleanName) const;
  bool FImproved = false;
  std::uint16_t FPrevSteps = 0;
  std::string FPrevHolder;
};

}  // namespace qb
