#include "results/qb_fullgame.h"

#include <cstdio>
#include <exception>
#include <optional>

#include "games/qb_names.h"
#include "model/d_files.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_fullgame";
}

TFullGame::TFullGame(const TFolders& folders,
                     const std::function<void(const std::string&)>& progress)
    : TGame(folders), FCatalogue(std::make_unique<TAllGames>(folders, progress)) {}

TFullGame::~TFullGame() {
  FCatalogue.reset();
}

bool TFullGame::SetPlayer(const std::string& name) {
  // A bar would end the name field of every record it is written into.
  if (!TGame::SetPlayer(CleanName(name))) return false;
  FCatalogue->MarkFinished(FPlayer);
  Set_Max_Level(FCatalogue->MaxLevel(GameName(), FPlayer));
  return true;
}

bool TFullGame::SetStatus(int s, bool force) {
  const int before = FStatus;
  const bool result = TGame::SetStatus(s, force);
  // The first move of a fresh attempt: a solution shown before no longer taints it.
  if (before == gsReady && FStatus == gsPlay) FShown = false;
  return result;
}

void TFullGame::Win() {
  TGame::Win();
  if (FShown && !FCheat) return;
  if (FMaxLevel < FLevel) Set_Max_Level(FLevel);
  Store_Solution();
  // A record that cannot be saved must not cost the solution its chance: both are tried, and
  // the first failure is then told.
  std::exception_ptr failure;
  try {
    FCatalogue->Add_Log(&FLevels, FPlayer, FLevel, FTime, FSteps);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!FShown) FCatalogue->NewSolution(FSol, GameName(), FLevel);
  if (failure) std::rethrow_exception(failure);
}

void TFullGame::Load(const std::string& name, int level, bool verify) {
  Load_Levels(name, verify);
  Set_Max_Level(FCatalogue->MaxLevel(GameName(), FPlayer));
  Set_Level(level);
  const TGamInfo* entry = FCatalogue->Find(GameName());
  Check(entry != nullptr, "g=NIL in TFullGame.Load()!", kUnit);
  Copy_Info(*entry);
  FOldName.clear();
  FRenameTaken = false;
}

void TFullGame::New_Game(const std::string& name, int rating) {
  TGame::New_Game(name, rating);
  Set_Max_Level(0);
}

bool TFullGame::NameTaken(const std::string& name, const std::string& own) const {
  const std::string file = GameFileName(CleanGameName(name), ".qbg");
  for (int g = 1; g <= FCatalogue->Count(); ++g) {
    const std::string& other = FCatalogue->Game(g).GameName();
    if (other != own && GameFileName(other, ".qbg") == file) return true;
  }
  return false;
}

bool TFullGame::Rename(const std::string& name, int rating) {
  if (NameTaken(name, FOldName.empty() ? GameName() : FOldName)) return false;
  if (FOldName.empty()) FOldName = GameName();
  Set_Game_Name(name, rating);
  return true;
}

void TFullGame::Save() {
  const bool nameChanged = !FOldName.empty();
  bool changed = FCatalogue->SolvedSet(GameName()) != Solved();
  // The game file first: when it cannot be written, nothing else has changed.
  Write_Game();
  // The catalogue's saves below take one turn on the data folder.
  std::optional<TFolderLock> lock;
  try {
    lock.emplace(FFolders.Data);
  } catch (const IoError&) {
    throw Error(errWriteGame);
  }
  if (nameChanged) {
    const bool known = FCatalogue->Find(FOldName) != nullptr;
    try {
      if (FCatalogue->RenameGame(FOldName, GameName(), Stars())) FRenameTaken = true;
    } catch (...) {
      // The entry may have taken its new name before the records failed to be saved.
      FRenameTaken = FRenameTaken || (known && FCatalogue->Find(FOldName) == nullptr);
      throw;
    }
  }
  if (nameChanged && FRenameTaken && Solved() != 0) changed = true;
  // Saved only when the solutions changed: an unchanged game leaves every player's records.
  FCatalogue->ChangeSolutions([this, changed] {
    FCatalogue->AddGame(FLevels);
    return changed;
  });
  if (changed) FCatalogue->DeleteLogs(GameName(), 0);
  // A new name may give the same file name as the old one (letter case, blanks): then the old
  // file is the one just written and stays.
  if (nameChanged && FLevels.FilePath(FOldName) != FLevels.FilePath(GameName())) {
    // Left in place, the old file would bring the game back under its old name at the next
    // start. The old name is kept, so that the save made again removes it.
    try {
      RemoveFile(FLevels.FilePath(FOldName));
    } catch (const IoError&) {
      throw Error(errWriteGame, GameFileName(FOldName, ".qbg"));
    }
  }
  FOldName.clear();
  FRenameTaken = false;
}

int TFullGame::Play_All() {
  FPlayingAll = true;
  int count = FReplayedTotal;
  try {
    for (int g = 1; g <= FCatalogue->Count(); ++g) {
      TGamInfo& entry = FCatalogue->Game(g);
      if (entry.GetReplayed() == entry.Solved()) continue;
      Load_Levels(entry.GameName(), false);
      Copy_Info(entry);
      for (int i = 1; i <= N_Lev(); ++i) {
        if ((entry.GetReplayed() >> i) & 1 || entry.Sol(i) == nullptr) continue;
        Set_Level(i);
        Replay_Level(true);
        if (FStatus != gsOver) {
          FPlayingAll = false;
          return count;
        }
        count = ++FReplayedTotal;
        entry.Set_Replayed(i);
      }
    }
  } catch (...) {
    FPlayingAll = false;
    throw;
  }
  FPlayingAll = false;
  return count;
}

bool TFullGame::Replay_Level(bool stored) {
  FShown = stored;
  return TGame::Replay_Level(stored);
}

}  // namespace qb
