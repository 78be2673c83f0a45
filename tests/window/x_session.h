#pragma once
// A virtual X server for tests that drive the real program like a person would, with xdotool.
// Every wait is generous and only waits; nothing is judged by how long it took.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/temp_dir.h"

namespace qb::test {

using namespace std::chrono_literals;

// Polls `check` until it holds or `limit` has passed.
inline bool WaitFor(const std::function<bool()>& check, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (check()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return check();
}

class XSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
      GTEST_SKIP() << "Xvfb and xdotool are needed to drive the real window (packages xvfb, "
                      "xdotool); skipped.";
    }
    if (!QCoreApplication::instance()) {
      static int argc = 1;
      static char name[] = "quimbo-x-tests";
      static char* argv[] = {name, nullptr};
      app = std::make_unique<QCoreApplication>(argc, argv);
    }
    std::filesystem::create_directories(dir.Folder() + "tmp");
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
    for (QProcess* p : {&quimbo, &second}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(10000);
      }
    }
    if (xvfb.state() != QProcess::NotRunning) {
      xvfb.terminate();
      if (!xvfb.waitForFinished(10000)) xvfb.kill();
    }
  }

  // The environment of the programs on the virtual display, with `home` as the home folder.
  QProcessEnvironment Environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", QString::fromStdString(home));
    env.remove("XDG_DATA_HOME");
    env.remove("XDG_CONFIG_HOME");
    // A running game is found through a socket in the temporary folder: one of the test's own
    // keeps its games apart from any other game of the same user.
    env.insert("TMPDIR", QString::fromStdString(dir.Folder() + "tmp"));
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

  // Starts the program with the given file and arguments in the session.
  void Start(QProcess& p, const std::string& file, const QStringList& args = {"--no-splash"}) {
    p.setProcessEnvironment(Environment());
    p.setProgram(QString::fromStdString(file));
    p.setArguments(args);
    p.setWorkingDirectory(QString::fromStdString(home));
    p.start();
    ASSERT_TRUE(p.waitForStarted(20000));
  }

  // The player box takes the name; returns the main window of the player.
  QString ChoosePlayer(const QString& name) {
    // A box's caption is a blank and the title.
    if (Focus("^ Quimbo$").isEmpty()) return {};
    Xdo({"type", "--delay", "80", name.toLower()});
    Xdo({"key", "Return"});
    return Focus("^ Quimbo: " + name + "$");
  }

  // Closes the program from its menu and says goodbye; true when it was asked.
  bool CloseFromMenu(const QString& main) {
    // While "Well Done!" shows, the menu is shut, so try again until the question comes.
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
    if (!asked) return false;
    Focus("^ Quimbo$");
    Xdo({"key", "Return"});  // Yes, goodbye
    return true;
  }

  TempDir dir;
  std::string home;
  std::unique_ptr<QCoreApplication> app;
  QProcess xvfb;
  QProcess quimbo;
  QProcess second;
  QString display;
};

}  // namespace qb::test
