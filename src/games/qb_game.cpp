#include "games/qb_game.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "games/qb_names.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_game";
}

TGame::TGame(const TFolders& folders) : FFolders(folders) {
  FLevels.SetFolder(folders.Games);
  FLevels.SetShippedFolder(folders.Shipped);
}

std::string TGame::LevelName(int n) const {
  const TMap* map = FLevels.Map(n == 0 ? FLevel : n);
  return map != nullptr ? map->Name() : std::string();
}

bool TGame::SetStatus(int s, bool force) {
  // The editor owns the board: no attempt starts or ends there.
  if (FEditing) return false;
  if (!TGameMap::SetStatus(s, force)) return false;
  if (s == gsReady) {
    const TMap* map = FLevels.Map(FLevel);
    if (map != nullptr) {
      Assign(*map);
    } else {
      Clear();
    }
    Set_Can_Step_Back(false);
    Set_Has_Snapshot(false);
    Set_Busy(false);
  } else if (s == gsOver) {
    Set_Busy(false);
  }
  return true;
}

bool TGame::Set_Level(int n) {
  Check(n <= FLevels.N_Lev(), "n > N_Lev in TGame.Set_Level()!", kUnit);
  const bool changed = n != FLevel;
  FLevel = static_cast<std::uint8_t>(n);
  if (FEditing) {
    if (n != 0) Assign(*FLevels.Map(n));
  } else if (n == 0) {
    // A game without levels has nothing to start.
    Restart();
  } else {
    SetStatus(gsReady, true);
  }
  return changed;
}

void TGame::Go_Level(int n) {
  if (FEditing) Commit_Edits();
  Set_Level(n);
}

bool TGame::Set_Modified(bool flag) {
  if (flag == FModified) return false;
  FModified = flag;
  return true;
}

bool TGame::Set_Can_Step_Back(bool flag) {
  if (!flag) FStepBackMap.Create();
  if (flag == FCanStepBack) return false;
  FCanStepBack = flag;
  return true;
}

bool TGame::Set_Busy(bool flag) {
  if (flag == FBusy) return false;
  FBusy = flag;
  return true;
}

bool TGame::Set_Has_Snapshot(bool flag) {
  if (!flag) {
    FSnapshotMap.Create();
    FSnapshotSteps = 0;
  }
  if (flag == FHasSnapshot) return false;
  FHasSnapshot = flag;
  return true;
}

void TGame::Save_Step_Back() {
  FStepBackMap.Assign(*this);
  FStepBackSteps = FSteps;
  Set_Can_Step_Back(true);
}

void TGame::Step_Back() {
  Assign(FStepBackMap);
  SetSteps(FStepBackSteps);
  SetStatus(gsPlay);
  Set_Can_Step_Back(false);
}

void TGame::Take_Snapshot() {
  FSnapshotMap.Assign(*this);
  FSnapshotSteps = FSteps;
  Set_Has_Snapshot(true);
}

void TGame::Restore_Snapshot() {
  Assign(FSnapshotMap);
  SetSteps(FSnapshotSteps);
  SetStatus(gsPlay);
}

void TGame::Load_Levels(const std::string& name, bool verify) {
  FLevels.LoadGame(name, verify, false);
  Levels_Changed();
}

void TGame::Write_Game() {
  FLevels.SaveGame();
  Set_Modified(false);
}

void TGame::New_Game(const std::string& name, int rating) {
  FLevels.NewGame(CleanGameName(name), FPlayer, rating);
  FLevels.SetFlag(flR, false);
  FStepBackMap.Create();
  FStepBackSteps = 0;
  FSnapshotMap.Create();
  FSnapshotSteps = 0;
  FLevel = 0;
  Restart();
  FEditing = true;
  Set_Modified(true);
}

void TGame::Merge(const std::string& name, bool replace) {
  int first = 0;
  if (replace) {
    FLevels.Delete(0);
  } else {
    Commit_Edits();
    first = FLevel;
  }
  Set_Modified(true);
  FLevels.LoadGame(name, false, true);
  Set_Level(std::min(first + 1, FLevels.N_Lev()));
}

void TGame::Copy_Info(const TGamInfo& entry) {
  // The loaded levels decide how many there are; only their solutions are taken.
  FLevels.SetGameName(entry.GameName());
  FLevels.SetStars(entry.Stars());
  for (int bit = 0; bit < 8; ++bit) FLevels.SetFlag(bit, entry.TestFlag(bit));
  FLevels.SetDone(entry.Done());
  FLevels.DeleteSol(0);
  for (int i = 1; i <= FLevels.N_Lev(); ++i) {
    if (entry.Sol(i) != nullptr) FLevels.Put_Sol(entry.Sol(i), i);
  }
}

void TGame::Set_Game_Name(const std::string& name, int rating) {
  FLevels.SetGameName(CleanGameName(name));
  FLevels.SetStars(rating);
  Set_Modified(true);
}

void TGame::Set_Flag(int bit, bool value) {
  FLevels.SetFlag(bit, value);
  Set_Modified(true);
}

void TGame::Save_Progress() {
  TTextWriter out;
  TLevSol record(MaxMoves);
  record.Assign(FSol, true);
  record.SetName(FPlayer);
  record.WriteSol(out, FLevels.GameName(), FLevel, FLevels.Stars());
  const std::string path = SavedProgressPath();
  // Another program on the data folder may be saving or taking its own progress meanwhile.
  const TFolderLock lock(FFolders.Data);
  std::string text;
  if (std::filesystem::exists(path)) text = ReadWholeFile(path, kMaxProgressFileBytes);
  // A last line cut short (by an older version on a full disk) gets its line end, so that the
  // new record is not glued onto it; the damaged line alone is then skipped by Find_Saved.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += "\r\n";
  ReplaceFile(path, text + out.Text());
}

int TGame::Find_Saved(TLevSol& moves, int limit) {
  const std::string path = SavedProgressPath();
  // Nothing saved, nothing to lock: a look-up never needs to write into the data folder then.
  if (!std::filesystem::exists(path)) return 0;
  const TFolderLock lock(FFolders.Data);
  if (!std::filesystem::exists(path)) return 0;  // another program took the last record
  TTextReader in = TTextReader::FromFile(path, kMaxProgressFileBytes);
  TTextWriter kept;
  int result = 0;
  int written = 0;
  std::string line;
  while (in.ReadLine(line)) {
    TLevSol record(MaxMoves);
    std::string game;
    int level = 0, stars = 0;
    // A damaged record cannot be written back as it was; nor can a level digit that is none.
    if (!record.ReadSolLine(line, false, game, level, stars) || level < 1 || level > MaxLev) {
      continue;
    }
    if (record.Name() == FPlayer && game == FLevels.GameName()) {
      if (level <= limit) {
        result = level;
        moves.Assign(record, true);
      }
      continue;
    }
    record.WriteSol(kept, game, level, stars);
    ++written;
  }
  if (written > 0) {
    ReplaceFile(path, kept.Text());
  } else {
    RemoveFile(path);
  }
  return result;
}

void TGame::Commit_Edits() {
  TMap* stored = FLevels.Map(FLevel);
  if (FLevel == 0 || stored == nullptr || SameCells(*stored)) return;
  Set_Modified(true);
  stored->Assign(*this);
  // The stored solution no longer fits the map.
  FLevels.DeleteSol(FLevel);
}

void TGame::Enter_Editor() {
  SetStatus(gsNone);
  FEditing = true;
  Set_Modified(false);
  Set_Level(FLevel);
}

void TGame::Leave_Editor() {
  FEditing = false;
  SetStatus(gsReady);
}

void TGame::Append_Level(const std::string& name) {
  Commit_Edits();
  FLevels.NewMap(CleanLevelName(name).value_or(""));
  FEditing = true;
  Set_Modified(true);
}

void TGame::Delete_Level() {
  Check(FLevels.N_Lev() != 0, "N_Lev=0 in TGame.Delete_Level()!", kUnit);
  Check(FLevel != 0, "_levl=0 in TGame.Delete_Level()!", kUnit);
  FLevels.Delete(FLevel);
  Set_Level(std::min<int>(FLevel, FLevels.N_Lev()));
  Set_Modified(true);
}

void TGame::Copy_Last_Level() {
  Check(FLevel >= 2, "Level<2 in TGame.Copy_Last_Level()!", kUnit);
  Assign(*FLevels.Map(FLevel - 1));
  Set_Modified(true);
}

void TGame::Swap(int n) {
  Check(n != FLevel, "n=Level in TGame.Swap()!", kUnit);
  FLevels.SwapLevels(FLevel, n);
  Set_Level(n);
  Set_Modified(true);
}

bool TGame::Set_Level_Name(const std::string& name) {
  const std::optional<std::string> clean = CleanLevelName(name);
  if (!clean) return false;
  if (SetName(*clean)) {
    if (TMap* stored = FLevels.Map(FLevel)) stored->SetName(*clean);
    Set_Modified(true);
  }
  return true;
}

void TGame::Move_Hero(int d, int count) {
  if (FBusy) return;
  Set_Busy(true);
  try {
    Save_Step_Back();
    Walk(d, count);
  } catch (...) {
    Set_Busy(false);
    throw;
  }
  Set_Busy(false);
}

bool TGame::Replay_Level(bool stored) {
  const TLevSol* solution = nullptr;
  if (stored) {
    solution = FLevels.Sol(FLevel);
    if (solution == nullptr) return false;
  }
  // The stored solution may be replaced while it replays (a win stores one): replay a copy.
  TLevSol copy(1);
  if (solution != nullptr) copy.Assign(*solution, false);
  Replay(solution != nullptr ? &copy : nullptr);
  if (FStatus == gsPlay) Take_Snapshot();
  return true;
}

void TGame::Store_Solution() {
  FLevels.Put_Sol(&FSol, FLevel);
}

}  // namespace qb
