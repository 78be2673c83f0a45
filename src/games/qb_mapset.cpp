/*
 * The board-holding game. Boards sit in slots 1..MaxLev, alongside the solutions that TGamInfo
 * keeps, and deleting or swapping moves both together. Loading reads the header, then one board
 * after another via AddLevelCopy, then optionally compares the checksum. Saving writes the header,
 * every board and an "END" line into the game file in one piece.
 */
#include "games/qb_mapset.h"

#include <filesystem>

#include <utility>

#include "model/d_crc.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {
constexpr const char* kUnit = "qb_mapset";
}

void TMapSet::NewGame(const std::string& name, const std::string& author, int stars) {
  // Boards are dropped first, then the header and solutions are reset.
  FreeLevels();
  NewInfo(name, author, stars);
}

void TMapSet::NewMap(const std::string& name) {
  if (FNLev >= MaxLev) return;
  // Add_Level raises FNLev, so the new board lands in the new last slot.
  Add_Level();
  FMaps[FNLev] = std::make_unique<TMap>();
  FMaps[FNLev]->SetName(name);
}

void TMapSet::AddLevelCopy(const TMap& board) {
  if (FNLev >= MaxLev) return;
  NewMap("");
  FMaps[FNLev]->Assign(board);
}

void TMapSet::Delete(int n) {
  Check(n <= FNLev, "n>N_Lev in TMapSet.Delete()!", kUnit);
  // Zero or less removes every level, starting from the last.
  if (n <= 0) {
    while (FNLev > 0) Delete(FNLev);
    return;
  }
  Delete_Level(n);
  // Delete_Level has already shifted the solutions; the boards shift the same way, so both stay
  // aligned.
  for (int k = n; k < MaxLev; ++k) FMaps[k] = std::move(FMaps[k + 1]);
  FMaps[MaxLev].reset();
}

void TMapSet::SwapLevels(int i, int j) {
  if (i < 1 || i > MaxLev || j < 1 || j > MaxLev) return;
  std::swap(FMaps[i], FMaps[j]);
  TGamInfo::SwapLevels(i, j);
}

int TMapSet::CountUnplayable() const {
  int n = 0;
  for (int i = 1; i <= FNLev; ++i) {
    if (FMaps[i] && !FMaps[i]->IsPlayable()) ++n;
  }
  return n;
}

std::uint16_t TMapSet::GameChecksum() const {
  std::uint16_t s = HeaderChecksum();
  for (int i = 1; i <= FNLev; ++i) {
    // Each level adds its board checksum, low byte then high byte; a missing board counts as 0.
    const std::uint16_t c = FMaps[i] ? FMaps[i]->Checksum() : 0;
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(c & 0xFF),
                                   static_cast<std::uint8_t>(c >> 8)};
    s = Crc16(s, bytes, 2);
  }
  return s;
}

void TMapSet::WriteHeader(TTextWriter& out, std::uint16_t checksum) const {
  std::string first;
  // For two stars and "Foo" the first line is "** Foo"; ReadHeader counts the stars back.
  if (FStars > 0) first = std::string(FStars, '*') + " ";
  out.WriteLine(first + FGameName);
  out.WriteLine(FAuthor);
  std::string third = std::to_string(checksum) + " " + std::to_string(FNLev);
  if (TestFlag(flReadOnly)) third += 'O';
  if (TestFlag(flR)) third += 'R';
  third += " V";
  third += kGameVersion;
  out.WriteLine(third);
}

std::string TMapSet::GameText() const {
  TTextWriter out;
  WriteHeader(out, GameChecksum());
  // Every level from 1 to FNLev needs a board here.
  for (int i = 1; i <= FNLev; ++i) FMaps[i]->WriteLevel(out);
  out.WriteLine("END");
  return out.Text();
}

void TMapSet::SaveGame() const {
  try {
    ReplaceFile(FilePath(FGameName), GameText());
  } catch (const IoError&) {
    // The player sees the file name rather than the low-level I/O failure.
    throw Error(errWriteGame, GameFileName(FGameName, ".qbg"));
  }
}

void TMapSet::LoadGame(const std::string& gameName, bool verify, bool levelsOnly) {
  std::string path = FilePath(gameName);
  std::error_code ec;
  // The shipped folder is used only when the folder's own file is absent. The error_code overload
  // keeps a failed check from throwing.
  if (!FShipped.empty() && !std::filesystem::exists(path, ec)) {
    const std::string shipped = FShipped + GameFileName(gameName, ".qbg");
    if (std::filesystem::exists(shipped, ec)) path = shipped;
  }
  LoadGameFile(path, verify, levelsOnly);
}

void TMapSet::LoadGameFile(const std::string& path, bool verify, bool levelsOnly) {
  TTextReader in = TTextReader::FromFile(path, kMaxGameFileBytes);
  try {
    LoadGameText(in, verify, levelsOnly);
  } catch (const Error& e) {
    // The player is told which game's file is damaged.
    if (!e.File().empty()) throw;
    // When the path contains no '/', find_last_of gives npos, npos+1 wraps to 0, and the whole
    // path is used.
    throw Error(e.Code(), path.substr(path.find_last_of('/') + 1));
  }
}

void TMapSet::LoadGameText(TTextReader& in, bool verify, bool levelsOnly) {
  std::uint16_t stored = 0;
  if (levelsOnly) {
    // Merging skips the header and appends levels to those already present, so there is no stored
    // checksum to compare.
    for (int k = 0; k < 3; ++k) in.SkipLine();
    verify = false;
  } else {
    FreeLevels();
    bool newer = false;
    // The count is read as 0 because AddLevelCopy counts each board as it is added. Only files
    // newer than version 2.50 are verified.
    stored = ReadHeader(in, newer, true);
    verify = verify && newer;
  }
  TMap level;
  while (level.ReadLevel(in, verify)) AddLevelCopy(level);
  in.SkipLine();
  // This runs after every board has been read, so a mismatch leaves the loaded levels in place.
  if (verify && GameChecksum() != stored) throw Error(errCorruptedGame);
}

void TMapSet::FreeLevels() {
  // Only boards are freed here; the solutions stay in their slots.
  while (FNLev > 0) {
    FMaps[FNLev].reset();
    Drop_Level();
  }
}

}  // namespace qb
