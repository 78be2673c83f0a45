#pragma once
// A data folder and a game folder in a fresh temporary folder, with helpers that write game
// files, solution lines and hall-of-fame lines as the program itself writes them.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "games/qb_folders.h"
#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_levsol.h"
#include "support/file_faults.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb::test {

// A solution of the holder made of run-length moves ("57R").
inline TLevSol MakeSol(const std::string& holder, const std::string& moves) {
  TLevSol s;
  s.SetName(holder);
  s.SetMovesText(moves);
  return s;
}

// One solution line with its CR LF, as the solution file holds it.
inline std::string SolLine(int level, int stars, const std::string& holder, const std::string& game,
                           const std::string& moves) {
  TTextWriter out;
  MakeSol(holder, moves).WriteSol(out, game, level, stars);
  return out.Text();
}

class RecordsFixture : public ::testing::Test {
 protected:
  RecordsFixture() {
    folders.Program = dir.Folder() + "prog/";
    folders.Data = dir.Folder() + "data/";
    folders.Games = dir.Folder() + "games/";
    for (const std::string* f : {&folders.Program, &folders.Data, &folders.Games}) {
      std::filesystem::create_directories(*f);
    }
  }

  // A game file of corridor levels, under its proper file name unless another is given.
  void AddGameFile(const std::string& name, int levels, int stars = 2,
                   const std::string& file = "") {
    TMapSet g;
    MakeGame(g, name, levels, stars);
    WriteAll(folders.Games + (file.empty() ? GameFileName(name, ".qbg") : file), g.GameText());
  }

  void WriteData(const std::string& file, const std::string& text) const {
    WriteAll(folders.Data + file, text);
  }
  std::string ReadData(const std::string& file) const { return ReadAll(folders.Data + file); }
  bool DataExists(const std::string& file) const {
    return std::filesystem::exists(folders.Data + file);
  }
  bool GameFileExists(const std::string& file) const {
    return std::filesystem::exists(folders.Games + file);
  }
  // Makes every later rewrite of the data file fail: its temporary file cannot take its place.
  void BlockRewrite(const std::string& file) {
    if (!faults) faults.emplace();
    faults->FailRenameOnto(file);
  }
  void Unblock() { faults.reset(); }

  TempDir dir;
  TFolders folders;
  std::optional<FileFaults> faults;
};

}  // namespace qb::test
