#include "records/qb_gamedb.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "games/qb_mapset.h"
#include "games/qb_names.h"
#include "model/d_files.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "records/d_background.h"

namespace qb {

namespace {
// Pieces the solution file is cut into for the two threads that parse it.
constexpr std::size_t kSolutionPieces = 16;
constexpr const char* kUnit = "qb_gamedb";

// Checksums of solution lines are trusted from this file version on (2.53).
constexpr int kChecksumVersion = 253;

namespace fs = std::filesystem;

// The names of the regular files in the folder that end with the extension, in name order so
// that start-up does the same on every machine. Empty when the folder cannot be listed.
std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& ext) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (name.size() >= ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0) {
      names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// "Version 2.53" gives 253: the text after the word, without its point, first three digits.
// Anything else gives 0.
int VersionNumber(std::string_view line) {
  std::string s(line.size() > 8 ? line.substr(8) : std::string_view());
  if (s.size() >= 2) s.erase(1, 1);
  s = s.substr(0, 3);
  if (s.empty()) return 0;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Reads up to the next bar; false when the line ends first.
bool ReadBarField(TTextReader& in, std::string& field) {
  field.clear();
  char c;
  while (in.ReadChar(c)) {
    if (c == '|') return true;
    if (c == '\n') return false;
    field.push_back(c);
  }
  return false;
}

// An exact-size copy of the solution under the given holder name.
TLevSol CopyAs(const TLevSol& sol, const std::string& holder) {
  TLevSol copy = ExactCopy(sol);
  if (copy.Name() != holder) copy.SetName(holder);
  return copy;
}

// The same, made from the caller's own exact copy when there is one.
TLevSol StoredCopy(const TLevSol& sol, const std::string& holder, TLevSol* owned) {
  if (owned == nullptr) return CopyAs(sol, holder);
  if (owned->Name() != holder) owned->SetName(holder);
  return std::move(*owned);
}

// Reads the line of a solution or of a withdrawal (a step count above kRemovalSteps, no moves);
// false for a line that cannot be used. `buffer` takes the moves as they are read.
bool ParseSolutionLine(std::string_view line, bool verify, TLevSol& buffer, TSolutionLine& out) {
  if (line.empty()) return false;
  TTextReader probe = TTextReader::Over(line);
  char c = '\n';
  probe.ReadChar(c);
  const int level = c - '0';
  probe.ReadChar(c);
  std::uint64_t number = 0;
  // A count beyond 16 bits is damaged, not the count it would wrap to.
  if (!probe.ReadUnsigned(number) || number == 0 || number > 0xFFFF) return false;
  const auto steps = static_cast<std::uint16_t>(number);
  if (!probe.ReadChar(c) || c != ' ') return false;
  if (steps > kRemovalSteps) {
    out.Sol.reset();
    out.Steps = steps;
    out.Level = level;
    return ReadBarField(probe, out.Holder) && ReadBarField(probe, out.Game);
  }
  int stars = 0;
  if (!buffer.ReadSolLine(line, verify, out.Game, out.Level, stars)) return false;
  out.Sol = ExactCopy(buffer);
  out.Steps = buffer.Count();
  out.Holder = buffer.Name();
  return true;
}

// Parses the lines of a piece of a solution file, keeping the usable ones in their order.
void ParseSolutionLines(std::string_view piece, bool verify, TLevSol& buffer,
                        std::vector<TSolutionLine>& out) {
  TTextReader in = TTextReader::Over(piece);
  out.reserve(out.size() + CountLineFeeds(piece) + 1);
  std::string_view line;
  TSolutionLine parsed;
  // One line at a time: a damaged line can never take the lines after it along.
  while (in.ReadLineView(line)) {
    if (ParseSolutionLine(line, verify, buffer, parsed)) out.push_back(std::move(parsed));
  }
}

// Where the line after the one holding `at` begins (the text's end at the last line).
std::size_t NextLineStart(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] != '\r' && text[at] != '\n') ++at;
  if (at < text.size() && text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
  return std::min(at + 1, text.size());
}

// A solution or update file in memory, its lines (after the version line) cut into pieces at
// line starts, so that they can be parsed on more than one thread and merged in their order.
struct TSolutionText {
  bool Read = false;     // false for a missing or unreadable file
  bool Damaged = false;  // the file is there but cannot be read (or is far too large)
  bool Verify = false;
  std::string Bytes;
  std::vector<std::pair<std::size_t, std::size_t>> Pieces;  // offset and length
  std::string_view Piece(std::size_t i) const {
    return std::string_view(Bytes).substr(Pieces[i].first, Pieces[i].second);
  }
};

TSolutionText ReadSolutionText(const std::string& path, std::size_t pieces) {
  TSolutionText file;
  std::error_code ec;
  if (!fs::exists(path, ec)) return file;
  try {
    file.Bytes = ReadWholeFile(path, kMaxSolutionFileBytes);
  } catch (const IoError&) {
    file.Damaged = true;
    return file;
  }
  file.Read = true;
  const std::string_view text = file.Bytes;
  std::size_t start = 0;
  if (text.rfind("Version", 0) == 0) {
    start = NextLineStart(text, 0);
    TTextReader first = TTextReader::Over(text.substr(0, start));
    file.Verify = VersionNumber(first.ReadLine()) >= kChecksumVersion;
  }
  const std::size_t body = text.size() - start;
  for (std::size_t k = 1; k <= pieces && start < text.size(); ++k) {
    const std::size_t end =
        k == pieces ? text.size() : NextLineStart(text, text.size() - body + body * k / pieces);
    if (end <= start) continue;
    file.Pieces.emplace_back(start, end - start);
    start = end;
  }
  return file;
}

// Reads every usable line of a solution or update file, before any is merged.
TSolutionFile ParseSolutionFile(const std::string& path) {
  const TSolutionText text = ReadSolutionText(path, 1);
  TSolutionFile file;
  file.Read = text.Read;
  TLevSol buffer;
  for (std::size_t i = 0; i < text.Pieces.size(); ++i) {
    ParseSolutionLines(text.Piece(i), text.Verify, buffer, file.Lines);
  }
  return file;
}
}  // namespace

TGameDB::TGameDB(const TFolders& folders, const TProgress& progress)
    : FFolders(folders), FProgress(progress) {
  Build();
}

TGameDB::TGameDB(const TFolders& folders, const TProgress& progress, TBuildLater)
    : FFolders(folders), FProgress(progress) {}

void TGameDB::Build(const std::function<void()>& alongside) {
  Progress("Building game DB...");
  // Two threads share the work: the other one scans the game folder while this one does the
  // caller's own work; then both parse pieces of the solution file until none is left. The
  // solutions are merged in their order once the catalogue knows the games.
  const TSolutionText text = ReadSolutionText(SolutionPath(), kSolutionPieces);
  std::vector<std::vector<TSolutionLine>> parsed(text.Pieces.size());
  std::atomic<std::size_t> next{0};
  const auto parsePieces = [&text, &parsed, &next] {
    TLevSol buffer;
    for (std::size_t i = next++; i < parsed.size(); i = next++) {
      ParseSolutionLines(text.Piece(i), text.Verify, buffer, parsed[i]);
    }
  };
  std::future<void> side = InBackground([this, &parsePieces] {
    ScanGames();
    parsePieces();
  });
  if (alongside) alongside();
  parsePieces();
  side.get();
  Progress("Loading solutions...");
  for (std::vector<TSolutionLine>& lines : parsed) MergeSolutionLines(lines, false);
  UpdateSolutions();
}

TGameDB::~TGameDB() = default;

TGamInfo& TGameDB::Game(int i) {
  Check(i >= 1 && i <= Count(), "Bad i in TGameDB.Game()!", kUnit);
  return *FGames[static_cast<std::size_t>(i - 1)];
}

const TGamInfo& TGameDB::Game(int i) const {
  Check(i >= 1 && i <= Count(), "Bad i in TGameDB.Game()!", kUnit);
  return *FGames[static_cast<std::size_t>(i - 1)];
}

TGamInfo* TGameDB::Lookup(std::string_view cleanName) const {
  const auto it = FByName.find(cleanName);
  return it == FByName.end() ? nullptr : it->second;
}

TGamInfo* TGameDB::Find(const std::string& name) {
  return Lookup(IsCleanGameName(name) ? name : CleanGameName(name));
}

const TGamInfo* TGameDB::Find(const std::string& name) const {
  return Lookup(IsCleanGameName(name) ? name : CleanGameName(name));
}

const TGamInfo* TGameDB::FindStored(std::string_view name) const {
  return Lookup(name);
}

int TGameDB::LevelTotal() const {
  int n = 0;
  for (const auto& g : FGames) n += g->N_Lev();
  return n;
}

void TGameDB::AddGame(const TGamInfo& game) {
  const std::string name = CleanGameName(game.GameName());
  TGamInfo* entry = Find(name);
  if (entry == nullptr) {
    FGames.push_back(std::make_unique<TGamInfo>());
    entry = FGames.back().get();
  }
  if (entry != &game) entry->Assign(game);
  entry->SetGameName(name);
  FByName.try_emplace(name, entry);  // a no-op for an entry already there
  // Holder names go into solution lines too, so they must read back the same.
  for (int i = 1; i <= MaxLev; ++i) {
    const TLevSol* s = entry->Sol(i);
    if (s == nullptr || CleanName(s->Name()) == s->Name()) continue;
    entry->Put_Sol(CopyAs(*s, CleanName(s->Name())), i);
  }
}

const TLevSol* TGameDB::Solution(const std::string& name, int level) const {
  const TGamInfo* g = Find(name);
  return g == nullptr ? nullptr : g->Sol(level);
}

std::uint16_t TGameDB::SolvedSet(const std::string& name) const {
  const TGamInfo* g = Find(name);
  return g == nullptr ? 0 : g->Solved();
}

bool TGameDB::MergeSolution(const TLevSol& sol, const std::string& name, int level, bool master) {
  return Merge(&sol, sol.Count(), sol.Name(), name, level, master, nullptr);
}

// `sol` is null for a withdrawal line, which carries no moves. `owned`, when given, is an exact
// copy of `sol` (or `sol` itself) that may be moved into the catalogue.
bool TGameDB::Merge(const TLevSol* sol, std::uint32_t steps, const std::string& holder,
                    const std::string& name, int level, bool master, TLevSol* owned) {
  FImproved = false;
  FPrevSteps = 0;
  FPrevHolder.clear();
  TGamInfo* g = Find(name);
  if (g == nullptr || level < 1 || level > g->N_Lev()) return false;
  // A solution without steps would be written as a line that never reads back.
  if (steps == 0) return false;
  std::string cleaned;
  const std::string& who = IsCleanName(holder) ? holder : (cleaned = CleanName(holder));
  const TLevSol* stored = g->Sol(level);
  if (stored == nullptr) {
    if (sol == nullptr || steps >= kRemovalSteps) return false;
    g->Put_Sol(StoredCopy(*sol, who, owned), level);
    return true;
  }
  if (steps == stored->Count() + kRemovalSteps && who == stored->Name()) {
    g->DeleteSol(level);
    return true;
  }
  if (sol == nullptr || steps >= kRemovalSteps) return false;
  // A master update wins a tie against another holder; otherwise the stored one stays.
  const std::uint32_t tie = master && who != stored->Name() ? 1 : 0;
  if (steps >= stored->Count() + tie) return false;
  FImproved = true;
  FPrevSteps = stored->Count();
  FPrevHolder = stored->Name();
  g->Put_Sol(StoredCopy(*sol, who, owned), level);
  return true;
}

void TGameDB::Sort() {
  std::sort(FGames.begin(), FGames.end(),
            [](const auto& a, const auto& b) { return TGamInfo::CompareNames(*a, *b) < 0; });
}

void TGameDB::ReloadSolutions() {
  const TSolutionText text = ReadSolutionText(SolutionPath(), 1);
  if (text.Damaged) throw IoError("Cannot read " + SolutionPath());
  for (auto& g : FGames) g->DeleteSol(0);
  TLevSol buffer;
  std::vector<TSolutionLine> lines;
  for (std::size_t i = 0; i < text.Pieces.size(); ++i) {
    ParseSolutionLines(text.Piece(i), text.Verify, buffer, lines);
  }
  MergeSolutionLines(lines, false);
}

bool TGameDB::ChangeSolutions(const std::function<bool()>& change) {
  std::optional<TFolderLock> lock;
  try {
    lock.emplace(FFolders.Data);
  } catch (const IoError&) {
    throw Error(errWriteGame);
  }
  try {
    ReloadSolutions();
  } catch (const IoError&) {
    throw Error(errReadGame);  // nothing is written over a file that could not be read
  }
  if (!change()) return false;
  if (SaveSolutions()) return true;
  // The catalogue follows the file, which kept what it held.
  try {
    ReloadSolutions();
  } catch (const IoError&) {
  }
  throw Error(errWriteGame);
}

bool TGameDB::SaveSolutions() {
  Sort();
  TTextWriter out;
  out.WriteLine(std::string("Version ") + kGameVersion);
  for (const auto& g : FGames) g->WriteSols(out);
  try {
    ReplaceFile(SolutionPath(), out.Text());
  } catch (const IoError&) {
    return false;
  }
  return true;
}

bool TGameDB::DeleteSolution(const std::string& name, int level) {
  if (Find(name) == nullptr) return false;  // the file is not even read
  bool removed = false;
  ChangeSolutions([this, &name, level, &removed] {
    TGamInfo* g = Find(name);
    if (g == nullptr) return false;
    g->SetDone(false);
    removed = g->DeleteSol(level);
    return removed;
  });
  return removed;
}

bool TGameDB::RenameGame(const std::string& oldName, const std::string& newName, int stars) {
  TGamInfo* g = Find(oldName);
  if (g == nullptr) return false;
  const std::string name = CleanGameName(newName);
  // The game takes the place of another game of that name: one entry per name.
  const TGamInfo* other = Find(name);
  const bool replaced = other != nullptr && other != g;
  const bool changed = replaced || g->GameName() != name || g->Stars() != stars;
  if (replaced && other->Solved() != 0) {
    // Otherwise the other game's solutions would come back under this name at the next start.
    ChangeSolutions([this, &oldName, &name, stars] {
      RenameEntry(oldName, name, stars);
      return true;
    });
  } else {
    RenameEntry(oldName, name, stars);
  }
  return changed;
}

void TGameDB::RenameEntry(const std::string& oldName, const std::string& name, int stars) {
  TGamInfo* g = Find(oldName);
  if (g == nullptr) return;
  const TGamInfo* other = Find(name);
  if (other != nullptr && other != g) RemoveEntry(other);
  FByName.erase(g->GameName());
  g->SetGameName(name);
  g->SetStars(stars);
  FByName.insert_or_assign(name, g);
}

void TGameDB::RemoveEntry(const TGamInfo* entry) {
  FByName.erase(entry->GameName());
  std::erase_if(FGames, [entry](const auto& g) { return g.get() == entry; });
}

void TGameDB::SetFinished(bool value, const std::string& name, int level) {
  if (name.empty()) {
    for (auto& g : FGames) g->SetDone(value);
    return;
  }
  TGamInfo* g = Find(name);
  if (g != nullptr && (level == 0 || level == g->N_Lev())) g->SetDone(value);
}

bool TGameDB::Export(const std::string& fileName, const std::string& text) {
  // The solution database itself is never overwritten by an export of that name.
  if (fileName == kSolutionFile) return false;
  try {
    ReplaceFile(FFolders.Data + fileName, text);
  } catch (const IoError&) {
    return false;
  }
  return true;
}

int TGameDB::ExportGameSolutions(const std::string& name) {
  const TGamInfo* g = Find(name);
  if (g == nullptr) return 0;
  TTextWriter out;
  const int n = g->WriteSols(out);
  return Export(GameFileName(g->GameName(), ".sol"), out.Text()) ? n : 0;
}

int TGameDB::ExportPlayerSolutions(const std::string& player) {
  const std::string who = CleanName(player);
  TTextWriter out;
  int n = 0;
  for (const auto& g : FGames) {
    for (int i = 1; i <= MaxLev; ++i) {
      const TLevSol* s = g->Sol(i);
      if (s == nullptr || s->Name() != who) continue;
      s->WriteSol(out, g->GameName(), i, g->Stars());
      ++n;
    }
  }
  return Export(GameFileName(who, ".sol"), out.Text()) ? n : 0;
}

void TGameDB::ScanGames() {
  ScanFolder(FFolders.Games, true);
  // The shipped games beside the player's own; the player's file of the same name wins.
  if (!FFolders.Shipped.empty()) ScanFolder(FFolders.Shipped, false);
  Sort();
}

void TGameDB::ScanFolder(const std::string& folder, bool own) {
  for (const std::string& file : FilesWithExtension(folder, ".qbg")) {
    TGamInfo header;
    try {
      TTextReader in = TTextReader::FromFileHead(folder + file, 3, kMaxGameHeaderBytes);
      bool newer = false;
      header.ReadHeader(in, newer, false);
    } catch (const IoError&) {
      continue;  // a damaged file hides only itself, not the games after it
    }
    if (header.N_Lev() == 0) continue;
    const std::string name = CleanGameName(header.GameName());
    if (name.empty()) continue;
    const std::string expected = GameFileName(name, ".qbg");
    if (!own && (expected != file || Find(name) != nullptr)) continue;
    if (expected != file) {
      const fs::path from = folder + file, to = folder + expected;
      std::error_code ec;
      // Never over another game's file; only a change of letter case may rename onto itself.
      if (fs::exists(to, ec) && !fs::equivalent(from, to, ec)) continue;
      fs::rename(from, to, ec);
      if (ec) continue;
    }
    header.SetGameName(name);
    AddGame(header);
  }
}

int TGameDB::MergeSolutionLines(std::vector<TSolutionLine>& lines, bool master) {
  int taken = 0;
  for (TSolutionLine& line : lines) {
    TLevSol* sol = line.Sol ? &*line.Sol : nullptr;
    if (Merge(sol, line.Steps, line.Holder, line.Game, line.Level, master, sol)) {
      ++taken;
    }
  }
  return taken;
}

void TGameDB::UpdateSolutions() {
  const std::vector<std::string> updates = FilesWithExtension(FFolders.Data, ".sox");
  if (updates.empty()) return;
  Progress("Updating solutions...");
  for (const std::string& file : updates) {
    const std::string path = FFolders.Data + file;
    TSolutionFile update = ParseSolutionFile(path);
    if (!update.Read) continue;  // kept for the next start
    try {
      ChangeSolutions([this, &update, &file] {
        return MergeSolutionLines(update.Lines, file == kMasterUpdateFile) > 0;
      });
    } catch (const Error&) {
      continue;  // an update whose solutions could not be saved stays, so they are not lost
    }
    try {
      RemoveFile(path);
    } catch (const IoError&) {
      // The update stays and is taken in again at the next start.
    }
  }
}

}  // namespace qb
