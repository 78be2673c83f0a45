// The real program on a virtual X server, driven like a person would: a player name typed in,
// a game loaded from the list, two steps that win the first level, and the program closed from
// its menu. Every wait is generous and only waits; nothing is judged by how long it took.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "games/qb_mapset.h"
#include "support/games.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Polls `check` until it holds or `limit` has passed.
bool WaitFor(const std::function<bool()>& check, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (check()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return check();
}

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
      GTEST_SKIP() << "Xvfb and xdotool are needed to drive the real window (packages xvfb, "
                      "xdotool); skipped.";
    }
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "quimbo-e2e-tests";
      static char* argv[] = {name, nullptr};
      app = std::make_unique<QCoreApplication>(argc, argv);
    }
    PrepareProgramFolder();
    // The server writes the display number it took to the given descriptor.
    xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb.waitForStarted(20000));
    ASSERT_TRUE(WaitFor(
        [&] {
          xvfb.waitForReadyRead(200);
          display += QString::fromLatin1(xvfb.readAllStandardOutput());
          return display.contains('\n');
        },
        30s))
        << "the virtual X server gave no display number";
    display = ":" + display.trimmed();
  }

  void TearDown() override {
    if (quimbo.state() != QProcess::NotRunning) {
      quimbo.kill();
      quimbo.waitForFinished(10000);
    }
    if (xvfb.state() != QProcess::NotRunning) {
      xvfb.terminate();
      if (!xvfb.waitForFinished(10000)) xvfb.kill();
    }
  }

  // A program folder of its own: the binary, the pictures, and a game of three corridors.
  void PrepareProgramFolder() {
    program = dir.Folder() + "program/";
    fs::create_directories(program + "qbg");
    fs::copy_file(QUIMBO_BINARY, program + "quimbo");
    fs::copy(std::string(QUIMBO_DATA_DIR) + "img", program + "img", fs::copy_options::recursive);
    TMapSet g;
    g.SetFolder(program + "qbg/");
    test::MakeGame(g, "Corridors", 3);
    g.SaveGame();
  }

  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", QString::fromStdString(dir.Folder()));
    env.insert("XDG_DATA_HOME", QString::fromStdString(dir.Folder() + "xdg"));
    // In a sanitizer build the system's D-Bus library leaves a buffer behind at exit, which is
    // none of ours; every other sanitizer check stays on.
    const QString asan = env.value("ASAN_OPTIONS");
    env.insert("ASAN_OPTIONS", (asan.isEmpty() ? "" : asan + ":") + "detect_leaks=0");
    return env;
  }

  // Runs xdotool on the virtual display; its output without the last line end.
  QString Xdo(const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(Environment());
    p.start("xdotool", args);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  }

  // The newest visible window whose name matches the pattern; empty when there is none.
  QString Window(const QString& pattern) const {
    return Xdo({"search", "--onlyvisible", "--name", pattern}).section('\n', -1);
  }

  // Waits for a window and gives it the keyboard.
  QString Focus(const QString& pattern) {
    QString id;
    if (!WaitFor([&] { return !(id = Window(pattern)).isEmpty(); }, 60s)) return {};
    Xdo({"windowfocus", "--sync", id});
    return id;
  }

  std::string ProgramFile(const std::string& name) const { return test::ReadAll(program + name); }

  test::TempDir dir;
  std::string program;
  std::unique_ptr<QCoreApplication> app;
  QProcess xvfb;
  QProcess quimbo;
  QString display;
};

TEST_F(EndToEndTest, ChooseAPlayerLoadAGameWinALevelAndQuit) {
  quimbo.setProcessEnvironment(Environment());
  quimbo.setProgram(QString::fromStdString(program + "quimbo"));
  quimbo.setArguments({"--no-splash"});
  quimbo.setWorkingDirectory(QString::fromStdString(dir.Folder()));
  quimbo.start();
  ASSERT_TRUE(quimbo.waitForStarted(20000));

  // The player box: a box's caption is a blank and the title.
  ASSERT_FALSE(Focus("^ Quimbo$").isEmpty()) << "no player box";
  Xdo({"type", "--delay", "80", "tester"});
  Xdo({"key", "Return"});
  const QString main = Focus("^ Quimbo: Tester$");
  ASSERT_FALSE(main.isEmpty()) << "no main window for the player";

  // Enter loads a game; the list offers the only one.
  Xdo({"key", "Return"});
  ASSERT_FALSE(Focus("^ Quimbo$").isEmpty()) << "no game list";
  Xdo({"key", "Return"});
  ASSERT_TRUE(WaitFor(
      [&] {
        return Xdo({"getwindowname", main}).endsWith("> Corridors");
      },
      60s))
      << "the game was not loaded";

  // Level 1 is a hero, a blank and a piece of food: two steps right win it.
  Xdo({"windowfocus", "--sync", main});
  Xdo({"key", "--delay", "300", "Right", "Right"});
  ASSERT_TRUE(WaitFor(
      [&] { return ProgramFile("quimbo.sol").find("Corridors") != std::string::npos; }, 60s))
      << "the won level was not recorded";

  // Close from the menu; while "Well Done!" shows, the menu is shut, so try again until the
  // question comes.
  const bool asked = WaitFor(
      [&] {
        Xdo({"windowfocus", "--sync", main});
        Xdo({"key", "alt+f"});
        Xdo({"key", "x"});
        if (WaitFor([&] { return !Window("^ Quimbo$").isEmpty(); }, 3s)) return true;
        Xdo({"key", "Escape"});
        return false;
      },
      90s);
  ASSERT_TRUE(asked) << "closing asked nothing";
  Focus("^ Quimbo$");
  Xdo({"key", "Return"});  // Yes, goodbye
  ASSERT_TRUE(quimbo.waitForFinished(60000)) << "the program did not end";
  EXPECT_EQ(quimbo.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(quimbo.exitCode(), 0) << quimbo.readAllStandardError().right(3000).toStdString();

  const std::string ini = ProgramFile("quimbo.ini");
  EXPECT_NE(ini.find("Player=Tester\r\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Game=Corridors\r\n"), std::string::npos) << ini;
  EXPECT_TRUE(fs::exists(program + "backup"));
}

}  // namespace
}  // namespace qb
