#include "records/qb_logdb.h"

#include <filesystem>
#include <system_error>

#include "games/qb_names.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_logdb";

bool IsBlankLine(const std::string& line) {
  return line.find_first_not_of(" \t") == std::string::npos;
}
}  // namespace

TLogDB::TLogDB(const TFolders& folders) : FFolders(folders) {}

const TLog& TLogDB::Log(int i) const {
  Check(i >= 1 && i <= Count(), "Bad i in TLogDB.Log()!", kUnit);
  return FLogs[static_cast<std::size_t>(i - 1)];
}

TLog& TLogDB::Log(int i) {
  Check(i >= 1 && i <= Count(), "Bad i in TLogDB.Log()!", kUnit);
  DropIndex();
  return FLogs[static_cast<std::size_t>(i - 1)];
}

void TLogDB::Load() {
  FLogs.clear();
  DropIndex();
  std::error_code ec;
  if (!std::filesystem::exists(Path(), ec)) return;
  try {
    TTextReader whole = TTextReader::FromFile(Path());
    std::string line;
    while (whole.ReadLine(line)) {
      if (IsBlankLine(line)) continue;
      TTextReader in(line);
      std::int64_t level = 0, seconds = 0, steps = 0;
      if (!in.ReadNumber(level) || !in.ReadNumber(seconds) || !in.ReadNumber(steps)) {
        throw InternalError("Error in TLogDB.Load()", kUnit);
      }
      std::string rest = in.ReadLine();
      // A game name written with a leading rating mark is read without it.
      rest.erase(0, rest.find_first_not_of(" *"));
      const std::size_t bar = rest.find('|');
      if (bar == std::string::npos) return;  // the rest of the file is not read
      TLog record;
      record.Level = static_cast<std::uint8_t>(level);
      record.Seconds = static_cast<std::uint16_t>(seconds);
      record.Steps = static_cast<std::uint16_t>(steps);
      record.GameName.assign(rest, 0, bar);
      record.Player.assign(rest, bar + 1);
      if (!IsCleanGameName(record.GameName)) record.GameName = CleanGameName(record.GameName);
      if (!IsCleanName(record.Player)) record.Player = CleanName(record.Player);
      // A record without a game or a player could not be told apart from the next one.
      if (record.GameName.empty() || record.Player.empty()) continue;
      MergeOwned(std::move(record));
    }
  } catch (const IoError&) {
    throw InternalError("Error in TLogDB.Load()", kUnit);
  }
}

void TLogDB::Save() const {
  TTextWriter out;
  for (const TLog& r : FLogs) {
    out.WriteLine(std::to_string(r.Level) + ' ' + std::to_string(r.Seconds) + ' ' +
                  std::to_string(r.Steps) + ' ' + r.GameName + '|' + r.Player);
  }
  try {
    ReplaceFile(Path(), out.Text());
  } catch (const IoError&) {
    throw InternalError("Error in TLogDB.Save()", kUnit);
  }
}

std::string TLogDB::Key(const std::string& game, int level, const std::string& player) {
  // Stored names hold no control characters, so these separators cannot occur in them.
  // The level is one byte after the first separator, so keys stay apart whatever it is.
  std::string key;
  key.reserve(game.size() + player.size() + 3);
  key += game;
  key += '\x01';
  key += static_cast<char>(level);
  key += '\x01';
  key += player;
  return key;
}

void TLogDB::BuildIndex() {
  if (FIndexed) return;
  for (std::size_t i = 0; i < FLogs.size(); ++i) {
    FIndex.emplace(Key(FLogs[i].GameName, FLogs[i].Level, FLogs[i].Player), i);  // first wins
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
  BuildIndex();
  const auto [it, isNew] =
      FIndex.try_emplace(Key(record.GameName, record.Level, record.Player), FLogs.size());
  if (isNew) {
    FLogs.push_back(std::move(record));
    return true;
  }
  TLog& stored = FLogs[it->second];
  if (record.Steps >= stored.Steps) return false;
  stored = std::move(record);
  return true;
}

void TLogDB::Add(const TLog& record) {
  Check(!CleanName(record.Player).empty(), "No player name in TLogDB.Add()", kUnit);
  if (Merge(record)) Save();
}

void TLogDB::Delete(int i) {
  Check(i >= 1 && i <= Count(), "Bad i in TLogDB.Delete()!", kUnit);
  FLogs.erase(FLogs.begin() + (i - 1));
  DropIndex();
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
  bool removed = false;
  for (int i = Count(); i >= 1; --i) {
    const TLog& r = FLogs[static_cast<std::size_t>(i - 1)];
    if (r.GameName != key || (level != 0 && r.Level != level)) continue;
    Delete(i);
    removed = true;
  }
  if (removed) Save();
  return removed;
}

void TLogDB::DeletePlayer(const std::string& player) {
  const std::string who = CleanName(player);
  std::erase_if(FLogs, [&who](const TLog& r) { return r.Player == who; });
  DropIndex();
}

void TLogDB::RenameGame(const std::string& oldName, const std::string& newName) {
  const std::string from = CleanGameName(oldName), to = CleanGameName(newName);
  if (from == to) return;
  bool changed = false;
  for (TLog& r : FLogs) {
    if (r.GameName != from) continue;
    r.GameName = to;
    changed = true;
  }
  if (!changed) return;
  // Records the new name already had may now share a key with the renamed ones.
  std::vector<TLog> all = std::move(FLogs);
  FLogs.clear();
  DropIndex();
  for (const TLog& r : all) Merge(r);
  Save();
}

}  // namespace qb
