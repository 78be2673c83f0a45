// The real program on a virtual X server, driven like a person would: a player name typed in,
// a game loaded from the list, two steps that win the first level, and the program closed from
// its menu.

#include <filesystem>

#include "games/qb_mapset.h"
#include "support/games.h"
#include "window/x_session.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::WaitFor;
using namespace std::chrono_literals;

class EndToEndTest : public test::XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    home = dir.Folder();
    PrepareProgramFolder();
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

  std::string ProgramFile(const std::string& name) const { return test::ReadAll(program + name); }

  std::string program;
};

TEST_F(EndToEndTest, ChooseAPlayerLoadAGameWinALevelAndQuit) {
  Start(quimbo, program + "quimbo");
  const QString main = ChoosePlayer("Tester");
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

  ASSERT_TRUE(CloseFromMenu(main)) << "closing asked nothing";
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
