// Hostile inputs through the command-line tool and the catalogue's start-up, each in a process
// of its own: every row ends with its exit status and message, never with a crash, a hang or
// memory without bound.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "child_run.h"
#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "support/games.h"
#include "support/row_names.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// Set when GCC builds with the address sanitizer; the `__has_feature` branch below sets the same
// macro for Clang.
#define QUIMBO_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang's way to tell an address-sanitized build, so either compiler picks the looser limits.
#define QUIMBO_TEST_SANITIZED 1
#endif
#endif

namespace qb {
namespace {

namespace fs = std::filesystem;

#ifdef QUIMBO_TEST_SANITIZED
// The sanitizers' shadow memory and quarantine come on top; still well below the 100 MB file.
constexpr long kPeakKb = 64 * 1024;
// The time bound given to RunChild for each row. A row still running then is killed and reported
// as hung, which fails it.
constexpr std::chrono::seconds kBound{90};
#else
constexpr long kPeakKb = 32 * 1024;
// Without sanitizers a row must end within 30 seconds and peak below 32 MB. This is far under the
// 100 MB files, so a program that loads one of them whole breaks the limit.
constexpr std::chrono::seconds kBound{30};
#endif

// The folder of hostile files, made once: "{D}" in a row's arguments stands for it.
class HostileFiles final {
 public:
  // Builds every hostile file once for the whole suite. The order matters. good.qbg must exist
  // before any variant is made from it and before any Start call copies it, and good.sol,
  // longline.sol, many.sol and huge.sol are read back by later Start calls.
  HostileFiles() {
    // Names are joined to D with no separator, so "{D}good.qbg" in a row becomes a path inside
    // this folder.
    D = Dir.Folder();
    fs::create_directories(D + "games");
    fs::create_directories(D + "run");
    TMapSet g;
    g.SetFolder(D + "games/");
    // Two levels, which the rows expect as "(Moderate, 2 levels)". SaveGame writes the game as
    // games/corridors.qbg, which is read back on the next line.
    test::MakeGame(g, "Corridors", 2);
    g.SaveGame();
    const std::string good = test::ReadAll(D + "games/corridors.qbg");
    Write("good.qbg", good);
    Write("empty.qbg", "");
    // A fixed seed gives the same 4096 garbage bytes on every run. This garbage is reused for the
    // .sol, .lev, hall-of-fame and update files.
    std::mt19937 rng(18);
    std::string garbage(4096, '\0');
    for (char& c : garbage) c = static_cast<char>(rng());
    Write("garbage.qbg", garbage);
    // One line of 1 MiB of '*' with a full valid game after it.
    Write("longline.qbg", std::string(1 << 20, '*') + "\r\n" + good);
    // A good game followed by 1 MiB of '#' that never ends with a line end.
    Write("longlast.qbg", good + std::string(1 << 20, '#'));
    // 100 MB that take no room on disk.
    Write("big.qbg", "");
    // 100u << 20 is 104,857,600 bytes, over the size limit that makes the tool answer "larger
    // than".
    fs::resize_file(D + "big.qbg", 100u << 20);
    // Both variants must still read as the two-level game, as their rows expect.
    Write("cr.qbg", Replace(good, "\r\n", "\r"));
    Write("lf.qbg", Replace(good, "\r\n", "\n"));
    // The string is built with its length (10), so the NUL byte is kept. A plain literal would end
    // at the NUL.
    Write("nulname.qbg", Replace(good, "Corridors", std::string("Corri\0dors", 10)));
    // Changes only rows spelled "#H +#". Any other board is left as it was.
    Write("nulboard.qbg", Replace(good, "#H +#", std::string("#H\0+#", 5)));
    Write("controls.qbg", Replace(good, "Corridors", "Corri|dors\x01\x1b[2J"));
    // ReplaceCount swaps the header's level count for -1 and for an 11-digit number. The rows
    // expect the game to read as two levels all the same.
    Write("minus.qbg", ReplaceCount(good, "-1"));
    Write("huge.qbg", ReplaceCount(good, "99999999999"));
    // The rows open these two files as games/no_hero.qbg and games/two_heroes.qbg.
    test::SaveBoards(D + "games/", "No Hero", 1, {{"#####", "#  +#", "#####"}});
    test::SaveBoards(D + "games/", "Two Heroes", 1, {{"######", "#H +H#", "######"}});
    // A folder whose name ends in .qbg, so a check on the name alone would take it for a game
    // file.
    fs::create_directories(D + "folder.qbg");
    Write("unreadable.qbg", good);
    // With no permissions the file cannot be opened, except by root. Its row is marked
    // NeedsPermissions for that reason.
    fs::permissions(D + "unreadable.qbg", fs::perms::none);
    // create_symlink(target, link): loop.qbg points to loop2.qbg and loop2.qbg points back, so
    // opening either fails with ELOOP.
    fs::create_symlink(D + "loop2.qbg", D + "loop.qbg");
    fs::create_symlink(D + "loop.qbg", D + "loop2.qbg");
    // Never created. A single name of 4000 characters is over the file-system name limit, so
    // opening it fails with "File name too long".
    Long = D + std::string(4000, 'a') + ".qbg";

    // Solution files for verify and improve.
    const std::string version = "Version 3.00\r\n";
    Write("good.sol", version + Line("Ann", "2R", 1));
    Write("garbage.sol", garbage);
    // Shaped like a solution line but with a step count of -1. The next file gives an 11-digit
    // count.
    Write("minus.sol", version + "1B -1 Ann|Corridors|2R 0\r\n");
    Write("huge.sol", version + "1B 99999999999 Ann|Corridors|2R 0\r\n");
    std::string many;
    // 50,000 "RL" pairs make 100,000 moves, the count the line declares.
    for (int i = 0; i < 50000; ++i) many += "RL";
    Write("many.sol", version + "1B 100000 Ann|Corridors|" + many + " 0\r\n");
    // The length 3 keeps the NUL between 'A' and 'n'.
    Write("nul.sol", version + Replace(Line("Ann", "2R", 1), "Ann", std::string("A\0n", 3)));
    Write("controls.sol", version + Replace(Line("Ann", "2R", 1), "Ann", "A|n\x01\x1b"));
    // Two solutions with CR-only line ends. The row expects "2 solutions: 1 won, 1 failed".
    Write("cr.sol", Replace(version + Line("Ann", "2R", 1) + Line("Bob", "3R", 2), "\r\n", "\r"));
    Write("longline.sol", version + std::string(1 << 20, 'R') + "\r\n" + Line("Ann", "2R", 1));
    Write("big.sol", "");
    fs::resize_file(D + "big.sol", 100u << 20);
    // A single argument of 100,000 moves, put in wherever a row says "{MANY}".
    Many = std::string(100000, 'R');

    // Level sources for build.
    const std::string head = "Game: Hostile\r\nAuthor: Tester\r\nStars: 1\r\nLevel: One\r\n";
    // Source levels share one header. Each board row sits between bars.
    Write("nohero.lev", head + "|#####|\r\n|#  +#|\r\n|#####|\r\n");
    Write("twoheroes.lev", head + "|######|\r\n|#H +H#|\r\n|######|\r\n");
    Write("goodsrc.lev", head + "|#####|\r\n|#H +#|\r\n|#####|\r\n");
    Write("garbage.lev", garbage);
    // One board row of 1 MiB.
    Write("wide.lev", head + "|" + std::string(1 << 20, '#') + "|\r\n");

    // Data folders for the catalogue's start-up, each with one hostile file beside good ones.
    const std::string hof = "1 9 2 Corridors|Ann\r\n";
    Start("sol-garbage", {{"quimbo.sol", garbage}, {"quimbo.hof", hof}});
    // Start first writes the empty file, so the resize must come after it.
    Start("sol-big", {{"quimbo.sol", ""}, {"quimbo.hof", hof}});
    fs::resize_file(D + "start-sol-big/data/quimbo.sol", 100u << 20);
    Start("sol-zero", {{"quimbo.hof", hof}});
    // A solution file that gives zero bytes without end.
    fs::create_symlink("/dev/zero", D + "start-sol-zero/data/quimbo.sol");
    // The version line of many.sol and huge.sol is cut off, so the joined file has one header and
    // three hostile lines. Only the good line after the 1 MiB line is expected to load.
    Start("sol-lines", {{"quimbo.sol", test::ReadAll(D + "longline.sol") +
                                           test::ReadAll(D + "many.sol").substr(version.size()) +
                                           test::ReadAll(D + "huge.sol").substr(version.size())}});
    Start("sol-cr", {{"quimbo.sol", test::ReadAll(D + "cr.sol")}});
    Start("hof-garbage", {{"quimbo.sol", test::ReadAll(D + "good.sol")}, {"quimbo.hof", garbage}});
    Start("hof-big", {{"quimbo.sol", test::ReadAll(D + "good.sol")}, {"quimbo.hof", ""}});
    fs::resize_file(D + "start-hof-big/data/quimbo.hof", 100u << 20);
    // Records with -1 seconds, 99999999999 steps, a bar and control byte in the name, a NUL in the
    // game name (hence the length 21) and a player of 1 MiB, followed by the one good record.
    Start("hof-hostile", {{"quimbo.sol", test::ReadAll(D + "good.sol")},
                          {"quimbo.hof",
                           "1 -1 2 Corridors|Ann\r\n1 9 99999999999 Corridors|Bob\r\n"
                           "1 9 2 Corridors|A|n\x01\r\n" +
                               std::string("1 9 2 Corri\0dors|Cy\r\n", 21) + "1 9 2 Corridors|" +
                               std::string(1 << 20, 'x') + "\r\n" + hof}});
    // A garbage file under a .sox name, beside a good solution file.
    Start("sox-garbage", {{"quimbo.sol", test::ReadAll(D + "good.sol")}, {"new.sox", garbage}});
    Start("sox-folder", {{"quimbo.sol", test::ReadAll(D + "good.sol")}});
    // A folder with an update file's name must be passed over.
    fs::create_directories(D + "start-sox-folder/data/folder.sox");
    Start("games-hostile", {{"quimbo.sol", test::ReadAll(D + "good.sol")}});
    // Each damaged game file from above is copied next to the good one. The row expects "3 games",
    // so most of them are not listed.
    for (const char* bad : {"empty", "garbage", "longline", "longlast", "big", "nulname",
                            "nulboard", "controls", "minus", "huge"}) {
      fs::copy_file(D + bad + ".qbg", D + "start-games-hostile/games/" + bad + ".qbg");
    }
    fs::create_directories(D + "start-games-hostile/games/folder.qbg");
    // Relative targets resolve inside the games folder itself, which makes a loop there as well.
    fs::create_symlink("loop2.qbg", D + "start-games-hostile/games/loop.qbg");
    fs::create_symlink("loop.qbg", D + "start-games-hostile/games/loop2.qbg");
    fs::create_symlink("/dev/zero", D + "start-games-hostile/games/zero.qbg");
    // The data folder is replaced by a regular file of the same name.
    Start("data-is-a-file", {});
    fs::remove_all(D + "start-data-is-a-file/data");
    Write("start-data-is-a-file/data", "not a folder");
  }

  // A data folder and a game folder with the good game, under "start-<name>".
  void Start(const std::string& name,
             const std::vector<std::pair<std::string, std::string>>& dataFiles) const {
    // Each start-up folder has its own root, so no row sees another row's data.
    const std::string root = D + "start-" + name + "/";
    fs::create_directories(root + "data");
    fs::create_directories(root + "games");
    // Every root holds the good game, which the expected "1 games" counts.
    fs::copy_file(D + "good.qbg", root + "games/corridors.qbg");
    for (const auto& [file, bytes] : dataFiles) test::WriteAll(root + "data/" + file, bytes);
  }

  // Each new search starts after the inserted text, so a `to` that contains `from` is not replaced
  // again.
  static std::string Replace(std::string s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos;
         at = s.find(from, at + to.size())) {
      s.replace(at, from.size(), to);
    }
    return s;
  }
  // The game file with its level count (after the checksum on the third line) replaced.
  static std::string ReplaceCount(std::string s, const std::string& count) {
    // Start of the third line, just past the second '\n'. The count is the run of digits after the
    // first blank there. For example, with -1 a count of "2" becomes "-1".
    std::size_t third = s.find('\n', s.find('\n') + 1) + 1;
    const std::size_t blank = s.find(' ', third);
    const std::size_t letters = s.find_first_not_of("0123456789", blank + 1);
    s.replace(blank + 1, letters - blank - 1, count);
    return s;
  }
  // The same bytes SolLine writes, for the Corridors game with 2 stars.
  static std::string Line(const std::string& holder, const std::string& moves, int level) {
    TLevSol s;
    s.SetName(holder);
    s.SetMovesText(moves);
    TTextWriter out;
    s.WriteSol(out, "Corridors", level, 2);
    return out.Text();
  }
  // `name` may hold subfolders, as in "start-data-is-a-file/data".
  void Write(const std::string& name, const std::string& bytes) const {
    test::WriteAll(D + name, bytes);
  }

  // The placeholders of a row's arguments filled in.
  std::vector<std::string> Args(const std::vector<std::string>& row) const {
    std::vector<std::string> out;
    for (const std::string& a : row) {
      if (a == "{LONG}") {
        out.push_back(Long);
      } else if (a == "{MANY}") {
        out.push_back(Many);
      } else {
        out.push_back(Replace(a, "{D}", D));
      }
    }
    return out;
  }

  // Owns the folder. It lives as long as HostileFiles, which TearDownTestSuite deletes.
  test::TempDir Dir;
  std::string D, Long, Many;
};

// The arguments of the start-up probe on the folders made by HostileFiles::Start.
std::vector<std::string> Start(const std::string& name) {
  return {"{D}start-" + name + "/data", "{D}start-" + name + "/games"};
}

// One row of expectations for one run: which program, its arguments, the exit status it must give
// and text its output must contain.
struct THostileRow {
  const char* Name;
  const char* Program;  // "cli" or "startup"
  std::vector<std::string> Args;
  int Exit;
  const char* Message;  // found in what the program printed
  // Set on the one row that relies on file permissions.
  bool NeedsPermissions = false;
};
// Lets the test framework show a row by its name instead of by its raw bytes.
void PrintTo(const THostileRow& row, std::ostream* out) {
  *out << row.Name;
}

// Built once on first use and shared by the instantiation and by every run of the test.
const std::vector<THostileRow>& Rows() {
  static const std::vector<THostileRow> rows = {
      {"no command", "cli", {}, 2, "no command given"},
      {"unknown command", "cli", {"frobnicate"}, 2, "unknown command frobnicate"},
      {"empty game file", "cli", {"show", "{D}empty.qbg", "1"}, 1, "empty.qbg: "},
      {"binary garbage", "cli", {"show", "{D}garbage.qbg", "1"}, 1, "garbage.qbg: "},
      {"a first line of 1 MB", "cli", {"check", "{D}longline.qbg"}, 1, "longline.qbg: "},
      {"a last line of 1 MB", "cli", {"check", "{D}longlast.qbg"}, 1, "longlast.qbg: "},
      {"a game file of 100 MB", "cli", {"show", "{D}big.qbg", "1"}, 1, "larger than"},
      {"/dev/zero as a game file", "cli", {"show", "/dev/zero", "1"}, 1, "not a regular file"},
      {"CR-only line ends", "cli", {"check", "{D}cr.qbg"}, 0, "(Moderate, 2 levels)"},
      {"LF-only line ends", "cli", {"check", "{D}lf.qbg"}, 0, "(Moderate, 2 levels)"},
      {"a NUL byte in the name", "cli", {"check", "{D}nulname.qbg"}, 1, "nulname.qbg: "},
      // A character that is no cell letter reads as an empty cell, as the blank it replaced.
      {"a NUL byte on the board", "cli", {"check", "{D}nulboard.qbg"}, 0, "(Moderate, 2 levels)"},
      {"a bar and control bytes in the name",
       "cli",
       {"check", "{D}controls.qbg"},
       1,
       "controls.qbg: "},
      // A whole game is read up to its "END": the count in its header is not trusted.
      {"a level count of -1", "cli", {"check", "{D}minus.qbg"}, 0, "(Moderate, 2 levels)"},
      {"a level count of 99999999999", "cli", {"check", "{D}huge.qbg"}, 0, "(Moderate, 2 levels)"},
      {"a level with no hero", "cli", {"check", "{D}games/no_hero.qbg"}, 0, "UNPLAYABLE"},
      // The rule of a playable level asks for a hero and food, and says nothing of a second hero.
      {"a level with two heroes",
       "cli",
       {"check", "{D}games/two_heroes.qbg"},
       0,
       "1  playable    L1"},
      {"playing a level with two heroes",
       "cli",
       {"play", "{D}games/two_heroes.qbg", "1", "9R"},
       0,
       "status: "},
      {"a folder where a game file is expected",
       "cli",
       {"show", "{D}folder.qbg", "1"},
       1,
       "not a regular file"},
      // Skipped when the tests run as root (as in CI), whom permissions do not stop.
      {"an unreadable game file",
       "cli",
       {"show", "{D}unreadable.qbg", "1"},
       1,
       "Permission denied",
       true},
      {"a loop of symbolic links",
       "cli",
       {"show", "{D}loop.qbg", "1"},
       1,
       "Too many levels of symbolic links"},
      {"a path of 4000 characters", "cli", {"show", "{LONG}", "1"}, 1, "File name too long"},
      {"level -1", "cli", {"show", "{D}good.qbg", "-1"}, 2, "no such level"},
      {"level 99999999999",
       "cli",
       {"show", "{D}good.qbg", "99999999999"},
       2,
       "LEVEL must be a number"},
      {"100 000 moves", "cli", {"play", "{D}good.qbg", "1", "{MANY}"}, 1, "more than"},
      {"a move count of 99999999999",
       "cli",
       {"play", "{D}good.qbg", "1", "99999999999R"},
       1,
       "more than"},
      // A character of a move text that is no digit and no direction is passed over.
      {"a move count of -1", "cli", {"play", "{D}good.qbg", "1", "-1R"}, 0, "moves: R\n"},
      {"moves of control bytes",
       "cli",
       {"play", "{D}good.qbg", "1", "R\x01\x1bL"},
       0,
       "moves: RL\n"},
      {"a solution file of garbage",
       "cli",
       {"verify", "{D}garbage.sol", "{D}games"},
       1,
       "damaged solution line"},
      {"a solution of -1 steps",
       "cli",
       {"verify", "{D}minus.sol", "{D}games"},
       1,
       "damaged solution line"},
      {"a solution of 99999999999 steps",
       "cli",
       {"verify", "{D}huge.sol", "{D}games"},
       1,
       "damaged solution line"},
      {"a solution of 100 000 moves",
       "cli",
       {"verify", "{D}many.sol", "{D}games"},
       1,
       "damaged solution line"},
      {"a NUL byte in a holder's name",
       "cli",
       {"verify", "{D}nul.sol", "{D}games"},
       1,
       "damaged solution line"},
      {"a bar and control bytes in a holder's name",
       "cli",
       {"verify", "{D}controls.sol", "{D}games"},
       1,
       "damaged solution line"},
      {"a solution file with CR-only line ends",
       "cli",
       {"verify", "{D}cr.sol", "{D}games"},
       1,
       "2 solutions: 1 won, 1 failed"},
      {"a solution line of 1 MB",
       "cli",
       {"verify", "{D}longline.sol", "{D}games"},
       1,
       "2 solutions: 1 won, 1 failed"},
      {"a solution file of 100 MB", "cli", {"verify", "{D}big.sol", "{D}games"}, 1, "larger than"},
      {"/dev/zero as a solution file",
       "cli",
       {"verify", "/dev/zero", "{D}games"},
       1,
       "not a regular file"},
      {"a folder as the solution file",
       "cli",
       {"verify", "{D}folder.qbg", "{D}games"},
       1,
       "not a regular file"},
      {"a file as the game folder",
       "cli",
       {"verify", "{D}good.sol", "{D}good.qbg"},
       1,
       "no game file"},
      {"a source level with no hero", "cli", {"build", "{D}nohero.lev", "{D}run"}, 1, "hero"},
      {"a source level with two heroes", "cli", {"build", "{D}twoheroes.lev", "{D}run"}, 1, "hero"},
      {"a source of garbage", "cli", {"build", "{D}garbage.lev", "{D}run"}, 1, "garbage.lev"},
      {"a source row of 1 MB", "cli", {"build", "{D}wide.lev", "{D}run"}, 1, "wide.lev"},
      {"a file as the folder to build into",
       "cli",
       {"build", "{D}goodsrc.lev", "{D}good.qbg"},
       1,
       "Error writing game to disk"},
      {"a memory limit of -1",
       "cli",
       {"solve", "{D}good.qbg", "1", "--max-memory", "-1"},
       2,
       "--max-memory"},
      {"a board limit of 99999999999",
       "cli",
       {"solve", "{D}good.qbg", "1", "--max-states", "99999999999"},
       0,
       "optimal"},
      {"a folder as the update file",
       "cli",
       {"improve", "{D}good.sol", "{D}games", "--output", "{D}folder.qbg"},
       0,
       "0 of 1"},
      {"start-up: a solution file of garbage", "startup", Start("sol-garbage"), 0,
       "1 games, 0 solutions, 0 records"},
      {"start-up: a solution file of 100 MB", "startup", Start("sol-big"), 0,
       "1 games, 0 solutions"},
      {"start-up: /dev/zero as the solution file", "startup", Start("sol-zero"), 0,
       "1 games, 0 solutions"},
      {"start-up: solution lines of 1 MB, 100 000 moves, 99999999999 steps", "startup",
       Start("sol-lines"), 0, "1 games, 1 solutions"},
      {"start-up: a solution file with CR-only line ends", "startup", Start("sol-cr"), 0,
       "1 games, 2 solutions"},
      {"start-up: a hall of fame of garbage", "startup", Start("hof-garbage"), 0,
       "1 games, 1 solutions, 0 records"},
      {"start-up: a hall of fame of 100 MB", "startup", Start("hof-big"), 0,
       "Error in TLogDB.Load()"},
      {"start-up: records with -1, 99999999999, bars, NUL bytes and names of 1 MB", "startup",
       Start("hof-hostile"), 0, "1 games, 1 solutions, 3 records"},
      {"start-up: an update file of garbage", "startup", Start("sox-garbage"), 0,
       "1 games, 1 solutions"},
      {"start-up: a folder named as an update file", "startup", Start("sox-folder"), 0,
       "1 games, 1 solutions"},
      // The catalogue reads only the headers: the files whose names merely were damaged are
      // listed under their cleaned names, and tell what they are when they are opened.
      {"start-up: hostile game files beside a good one", "startup", Start("games-hostile"), 0,
       "3 games, 1 solutions"},
      {"start-up: a file where the data folder is expected", "startup", Start("data-is-a-file"), 0,
       "1 games, 0 solutions"},
  };
  // The same vector each time, so the parameters handed to the tests stay valid.
  return rows;
}

class HostileInputs : public ::testing::TestWithParam<THostileRow> {
 protected:
  // Runs once before the first row, so the files are made once per suite and not once per row.
  static void SetUpTestSuite() { files = new HostileFiles; }
  static void TearDownTestSuite() {
    delete files;
    files = nullptr;
  }
  static HostileFiles* files;
};
HostileFiles* HostileInputs::files = nullptr;

TEST_P(HostileInputs, endsWithItsStatusAndMessage) {
  const THostileRow& row = GetParam();
  if (row.NeedsPermissions && ::geteuid() == 0) {
    GTEST_SKIP() << "permissions do not apply to root";
  }
  // Rows named "cli" run the command-line tool. All other rows run the start-up probe.
  const std::string program = std::string(row.Program) == "cli" ? QUIMBO_CLI : QUIMBO_PROBE;
  // The child's output files go in the shared folder and are rewritten by each row.
  const test::TChildResult r = test::RunChild(program, files->Args(row.Args), files->D, kBound);
  // Only the first 2000 characters go into failure messages. The message is still searched in the
  // whole output.
  const std::string output = r.Output.substr(0, 2000);
  // Stops here, because a killed child would otherwise fail the next checks as well.
  ASSERT_FALSE(r.Hung) << output;
  ASSERT_EQ(r.Signal, 0) << output;
  EXPECT_EQ(r.Exit, row.Exit) << output;
  EXPECT_NE(r.Output.find(row.Message), std::string::npos) << output;
  // Puts the peak into the test report, even for rows that pass.
  RecordProperty("peak_kb", static_cast<int>(r.PeakKb));
  EXPECT_LT(r.PeakKb, kPeakKb);
}

// TRowName gives each generated test a name made from its row.
INSTANTIATE_TEST_SUITE_P(CommandLine, HostileInputs, ::testing::ValuesIn(Rows()), test::TRowName());

}  // namespace
}  // namespace qb
