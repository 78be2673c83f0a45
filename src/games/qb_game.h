#pragma once
// A game being played or edited: the level set of one game file, the current level, one
// step-back position, one snapshot, the editor's level operations and the saved progress.

#include <cstdint>
#include <string>

#include "games/qb_folders.h"
#include "games/qb_mapset.h"
#include "model/qb_gamemap.h"

namespace qb {

class TGame : public TGameMap {
 public:
  explicit TGame(const TFolders& folders);

  virtual void Go_Level(int n);
  // Called after a game file was read into the level set.
  virtual void Levels_Changed() {}
  virtual bool Set_Modified(bool flag);
  // Only while Can_Step_Back: the board goes back to before the last move command.
  virtual void Step_Back();
  // Only while Has_Snapshot: the board goes back to the snapshot, which stays.
  virtual void Restore_Snapshot();
  virtual bool Set_Can_Step_Back(bool flag);
  virtual bool Set_Level(int n);
  virtual bool Set_Busy(bool flag);
  virtual bool Set_Has_Snapshot(bool flag);
  virtual void Save_Step_Back();
  virtual void Take_Snapshot();

  bool SetStatus(int s, bool force = false) override;

  // Queries.
  const std::string& GameName() const { return FLevels.GameName(); }
  const std::string& Author() const { return FLevels.Author(); }
  int Stars() const { return FLevels.Stars(); }
  int N_Lev() const { return FLevels.N_Lev(); }
  int Level() const { return FLevel; }
  // The name of level n; 0 is the current level.
  std::string LevelName(int n) const;
  bool TestFlag(int bit) const { return FLevels.TestFlag(bit); }
  const TMapSet& Levels() const { return FLevels; }
  int Error_Count() const { return FLevels.CountUnplayable(); }
  std::uint16_t Solved() const { return FLevels.Solved(); }
  bool Busy() const { return FBusy; }
  bool Editing() const { return FEditing; }
  bool Modified() const { return FModified; }
  bool Can_Step_Back() const { return FCanStepBack; }
  bool Has_Snapshot() const { return FHasSnapshot; }
  const TFolders& Folders() const { return FFolders; }

  // Game-wide operations.
  void Load_Levels(const std::string& name, bool verify);
  void Write_Game();
  void New_Game(const std::string& name, int rating);
  void Merge(const std::string& name, bool replace);
  // Takes the header and the solutions of a catalogue entry; the loaded levels stay.
  void Copy_Info(const TGamInfo& entry);
  void Set_Game_Name(const std::string& name, int rating);
  void Set_Flag(int bit, bool value);
  void Save_Progress();
  // Takes this player's saved progress of this game out of the saved-progress file; returns its
  // level (0: none at or below limit) and puts its moves into `moves`.
  int Find_Saved(TLevSol& moves, int limit);

  // Level operations.
  void Commit_Edits();
  void Enter_Editor();
  void Leave_Editor();
  void Append_Level(const std::string& name);
  void Delete_Level();
  void Copy_Last_Level();
  void Swap(int n);
  // False when the name is refused (it would read back as the end of the level list).
  bool Set_Level_Name(const std::string& name);

  // Play operations.
  void Move_Hero(int d, int count);
  bool Replay_Level(bool stored);
  void Store_Solution();

  std::string SavedProgressPath() const { return FFolders.Data + "quimbo.sav"; }

 protected:
  TFolders FFolders;
  TMapSet FLevels;
  std::uint8_t FLevel = 0;
  TMap FStepBackMap;
  std::uint16_t FStepBackSteps = 0;
  bool FCanStepBack = true;
  TMap FSnapshotMap;
  std::uint16_t FSnapshotSteps = 0;
  bool FHasSnapshot = true;
  bool FBusy = true;
  bool FEditing = false;
  bool FModified = true;
};

}  // namespace qb
