// The installed game: `cmake --install` into a staging folder puts every file in its place, and
// the installed program, started from an empty home folder on a virtual X server, plays a
// shipped level, keeps the player's files in the XDG data folder, never writes to the installed
// folders, and runs once however often it is started.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <set>
#include <sstream>

#include "support/temp_dir.h"
#include "window/x_session.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;
using namespace std::chrono_literals;

// Installs the build into `stage` (as DESTDIR, prefix /usr); the installer's output on failure.
std::string InstallInto(const std::string& stage) {
  QProcess install;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DESTDIR", QString::fromStdString(stage));
  install.setProcessEnvironment(env);
  install.setProcessChannelMode(QProcess::MergedChannels);
  install.start(QUIMBO_CMAKE, {"--install", QUIMBO_BUILD_DIR, "--prefix", "/usr"});
  if (!install.waitForFinished(300000) || install.exitCode() != 0) {
    return "install failed: " + install.readAll().toStdString();
  }
  return {};
}

// Every file under a folder, relative to it.
std::set<std::string> FilesUnder(const std::string& folder) {
  std::set<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file()) files.insert(fs::relative(it->path(), folder).string());
  }
  return files;
}

// Runs a checker when it is there; its output when it failed, empty when it passed or is missing.
std::string Validate(const QString& tool, const QStringList& args) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) return {};
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(tool, args);
  if (!p.waitForFinished(60000)) return (tool + " did not end").toStdString();
  return p.exitCode() == 0 ? std::string() : p.readAll().toStdString();
}

TEST(InstalledLayout, EveryFileLandsInItsPlace) {
  test::TempDir dir;
  const std::string stage = dir.Folder() + "stage";
  ASSERT_EQ(InstallInto(stage), "");
  const std::string usr = stage + "/usr/";
  const std::set<std::string> files = FilesUnder(usr);
  for (const char* file : {
           "bin/quimbo",
           "bin/quimbo-cli",
           "share/quimbo/qb_start.sox",
           "share/quimbo/qbg/garden_gate.qbg",
           "share/quimbo/qbx/German.qbx",
           "share/quimbo/img/qb_pic.bmp",
           "share/quimbo/help/German/welcome.html",
           "share/applications/org.quimbo.Quimbo.desktop",
           "share/metainfo/org.quimbo.Quimbo.metainfo.xml",
           "share/icons/hicolor/16x16/apps/org.quimbo.Quimbo.png",
           "share/icons/hicolor/48x48/apps/org.quimbo.Quimbo.png",
           "share/icons/hicolor/64x64/apps/org.quimbo.Quimbo.png",
           "share/icons/hicolor/256x256/apps/org.quimbo.Quimbo.png",
           "share/man/man6/quimbo.6",
           "share/man/man6/quimbo-cli.6",
           "share/doc/quimbo/index.html",
           "share/doc/quimbo/English/index.html",
           "share/doc/quimbo/French/game_editor.html",
       }) {
    EXPECT_EQ(files.count(file), 1u) << file;
  }
  // Every language's sound themes came along.
  EXPECT_TRUE(fs::is_directory(usr + "share/quimbo/wav/Classic"));
  // Nothing lands outside the prefix.
  for (const auto& entry : fs::directory_iterator(stage)) {
    EXPECT_EQ(entry.path().filename(), "usr") << entry.path();
  }
  EXPECT_EQ(
      Validate("desktop-file-validate",
               {QString::fromStdString(usr + "share/applications/org.quimbo.Quimbo.desktop")}),
      "");
  EXPECT_EQ(
      Validate("appstreamcli",
               {"validate", "--no-net",
                QString::fromStdString(usr + "share/metainfo/org.quimbo.Quimbo.metainfo.xml")}),
      "");
  // The programs answer without a display.
  QProcess help;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  help.setProcessEnvironment(env);
  help.start(QString::fromStdString(usr + "bin/quimbo"), {"--version"});
  ASSERT_TRUE(help.waitForFinished(30000));
  EXPECT_EQ(help.exitCode(), 0);
  EXPECT_EQ(help.readAllStandardOutput().trimmed(), "Quimbo 3.00");
}

// The keys of a run-length solution ("2D3R" is Down Down Right Right Right).
QStringList KeysOf(const std::string& moves) {
  QStringList keys;
  int count = 0;
  for (char c : moves) {
    if (c >= '0' && c <= '9') {
      count = count * 10 + (c - '0');
      continue;
    }
    const char* key = c == 'U' ? "Up" : c == 'D' ? "Down" : c == 'L' ? "Left" : "Right";
    for (int i = 0; i < std::max(count, 1); ++i) keys << key;
    count = 0;
  }
  return keys;
}

// The moves of a level's solution in a solution file ("1A 29 Designer|Garden Gate|2D2R...").
std::string MovesOf(const std::string& file, const std::string& game, int level) {
  std::istringstream in(test::ReadAll(file));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(std::to_string(level), 0) != 0) continue;
    const std::string marker = "|" + game + "|";
    const auto at = line.find(marker);
    if (at == std::string::npos) continue;
    std::string moves = line.substr(at + marker.size());
    return moves.substr(0, moves.find(' '));
  }
  return {};
}

class InstalledGame : public test::XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    stage = dir.Folder() + "stage";
    ASSERT_EQ(InstallInto(stage), "");
    home = dir.Folder() + "home/";
    fs::create_directories(home);
    usr = stage + "/usr/";
  }

  std::string stage, usr;
};

TEST_F(InstalledGame, PlaysAShippedLevelKeepsThePlayersFilesApartAndRunsOnce) {
  const std::set<std::string> installed = FilesUnder(stage);
  Start(quimbo, usr + "bin/quimbo");
  const QString main = ChoosePlayer("Tester");
  ASSERT_FALSE(main.isEmpty()) << "no main window for the player";

  // A later start hands over to the running game and ends at once, showing nothing.
  Start(second, usr + "bin/quimbo", {"--no-splash", "garden_gate.qbg"});
  ASSERT_TRUE(second.waitForFinished(60000)) << "the second start did not end";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(quimbo.state(), QProcess::Running);

  // Enter loads a game; the list offers the only easy one.
  Xdo({"windowfocus", "--sync", main});
  Xdo({"key", "Return"});
  ASSERT_FALSE(Focus("^ Quimbo$").isEmpty()) << "no game list";
  Xdo({"key", "Return"});
  ASSERT_TRUE(WaitFor(
      [&] {
        return Xdo({"getwindowname", main}).endsWith("> Garden Gate");
      },
      60s))
      << "the game was not loaded";

  // The shipped best solution of level 1, step by step.
  const std::string moves = MovesOf(usr + "share/quimbo/qb_start.sox", "Garden Gate", 1);
  ASSERT_FALSE(moves.empty());
  Xdo({"windowfocus", "--sync", main});
  Xdo(QStringList{"key", "--delay", "350"} + KeysOf(moves));
  const std::string data = home + ".local/share/Quimbo/";
  ASSERT_TRUE(WaitFor(
      [&] {
        return test::ReadAll(data + "quimbo.hof").find("Garden Gate|Tester") != std::string::npos;
      },
      60s))
      << "the won level was not recorded";

  ASSERT_TRUE(CloseFromMenu(main)) << "closing asked nothing";
  ASSERT_TRUE(quimbo.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(quimbo.exitCode(), 0) << quimbo.readAllStandardError().right(3000).toStdString();

  // The player's files are in the XDG data folder, the shipped solutions merged into them.
  const std::string ini = test::ReadAll(data + "quimbo.ini");
  EXPECT_NE(ini.find("Player=Tester\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Game=Garden Gate\r\n"), std::string::npos) << ini;
  EXPECT_NE(test::ReadAll(data + "quimbo.sol").find("Odds and Ends"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(data + "qbg"));
  EXPECT_FALSE(fs::exists(data + "qb_start.sox"));  // merged and removed
  // The installed folders are as they were installed.
  EXPECT_EQ(FilesUnder(stage), installed);
}

}  // namespace
}  // namespace qb
