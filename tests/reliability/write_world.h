#pragma once
// A data folder and a game folder with every file the program rewrites, and one save of each
// of them, for the tests that break saves (a failing call, a killed program).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "control/d_ini.h"
#include "games/qb_folders.h"
#include "games/qb_game.h"
#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "model/qb_map.h"
#include "records/qb_allgames.h"
#include "results/qb_fullgame.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb::test {

// Every file under a folder by its path within it, with its bytes. The lock file is left out:
// it is made once and never holds anything.
inline std::map<std::string, std::string> Snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file() || e.path().filename() == "quimbo.lck") continue;
    files[std::filesystem::relative(e.path(), root).string()] = ReadAll(e.path().string());
  }
  return files;
}

// The folders of one program with the files a player has after some play: two games, their
// best solutions, records, a saved game in progress and the settings.
class TWriteWorld final {
 public:
  TWriteWorld() {
    Folders.Program = Dir.Folder() + "prog/";
    Folders.Data = Dir.Folder() + "data/";
    Folders.Games = Dir.Folder() + "games/";
    for (const std::string* f : {&Folders.Program, &Folders.Data, &Folders.Games}) {
      std::filesystem::create_directories(*f);
    }
    for (const auto& [name, levels] : {std::pair{"Corridors", 4}, std::pair{"Extra", 2}}) {
      TMapSet g;
      g.SetFolder(Folders.Games);
      MakeGame(g, name, levels);
      g.SaveGame();
    }
    // A four-step solution of a level won in two: one to improve.
    TTextWriter sol;
    sol.WriteLine("Version 3.00");
    Line("Ann", "1R1L2R").WriteSol(sol, "Corridors", 1, 2);
    Line("Bob", "4R").WriteSol(sol, "Corridors", 2, 2);
    WriteAll(Folders.Data + "quimbo.sol", sol.Text());
    WriteAll(Folders.Data + "quimbo.hof", "1 20 4 Corridors|Ann\r\n2 30 4 Corridors|Bob\r\n");
    TTextWriter sav;
    Line("Ann", "1R").WriteSol(sav, "Corridors", 3, 2);
    Line("Cy", "1R").WriteSol(sav, "Extra", 1, 1);
    WriteAll(Folders.Data + "quimbo.sav", sav.Text());
    WriteAll(Folders.Data + "quimbo.ini", "[Main]\r\nPlayer=Ann\r\nSpeed=3\r\n");
    All = std::make_unique<TAllGames>(Folders);
    Game = std::make_unique<TGame>(Folders);
    Game->SetPlayer("Ann");
    Game->Load_Levels("Corridors", true);
    Game->Set_Level(3);
  }

  static TLevSol Line(const std::string& holder, const std::string& moves) {
    TLevSol s;
    s.SetName(holder);
    s.SetMovesText(moves);
    return s;
  }

  std::string Root() const { return Dir.Folder(); }

  TempDir Dir;
  TFolders Folders;
  std::unique_ptr<TAllGames> All;
  std::unique_ptr<TGame> Game;
  std::unique_ptr<TFullGame> Full;  // made by the saves that need the whole game

  // The whole game open on Corridors in the editor, as Ann.
  void OpenInEditor() {
    Full = std::make_unique<TFullGame>(Folders);
    Full->SetPlayer("Ann");
    Full->Load("Corridors", 1, true);
    Full->Enter_Editor();
  }
};

// One save of one rewritten file: true when the program took it as done, false (or an error)
// when it told the player that it failed. Check reads the file back through its own reader
// (IoError when it reads otherwise); Prepare, when given, brings the folders to where the save
// starts from.
struct TSave {
  const char* Name;
  std::function<bool(TWriteWorld&)> Save;
  std::function<void(TWriteWorld&)> Check;
  std::function<void(TWriteWorld&)> Prepare = nullptr;
};
inline void PrintTo(const TSave& save, std::ostream* out) {
  *out << save.Name;
}

inline bool NoError(const std::function<void()>& save) {
  try {
    save();
  } catch (const Error&) {
    return false;
  } catch (const IoError&) {
    return false;
  } catch (const InternalError&) {
    return false;
  }
  return true;
}

// Every save of every file the program rewrites.
inline std::vector<TSave> EverySave() {
  return {
      {"game file",
       [](TWriteWorld& w) {
         TMapSet g;
         g.SetFolder(w.Folders.Games);
         g.LoadGame("Extra", true, false);
         g.SetAuthor("Someone Else");
         return NoError([&] { g.SaveGame(); });
       },
       [](TWriteWorld& w) {
         TMapSet g;
         g.SetFolder(w.Folders.Games);
         g.LoadGame("Extra", true, false);
         if (g.Author() != "Someone Else") throw IoError("author not saved: " + g.Author());
       }},
      {"solutions, a new best",
       [](TWriteWorld& w) {
         return NoError([&] { w.All->NewSolution(TWriteWorld::Line("Cy", "2R"), "Corridors", 1); });
       },
       [](TWriteWorld& w) {
         const TAllGames again(w.Folders);
         const TLevSol* s = again.Solution("Corridors", 1);
         if (s == nullptr || s->MovesText() != "2R") throw IoError("new best solution not read");
       }},
      {"solutions, one deleted",
       [](TWriteWorld& w) { return NoError([&] { w.All->DeleteSolution("Corridors", 2); }); },
       [](TWriteWorld& w) {
         const TAllGames again(w.Folders);
         if (again.Solution("Corridors", 2) != nullptr) throw IoError("deleted solution read");
       }},
      {"update file",
       [](TWriteWorld& w) {
         std::ostringstream out, err;
         return RunCli({"improve", w.Folders.Data + "quimbo.sol", w.Folders.Games, "--seconds", "5",
                        "--output", w.Folders.Data + "better.sox"},
                       out, err) == 0;
       },
       [](TWriteWorld& w) {
         const std::string text = ReadAll(w.Folders.Data + "better.sox");
         if (text.find("|Corridors|2R ") == std::string::npos) {
           throw IoError("update file not read: " + text);
         }
       }},
      {"exported solutions",
       [](TWriteWorld& w) { return w.All->ExportGameSolutions("Corridors") == 2; },
       [](TWriteWorld& w) {
         const std::string text = ReadAll(w.Folders.Data + GameFileName("Corridors", ".sol"));
         if (text.find("|Corridors|RL2R ") == std::string::npos) throw IoError("export not read");
       }},
      {"hall of fame, a new record",
       [](TWriteWorld& w) {
         return NoError([&] { w.All->Add_Log(w.All->Find("Corridors"), "Dee", 1, 9, 4); });
       },
       [](TWriteWorld& w) {
         const TAllGames again(w.Folders);
         if (again.StepsOf("Corridors", 1, "Dee") != 4) throw IoError("record not read");
       }},
      {"hall of fame, a player deleted",
       [](TWriteWorld& w) { return NoError([&] { w.All->DeletePlayer("Bob"); }); },
       [](TWriteWorld& w) {
         const TAllGames again(w.Folders);
         if (again.StepsOf("Corridors", 2, "Bob") != 0) throw IoError("deleted player read");
       }},
      {"saved progress, stored",
       [](TWriteWorld& w) { return NoError([&] { w.Game->Save_Progress(); }); },
       [](TWriteWorld& w) {
         TLevSol moves;
         // Ann's records of that game: the one stored last is found.
         if (w.Game->Find_Saved(moves, 9) != 3 || moves.MovesText() != "2R") {
           throw IoError("saved progress not found: " + moves.MovesText());
         }
       },
       [](TWriteWorld& w) { w.Game->Move_Hero(Right, 2); }},
      {"saved progress, taken back",
       [](TWriteWorld& w) {
         TLevSol moves;
         return NoError([&] { w.Game->Find_Saved(moves, 9); });
       },
       [](TWriteWorld& w) {
         TLevSol moves;
         if (w.Game->Find_Saved(moves, 9) != 0) throw IoError("progress found twice");
       }},
      {"saved progress, the last one taken back",
       [](TWriteWorld& w) {
         TLevSol moves;
         TGame other(w.Folders);
         other.SetPlayer("Cy");
         other.Load_Levels("Extra", true);
         return NoError([&] { other.Find_Saved(moves, 9); });
       },
       [](TWriteWorld& w) {
         if (std::filesystem::exists(w.Folders.Data + "quimbo.sav")) {
           throw IoError("saved progress left");
         }
       },
       [](TWriteWorld& w) {
         // Ann's record goes first: Cy's is the last.
         TLevSol moves;
         w.Game->Find_Saved(moves, 9);
       }},
      {"game edited, its solution dropped",
       [](TWriteWorld& w) { return NoError([&] { w.Full->Save(); }); },
       [](TWriteWorld& w) {
         const TAllGames again(w.Folders);
         if (again.Solution("Corridors", 1) != nullptr ||
             again.StepsOf("Corridors", 1, "Ann") != 0) {
           throw IoError("the edited level keeps its solution or records");
         }
       },
       [](TWriteWorld& w) {
         w.OpenInEditor();
         w.Full->Put(MakePos(1, 1), Grass);
         w.Full->Commit_Edits();
       }},
      {"game renamed", [](TWriteWorld& w) { return NoError([&] { w.Full->Save(); }); },
       [](TWriteWorld& w) {
         const TAllGames again(w.Folders);
         // A renamed game keeps its solutions; its records are those of another game now.
         if (again.Find("Corridors") != nullptr) throw IoError("the old name is still a game");
         if (again.Solution("Lanes", 2) == nullptr) throw IoError("the solution did not move");
         if (again.StepsOf("Lanes", 2, "Bob") != 0) throw IoError("the records stayed");
         if (std::filesystem::exists(w.Folders.Games + "corridors.qbg")) {
           throw IoError("the old game file stayed");
         }
       },
       [](TWriteWorld& w) {
         w.OpenInEditor();
         w.Full->Rename("Lanes", 2);
       }},
      {"settings",
       [](TWriteWorld& w) {
         TIniFile ini = TIniFile::Load(w.Folders.Data + "quimbo.ini");
         ini.WriteInteger("Main", "Speed", 5);
         ini.WriteString("Sound", "Theme", "Classic");
         return NoError([&] { ini.Save(); });
       },
       [](TWriteWorld& w) {
         const TIniFile ini = TIniFile::Load(w.Folders.Data + "quimbo.ini");
         if (ini.ReadInteger("Main", "Speed", 0) != 5) throw IoError("settings not read");
       }},
  };
}

}  // namespace qb::test
