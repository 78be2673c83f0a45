#pragma once
// The players' results, one record per player, game and level, kept in the hall-of-fame file
// "quimbo.hof" of the data folder.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <boost/unordered/unordered_flat_set.hpp>

#include "games/qb_folders.h"
#include "games/qb_names.h"

namespace qb {

class TTextReader;

inline constexpr const char* kHallOfFameFile = "quimbo.hof";

// One player's result on one level: the fewest steps, with the seconds of that attempt.
struct TLog {
  std::string Player;
  std::string GameName;
  std::uint16_t Seconds = 0;
  std::uint16_t Steps = 0;
  std::uint8_t Level = 0;
};

// The list of player records in file order; at most one record per game, level and player.
class TLogDB final {
 public:
  // An empty list; Load reads the file.
  explicit TLogDB(const TFolders& folders);

  // Reads "quimbo.hof"; a missing file gives an empty list. A line that cannot be read (numbers
  // that are none or out of range, no bar, no game or player) is skipped alone, so the records
  // after it stay. A file that cannot be read is InternalError "Error in TLogDB.Load()", and
  // then the list is left as it was.
  void Load();
  // Rewrites the file; InternalError "Error in TLogDB.Save()" when it cannot be written, and
  // then the old file is left as it was.
  void Save() const;
  // A change of the records that is saved at once: under the data folder's lock the file is read
  // afresh, the change is made and the file written when the change reports true, so records
  // that other programs saved meanwhile are kept. When the file cannot be written the list is
  // read back as the file holds it, and InternalError "Error in TLogDB.Save()" follows.
  bool Update(const std::function<bool(TLogDB&)>& change);

  int Count() const { return static_cast<int>(FLogs.size()); }
  // The record at position i, 1..Count.
  const TLog& Log(int i) const;
  // Every player with a record, each once, in the order of their first records.
  const std::vector<std::string>& Players() const { return FPlayers; }

  // Takes the record when its key is new or it has fewer steps than the stored one (replacing
  // all its fields); true when taken. Does not save.
  bool Merge(const TLog& record);
  // Merges a player's new result and saves when it was taken.
  void Add(const TLog& record);
  // Removes record i. Does not save.
  void Delete(int i);
  // Shows every record to `drop`, which may change its steps, and removes those it returns true
  // for, in one pass however many go; true when any went. Does not save.
  template <typename Drop>
  bool RemoveIf(Drop drop) {
    const std::size_t before = FLogs.size();
    std::erase_if(FLogs, drop);
    if (FLogs.size() == before) return false;
    DropIndex();
    IndexPlayers();
    return true;
  }

  // The fewest steps on a level with the player who made them (the earlier record on a tie);
  // 0, with the holder left as it was, when nobody has a record.
  std::uint16_t Best(const std::string& game, int level, std::string& holder) const;
  // The player's steps on a level, 0 when there is no record.
  std::uint16_t StepsOf(const std::string& game, int level, const std::string& player) const;
  // Removes the records of a level of the game (0: of all levels) and saves when something went;
  // true when something was removed.
  bool DeleteGame(const std::string& game, int level);
  // Removes the player's records. Does not save.
  void DeletePlayer(const std::string& player);
  // The game's records take the new name (the shorter of two records of one key stays); saves
  // when something changed.
  void RenameGame(const std::string& oldName, const std::string& newName);

  std::string Path() const { return FFolders.Data + kHallOfFameFile; }

 private:
  // The game's records take the new (clean) name; true when any did. Does not save.
  bool Rename(const std::string& from, const std::string& to);
  // Merge of a record this list may take apart.
  bool MergeOwned(TLog record);
  // Merge of a record whose names are already as stored.
  bool MergeClean(TLog&& record);
  // Appends the records of the hall-of-fame text with the hash tags of their keys, skipping the
  // lines that cannot be read.
  void ReadRecords(TTextReader& whole, std::vector<std::uint32_t>& tags);
  // Indexes the records just read, merging the later records of a key into the first.
  void IndexRead(const std::vector<std::uint32_t>& tags);
  // Indexes the records as they stand (the first record of a key wins).
  void BuildIndex();
  // The slot of the record's game, level and player (whose hash tag is given): where it is, or
  // the empty slot where it would go.
  std::size_t SlotOf(const TLog& record, std::uint32_t tag) const;
  // The players of the records as they stand, afresh.
  void IndexPlayers();
  // Notes the player of a record just added.
  void NotePlayer(const std::string& player);
  // Any change that may move records or their keys drops the index; it is rebuilt when needed.
  void DropIndex() {
    FSlots.clear();
    FIndexed = false;
  }

  TFolders FFolders;
  std::vector<TLog> FLogs;
  // The first record of each game, level and player, so loading a large file stays linear: an
  // open table, never more than half full, whose slots hold a record's position plus one in
  // their low half (0: empty) and its key's hash tag in their high half. Kept by hand: with the
  // tag beside the position it indexes a file a third to a half faster than Boost's flat set of
  // positions (bench/hash_bench.cpp, BM_Records), which must reach into the records to hash.
  std::vector<std::uint64_t> FSlots;
  bool FIndexed = false;
  // The players in the order of their first records, and the same names to look up: kept as
  // records are read and added, so listing the players never scans every record.
  std::vector<std::string> FPlayers;
  boost::unordered_flat_set<std::string, TNameHash, std::equal_to<>> FPlayerSet;
};

}  // namespace qb
