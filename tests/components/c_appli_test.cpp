// One running instance, with real processes: later starts hand their parameters to the running
// one, ask it to come forward and end; a socket left behind by a crash does not stop a new start.

#include "components/c_appli.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <deque>
#include <memory>
#include <string>

namespace qb {
namespace {

// Each test starts real appli_instance processes under its own random program identifier, so
// instances from different tests never find one another; anything still running is killed at the
// end.
class AppliProcesses : public ::testing::Test {
 protected:
  // A new random number per test gives service names such as QBTEST123-<uid> and
  // QBTEST123-<uid>-2.
  void SetUp() override { Id = QString("QBTEST%1").arg(QRandomGenerator::global()->generate()); }

  // Without this kill, a test that fails early would leave a process listening until its own
  // one-minute timer ends.
  void TearDown() override {
    for (auto& p : Started) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
    }
  }

  // The identifier and allowed count go first, as appli_instance reads them; the environment
  // carries APPLI_PASSING and APPLI_FOUND to the child.
  QProcess& Start(int allowed, const QStringList& params = {},
                  const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::SeparateChannels);
    p->start(QUIMBO_APPLI_INSTANCE, QStringList{Id, QString::number(allowed)} + params);
    EXPECT_TRUE(p->waitForStarted(5000));
    // The QProcess lives on the heap, owned by Started, so references handed to tests stay valid
    // as later starts are added.
    Started.push_back(std::move(p));
    return *Started.back();
  }

  // Waits for a line of the process's output; true when it came.
  static bool Await(QProcess& p, const QString& line, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    // Looks again at least every 100 ms, and once more after the limit, so a line that arrives at
    // the last moment still counts.
    while (t.elapsed() < ms) {
      if (Lines(p).contains(line)) return true;
      p.waitForReadyRead(100);
    }
    return Lines(p).contains(line);
  }

  static QStringList Lines(QProcess& p) {
    // readAllStandardOutput consumes what it returns, so output is kept per process in the static
    // map; without it, a second call would lose the earlier lines.
    Output[&p] += QString::fromLocal8Bit(p.readAllStandardOutput());
    // SkipEmptyParts drops the empty piece after the final newline.
    return Output[&p].split('\n', Qt::SkipEmptyParts);
  }

  // Starts an instance that is to run and waits until it listens.
  QProcess& Running(int allowed, int slot) {
    QProcess& p = Start(allowed);
    const QString service = Service(slot);
    EXPECT_TRUE(Await(p, "RUNNING " + service)) << Lines(p).join(" / ").toStdString();
    return p;
  }

  // Slot 1 is Id-uid; later slots add their number, so slot 2 gives Id-uid-2.
  QString Service(int slot) const {
    QString name = Id + "-" + QString::number(::getuid());
    if (slot > 1) name += "-" + QString::number(slot);
    return name;
  }

  // A surplus start ends by itself with code 0.
  static void Ends_As_Surplus(QProcess& p) {
    // ASSERT only returns from this helper; the calling test carries on.
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(Lines(p).contains("SURPLUS")) << Lines(p).join(" / ").toStdString();
    // Joining the lines catches a RUNNING line whatever service follows it.
    EXPECT_FALSE(Lines(p).join(' ').contains("RUNNING"));
  }

  QString Id;
  std::deque<std::unique_ptr<QProcess>> Started;
  static inline std::map<QProcess*, QString> Output;
};

TEST_F(AppliProcesses, SecondStartHandsOverItsParametersBringsTheFirstForwardAndEnds) {
  QProcess& first = Running(1, 1);
  // The empty third parameter must survive the hand-over, which is why the expected PARAMS line
  // ends with a bare bar.
  QProcess& second = Start(1, {"one", "two words", ""});
  Ends_As_Surplus(second);
  // The surplus start counts itself as the second instance.
  EXPECT_TRUE(Lines(second).contains("SECOND 2"));
  ASSERT_TRUE(Await(first, "RESTORE"));
  const QStringList got = Lines(first);
  // The parameters come first, each as it was given, then the request to come forward.
  EXPECT_EQ(got.indexOf("PARAMS one|two words|"), got.indexOf("RESTORE") - 1)
      << got.join(" / ").toStdString();
  EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(AppliProcesses, TheRunningInstanceTakesTheHintColourAndPause) {
  QProcess& first = Running(1, 1);
  EXPECT_TRUE(Await(first, "HINT #ffff80 800")) << Lines(first).join(" / ").toStdString();
}

TEST_F(AppliProcesses, SecondStartWithoutParametersOnlyBringsTheFirstForward) {
  QProcess& first = Running(1, 1);
  Ends_As_Surplus(Start(1));
  ASSERT_TRUE(Await(first, "RESTORE"));
  // No parameters means no PARAMS or PARAM line at all.
  for (const QString& line : Lines(first))
    EXPECT_FALSE(line.startsWith("PARAM")) << line.toStdString();
}

TEST_F(AppliProcesses, OneParameterAtATimeGivesOneCallEach) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With APPLI_PASSING at 0, each parameter arrives in its own PARAM line, in the order given.
  env.insert("APPLI_PASSING", "0");
  QProcess& first = Running(1, 1);
  Ends_As_Surplus(Start(1, {"a", "b"}, env));
  ASSERT_TRUE(Await(first, "RESTORE"));
  const QStringList got = Lines(first);
  EXPECT_TRUE(got.contains("PARAM a"));
  EXPECT_TRUE(got.contains("PARAM b"));
  EXPECT_LT(got.indexOf("PARAM a"), got.indexOf("PARAM b"));
}

TEST_F(AppliProcesses, WithTwoAllowedTheThirdStartActivatesAnEarlierOne) {
  QProcess& first = Running(2, 1);
  // The second instance takes slot 2 because one more is allowed.
  QProcess& second = Running(2, 2);
  QProcess& third = Start(2, {"x"});
  Ends_As_Surplus(third);
  EXPECT_TRUE(Lines(third).contains("SECOND 3"));
  // The instance found last is the one that comes forward.
  EXPECT_TRUE(Await(second, "RESTORE"));
  EXPECT_TRUE(Lines(second).contains("PARAMS x"));
  EXPECT_FALSE(Lines(first).contains("RESTORE"));
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(second.state(), QProcess::Running);
}

TEST_F(AppliProcesses, QuitLeavesTheRunningOneAlone) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // With faQuit, the surplus start hands over its parameter but sends no request to come forward.
  env.insert("APPLI_FOUND", QString::number(faQuit));
  QProcess& first = Running(1, 1);
  Ends_As_Surplus(Start(1, {"p"}, env));
  ASSERT_TRUE(Await(first, "PARAMS p"));
  // Gives a late RESTORE up to 300 ms to arrive before its absence is checked.
  first.waitForReadyRead(300);
  EXPECT_FALSE(Lines(first).contains("RESTORE"));
}

TEST_F(AppliProcesses, RestoreOnlyBringsTheFirstForwardAndRunsOn) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("APPLI_FOUND", QString::number(faRestore));
  QProcess& first = Running(1, 1);
  QProcess& second = Start(1, {}, env);
  EXPECT_TRUE(Await(first, "RESTORE"));
  // With faRestore, the second start does not end: it goes on to listen under the slot-2 service.
  EXPECT_TRUE(Await(second, "RUNNING " + Service(2)));
  EXPECT_EQ(second.state(), QProcess::Running);
}

TEST_F(AppliProcesses, SocketLeftByACrashedFirstInstanceDoesNotStopTheNextStart) {
  QProcess& crashed = Running(1, 1);
  crashed.kill();  // no chance to tidy up
  ASSERT_TRUE(crashed.waitForFinished(5000));
  // Checks the precondition first, so the test really covers a leftover socket.
  ASSERT_TRUE(QFileInfo::exists(QDir::temp().filePath(Service(1))))
      << "the crash was expected to leave its socket behind";
  // The new start takes slot 1 again despite the file left by the crash.
  QProcess& next = Running(1, 1);
  // And the new one is found by the start after it.
  QProcess& later = Start(1, {"again"});
  Ends_As_Surplus(later);
  EXPECT_TRUE(Await(next, "PARAMS again"));
}

TEST(Appli, OnlyOneComponentLivesAtATime) {
  auto first = std::make_unique<TApplicata>();
  try {
    TApplicata second;
    FAIL() << "a second component was made";
  } catch (const TDuplicateError& e) {
    EXPECT_STREQ(e.what(), "You can have only one TApplicata component in a project");
  }
  // Once the first component is destroyed, a new one may be made.
  first.reset();
  EXPECT_NO_THROW(TApplicata());
}

TEST(Appli, ProgramIdentifierIsTenLettersFromAToX) {
  TApplicata a;
  ASSERT_EQ(a.ProgramID.size(), 10);
  for (QChar c : a.ProgramID) {
    EXPECT_GE(c, QChar('A'));
    EXPECT_LE(c, QChar('X'));
  }
}

TEST(Appli, TheParameterCommandsLines) {
  // The first word names the command; one parameter follows it per element.
  EXPECT_EQ(TApplicata::ParamCommand(ppOneTurn, {"a", "b"}), (QStringList{"PARAMS", "a", "b"}));
  EXPECT_EQ(TApplicata::ParamCommand(ppOneParam, {"a"}), (QStringList{"PARAM", "a"}));
}

}  // namespace
}  // namespace qb
