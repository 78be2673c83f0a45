#include "records/qb_logdb.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "games/qb_gambase.h"
#include "games/qb_names.h"
#include "model/d_files.h"
#include "model/d_slots.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_logdb";

std::size_t LineCount(std::string_view text) {
  return CountLineFeeds(text) + 1;
}

bool IsBlankLine(std::string_view line) {
  for (const char c : line) {
    if (c != ' ' && c != '\t') return false;
  }
  return true;
}

constexpr std::size_t kMinSlots = 64;

// The key's hash folded to the 32 bits a slot keeps beside the record's position.
std::uint32_t TagOf(const TLog& r) {
  std::uint64_t h = HashName(r.GameName);
  h ^= HashName(r.Player) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(r.Level) * 0xFF51AFD7ED558CCDull;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

bool SameKey(const TLog& a, const TLog& b) {
  return a.Level == b.Level && a.GameName == b.GameName && a.Player == b.Player;
}

std::uint64_t SlotValue(std::uint32_t tag, std::size_t position) {
  return (static_cast<std::uint64_t>(tag) << 32) | static_cast<std::uint32_t>(position + 1);
}
}  // namespace

TLogDB::TLogDB(const TFolders& folders) : FFolders(folders) {}

const TLog& TLogDB::Log(int i) const {
  Check(i >= 1 && i <= Count(), "Bad i in TLogDB.Log()!", kUnit);
  return FLogs[static_cast<std::size_t>(i - 1)];
}

void TLogDB::IndexPlayers() {
  FPlayers.clear();
  FPlayerSet.clear();
  for (const TLog& r : FLogs) NotePlayer(r.Player);
}

void TLogDB::NotePlayer(const std::string& player) {
  if (FPlayerSet.insert(player).second) FPlayers.push_back(player);
}

void TLogDB::Load() {
  std::error_code ec;
  std::string text;
  if (std::filesystem::exists(Path(), ec)) {
    try {
      text = ReadWholeFile(Path(), kMaxRecordsFileBytes);
    } catch (const IoError& e) {
      throw InternalError("Error in TLogDB.Load()", kUnit, e.what());
    }
  }
  FLogs.clear();
  DropIndex();
  FPlayers.clear();
  FPlayerSet.clear();
  TTextReader whole(std::move(text));
  std::vector<std::uint32_t> tags;
  // Room for a record per line from the start: a large file is not copied as it grows.
  const std::size_t lines = LineCount(whole.Text());
  FLogs.reserve(lines);
  tags.reserve(lines);
  ReadRecords(whole, tags);
  IndexRead(tags);  // one record per key, as merging them would leave them
}

void TLogDB::ReadRecords(TTextReader& whole, std::vector<std::uint32_t>& tags) {
  std::string_view line;
  while (whole.ReadLineView(line)) {
    if (IsBlankLine(line)) continue;
    TTextReader in = TTextReader::Over(line);
    std::uint64_t level = 0, seconds = 0, steps = 0;
    // A damaged line drops only itself: every rewrite would otherwise lose the records after it.
    if (!in.ReadUnsigned(level) || !in.ReadUnsigned(seconds) || !in.ReadUnsigned(steps)) continue;
    if (level < 1 || level > MaxLev || seconds > 0xFFFF || steps > 0xFFFF) continue;
    // The line holds no line end, so the rest of it is all that was not consumed.
    std::string_view rest = line.substr(in.Position());
    // A game name written with a leading rating mark is read without it.
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '*')) rest.remove_prefix(1);
    const std::size_t bar = rest.find('|');
    if (bar == std::string_view::npos) continue;
    TLog record{std::string(rest.substr(bar + 1)), std::string(rest.substr(0, bar)),
                static_cast<std::uint16_t>(seconds), static_cast<std::uint16_t>(steps),
                static_cast<std::uint8_t>(level)};
    if (!IsCleanGameName(record.GameName)) record.GameName = CleanGameName(record.GameName);
    if (!IsCleanName(record.Player)) record.Player = CleanName(record.Player);
    // A record without a game or a player could not be told apart from the next one.
    if (record.GameName.empty() || record.Player.empty()) continue;
    tags.push_back(TagOf(record));
    // A later line of the same key has the same player, so the first lines give the order.
    NotePlayer(record.Player);
    FLogs.push_back(std::move(record));
  }
}

void TLogDB::IndexRead(const std::vector<std::uint32_t>& tags) {
  std::size_t slots = kMinSlots;
  while (slots < 2 * (FLogs.size() + 1)) slots *= 2;
  FSlots.assign(slots, 0);
  FIndexed = true;
  const std::size_t mask = slots - 1;
  constexpr std::size_t kAhead = 8;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < FLogs.size(); ++i) {
    // The slots are visited in an order no cache can guess, so each is asked for early.
    if (i + kAhead < FLogs.size()) __builtin_prefetch(&FSlots[tags[i + kAhead] & mask]);
    const std::size_t slot = SlotOf(FLogs[i], tags[i]);
    if (FSlots[slot] == 0) {
      if (kept != i) FLogs[kept] = std::move(FLogs[i]);
      FSlots[slot] = SlotValue(tags[i], kept++);
      continue;
    }
    // A later record of a key already read: merged into the first one's place.
    TLog& stored = FLogs[(FSlots[slot] & 0xFFFFFFFFu) - 1];
    if (FLogs[i].Steps < stored.Steps) stored = std::move(FLogs[i]);
  }
  FLogs.erase(FLogs.begin() + static_cast<std::ptrdiff_t>(kept), FLogs.end());
}

void TLogDB::Save() const {
  TTextWriter out;
  for (const TLog& r : FLogs) {
    out.WriteLine(std::to_string(r.Level) + ' ' + std::to_string(r.Seconds) + ' ' +
                  std::to_string(r.Steps) + ' ' + r.GameName + '|' + r.Player);
  }
  try {
    ReplaceFile(Path(), out.Text());
  } catch (const IoError& e) {
    throw InternalError("Error in TLogDB.Save()", kUnit, e.what());
  }
}

bool TLogDB::Update(const std::function<bool(TLogDB&)>& change) {
  std::string cause;
  try {
    const TFolderLock lock(FFolders.Data);
    Load();
    if (!change(*this)) return false;
    Save();
    return true;
  } catch (const IoError& e) {
    cause = e.what();
  } catch (const InternalError& e) {
    if (std::string_view(e.what()) != "Error in TLogDB.Save()") throw;
    cause = e.Cause();
  }
  // The list follows the file, which kept what it held.
  try {
    Load();
  } catch (const InternalError&) {
  }
  throw InternalError("Error in TLogDB.Save()", kUnit, cause);
}

std::size_t TLogDB::SlotOf(const TLog& record, std::uint32_t tag) const {
  const std::size_t mask = FSlots.size() - 1;
  // The tag spares a look at records of other keys, which are far apart in memory.
  for (std::size_t slot = tag & mask;; slot = (slot + 1) & mask) {
    const std::uint64_t s = FSlots[slot];
    if (s == 0) return slot;
    if ((s >> 32) == tag && SameKey(FLogs[(s & 0xFFFFFFFFu) - 1], record)) return slot;
  }
}

void TLogDB::BuildIndex() {
  if (FIndexed) return;
  std::size_t slots = kMinSlots;
  while (slots < 2 * (FLogs.size() + 1)) slots *= 2;
  FSlots.assign(slots, 0);
  for (std::size_t i = 0; i < FLogs.size(); ++i) {
    const std::uint32_t tag = TagOf(FLogs[i]);
    const std::size_t slot = SlotOf(FLogs[i], tag);
    if (FSlots[slot] == 0) FSlots[slot] = SlotValue(tag, i);  // the first wins
  }
  FIndexed = true;
}

bool TLogDB::Merge(const TLog& record) {
  return MergeOwned(record);
}

bool TLogDB::MergeOwned(TLog record) {
  // Names are stored so that they read back the same from the file.
  if (!IsCleanGameName(record.GameName)) record.GameName = CleanGameName(record.GameName);
  if (!IsCleanName(record.Player)) record.Player = CleanName(record.Player);
  return MergeClean(std::move(record));
}

bool TLogDB::MergeClean(TLog&& record) {
  BuildIndex();
  if (2 * (FLogs.size() + 1) > FSlots.size()) GrowSlots(FSlots);
  const std::uint32_t tag = TagOf(record);
  const std::size_t slot = SlotOf(record, tag);
  if (FSlots[slot] == 0) {
    FSlots[slot] = SlotValue(tag, FLogs.size());
    NotePlayer(record.Player);
    FLogs.push_back(std::move(record));
    return true;
  }
  TLog& stored = FLogs[(FSlots[slot] & 0xFFFFFFFFu) - 1];
  if (record.Steps >= stored.Steps) return false;
  stored = std::move(record);
  return true;
}

void TLogDB::Add(const TLog& record) {
  Check(!CleanName(record.Player).empty(), "No player name in TLogDB.Add()", kUnit);
  Update([&record](TLogDB& db) { return db.Merge(record); });
}

void TLogDB::Delete(int i) {
  Check(i >= 1 && i <= Count(), "Bad i in TLogDB.Delete()!", kUnit);
  FLogs.erase(FLogs.begin() + (i - 1));
  DropIndex();
  IndexPlayers();
}

std::uint16_t TLogDB::Best(const std::string& game, int level, std::string& holder) const {
  const std::string key = CleanGameName(game);
  const TLog* best = nullptr;
  for (const TLog& r : FLogs) {
    if (r.Level != level || r.GameName != key) continue;
    if (best == nullptr || r.Steps < best->Steps) best = &r;
  }
  if (best == nullptr) return 0;
  holder = best->Player;
  return best->Steps;
}

std::uint16_t TLogDB::StepsOf(const std::string& game, int level, const std::string& player) const {
  const std::string key = CleanGameName(game), who = CleanName(player);
  for (const TLog& r : FLogs) {
    if (r.Level == level && r.GameName == key && r.Player == who) return r.Steps;
  }
  return 0;
}

bool TLogDB::DeleteGame(const std::string& game, int level) {
  const std::string key = CleanGameName(game);
  return Update([&key, level](TLogDB& db) {
    return db.RemoveIf([&key, level](const TLog& r) {
      return r.GameName == key && (level == 0 || r.Level == level);
    });
  });
}

void TLogDB::DeletePlayer(const std::string& player) {
  const std::string who = CleanName(player);
  std::erase_if(FLogs, [&who](const TLog& r) { return r.Player == who; });
  DropIndex();
  IndexPlayers();
}

void TLogDB::RenameGame(const std::string& oldName, const std::string& newName) {
  const std::string from = CleanGameName(oldName), to = CleanGameName(newName);
  if (from == to) return;
  Update([&from, &to](TLogDB& db) { return db.Rename(from, to); });
}

bool TLogDB::Rename(const std::string& from, const std::string& to) {
  bool changed = false;
  for (TLog& r : FLogs) {
    if (r.GameName != from) continue;
    r.GameName = to;
    changed = true;
  }
  if (!changed) return false;
  // Records the new name already had may now share a key with the renamed ones.
  std::vector<TLog> all = std::move(FLogs);
  FLogs.clear();
  DropIndex();
  FPlayers.clear();
  FPlayerSet.clear();
  for (const TLog& r : all) Merge(r);
  return true;
}

}  // namespace qb
