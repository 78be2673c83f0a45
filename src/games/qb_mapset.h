#pragma once
// A whole game: header, solutions and the boards of its levels, read from and written to its
// game file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "games/qb_gaminfo.h"
#include "model/qb_map.h"

namespace qb {

class TTextReader;
class TTextWriter;

// The version text this program writes into game files.
inline constexpr const char* kGameVersion = "3.00";

class TMapSet : public TGamInfo {
 public:
  // Folder of the game files, ending in "/" (empty: the current folder).
  void SetFolder(const std::string& folder) { FFolder = folder; }
  const std::string& Folder() const { return FFolder; }
  // Where a game missing from the folder is looked for as well (the shipped games); it is only
  // read from, saving always goes to the folder. Empty for none.
  void SetShippedFolder(const std::string& folder) { FShipped = folder; }
  std::string FilePath(const std::string& gameName) const {
    return FFolder + GameFileName(gameName, ".qbg");
  }

  void NewGame(const std::string& name, const std::string& author, int stars);
  TMap* Map(int i) const { return i >= 1 && i <= MaxLev ? FMaps[i].get() : nullptr; }
  void NewMap(const std::string& name);
  void AddLevelCopy(const TMap& board);
  void Delete(int n);
  void SwapLevels(int i, int j);
  int CountUnplayable() const;
  std::uint16_t GameChecksum() const;
  void WriteHeader(TTextWriter& out, std::uint16_t checksum) const;
  // Loads the game file named from the game name in the folder.
  void LoadGame(const std::string& gameName, bool verify, bool levelsOnly);
  // Loads a game file by its path.
  void LoadGameFile(const std::string& path, bool verify, bool levelsOnly);
  // Loads a game from its text.
  void LoadGameText(TTextReader& in, bool verify, bool levelsOnly);
  // The game file's text, exactly as SaveGame writes it.
  std::string GameText() const;
  // Writes the game file named from the game name; Error "Error writing game to disk" on failure,
  // and then the old file is left as it was.
  void SaveGame() const;
  void FreeLevels();

 private:
  std::string FFolder;
  std::string FShipped;
  std::array<std::unique_ptr<TMap>, MaxLev + 1> FMaps;  // index 0 unused
};

}  // namespace qb
