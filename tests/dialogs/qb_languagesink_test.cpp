/*
 * Checks that reading a language file puts each block of texts into the dialog box registered for
 * it, and leaves the boxes as they were when the file is refused. The fixture builds every box
 * over one shared TBoxEnv and one TAllGames, then registers them in a TDialogLanguage, which
 * ReadLanguage or TLanguages fills. TestFile writes a file in which text n reads "T" and n in
 * three digits, so a test can tell which line landed in which control. Snapshot keys every text of
 * the boxes by box and control name, and Differences lists the keys that differ. Loading changes
 * global text tables, so TearDown resets them after each test.
 */
#include "dialogs/qb_languagesink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <map>

#include "control/qb_texts.h"
#include "dialog_support.h"
#include "dialogs/d_errbox.h"
#include "dialogs/qb_alertbox.h"
#include "dialogs/qb_champbox.h"
#include "dialogs/qb_congratbox.h"
#include "dialogs/qb_gamebox.h"
#include "dialogs/qb_namebox.h"
#include "dialogs/qb_playerbox.h"
#include "dialogs/qb_solbox.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "records/records_fixture.h"
#include "support/language_recorder.h"

namespace qb {
namespace {

using test::Child;
using test::WhenShown;

// The n-th text (1..145) of a test file.
std::string Text(int n) {
  // Pads the number to three digits: 7 gives "T007" and 145 gives "T145".
  const std::string s = std::to_string(n);
  // Appended, not "T" + ...: GCC 12 at -O3 takes that for an overlapping copy (bug 105651).
  return std::string("T").append(3 - s.size(), '0').append(s);
}

// Writes the version line, then each text line followed by a comment line, all ending in CR LF.
// The tests expect text n to arrive as Text(n), so the comment lines are not counted as texts.
std::string TestFile(const std::string& version = "2.37") {
  std::string f = version + "\r\n";
  for (int i = 1; i <= kLanguageTexts; ++i) f += Text(i) + "\r\n: comment\r\n";
  return f;
}

using TSnapshot = std::map<std::string, QString>;

// The keys whose texts differ, with both texts, for the failure message.
std::string Differences(const TSnapshot& a, const TSnapshot& b) {
  // An empty result means the snapshots agree, which is what the tests compare against. For
  // example, a = {x: "A"} and an empty b give "x: A / (none)".
  std::string out;
  for (const auto& [key, text] : a) {
    const auto it = b.find(key);
    const QString other = it == b.end() ? QStringLiteral("(none)") : it->second;
    if (other != text) out += key + ": " + text.toStdString() + " / " + other.toStdString() + "\n";
  }
  // Keys found in both maps were already compared by the first loop, so this loop only reports the
  // keys that a lacks.
  for (const auto& [key, text] : b) {
    if (!a.count(key)) out += key + ": (none) / " + text.toStdString() + "\n";
  }
  return out;
}

// Holds one of each box, so a loaded file has somewhere to put every block.
class DialogLanguageTest : public test::RecordsFixture {
 protected:
  // The order matters: the game file must exist before TAllGames reads the folders, all must exist
  // before the boxes that take *all, and sol must exist before champ, which takes *sol.
  void SetUp() override {
    AddGameFile("Alpha", 1, 1);
    all = std::make_unique<TAllGames>(folders);
    errBox = std::make_unique<TErrBox>(env);
    congrat = std::make_unique<TCongratBox>(env);
    alert = std::make_unique<TAlertBox>(env);
    nameBox = std::make_unique<TNameBox>(env);
    gameBox = std::make_unique<TGameBox>(env, *all);
    player = std::make_unique<TPlayerBox>(env);
    sol = std::make_unique<TSolBox>(env, *all, [](const std::string&, int) { return true; });
    champ = std::make_unique<TChampBox>(env, *all, *sol);
    // Only the boxes registered here receive texts; BoxesNotRegisteredArePassedOver relies on
    // leaving fields unset.
    language.Boxes.ErrBox = errBox.get();
    language.Boxes.CongratBox = congrat.get();
    language.Boxes.AlertBox = alert.get();
    language.Boxes.NameBox = nameBox.get();
    language.Boxes.GameBox = gameBox.get();
    language.Boxes.PlayerBox = player.get();
    language.Boxes.ChampBox = champ.get();
    language.Boxes.SolBox = sol.get();
  }
  // The text and message tables are single global instances that a loaded language rewrites, so
  // without this reset the next test would start from this test's language.
  void TearDown() override {
    TTexts::Instance().Reset();
    TMessageTable::Instance().Reset();
  }

  // The prompt the name box shows for a game name and for a level name.
  std::pair<QString, QString> NamePrompts() {
    // WhenShown must be set before each Ask call, because the Ask blocks until the box closes.
    // Escape cancels the box, so the name and rating stay as they were.
    std::pair<QString, QString> prompts;
    std::string name = "x";
    int rating = 0;
    WhenShown([&](QWidget* b) {
      prompts.first = Child<QLabel>(b, "xpName")->text();
      QTest::keyClick(b, Qt::Key_Escape);
    });
    nameBox->AskGameName(name, rating);
    WhenShown([&](QWidget* b) {
      prompts.second = Child<QLabel>(b, "xpName")->text();
      QTest::keyClick(b, Qt::Key_Escape);
    });
    nameBox->AskLevelName(name);
    return prompts;
  }

  // Every text the boxes show or keep for showing, by box and control.
  TSnapshot Snapshot() {
    // Keys look like "game/xAllow", "game/xOld/0" for a combo item, and "champ/xList/hint" for a
    // tooltip.
    TSnapshot texts;
    // Opening the name box puts its texts on it; the others show theirs as they are set.
    const auto [gamePrompt, levelPrompt] = NamePrompts();
    // The error box is not among these boxes, so its texts are not compared.
    const std::pair<const char*, QWidget*> boxes[] = {
        {"congrat", congrat.get()}, {"alert", alert.get()},   {"name", nameBox.get()},
        {"game", gameBox.get()},    {"player", player.get()}, {"champ", champ.get()},
        {"sol", sol.get()}};
    for (const auto& [boxName, box] : boxes) {
      for (QWidget* w : box->findChildren<QWidget*>()) {
        // The named controls; the parts Qt makes inside them are not the game's texts.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        const std::string key = std::string(boxName) + "/" + w->objectName().toStdString();
        // A control adds at most one plain text, because a QLabel is never a QAbstractButton. A
        // combo box adds one key for each item.
        if (auto* l = qobject_cast<QLabel*>(w)) texts[key] = l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) texts[key] = b->text();
        if (auto* c = qobject_cast<QComboBox*>(w)) {
          for (int j = 0; j < c->count(); ++j)
            texts[key + "/" + std::to_string(j)] = c->itemText(j);
        }
        if (!w->toolTip().isEmpty()) texts[key + "/hint"] = w->toolTip();
      }
    }
    // These texts are kept for showing later rather than sitting on a control, so they are added
    // under keys of their own.
    texts["name/game prompt"] = gamePrompt;
    texts["name/level prompt"] = levelPrompt;
    texts["alert/yes"] = ToQt(alert->YesCaption());
    texts["cancel"] = ToQt(env.CancelCaption);
    texts["sol/no solution"] = ToQt(sol->NoSolution());
    return texts;
  }

  TBoxEnv env;
  std::unique_ptr<TAllGames> all;
  std::unique_ptr<TErrBox> errBox;
  std::unique_ptr<TCongratBox> congrat;
  std::unique_ptr<TAlertBox> alert;
  std::unique_ptr<TNameBox> nameBox;
  std::unique_ptr<TGameBox> gameBox;
  std::unique_ptr<TPlayerBox> player;
  std::unique_ptr<TSolBox> sol;
  std::unique_ptr<TChampBox> champ;
  TDialogLanguage language;
  test::RecordingWindow window;
};

TEST_F(DialogLanguageTest, EachBoxTakesItsOwnBlock) {
  ASSERT_EQ(ReadLanguage(TestFile(), window, language), TLanguageResult::Loaded);
  struct Case {
    const char* what;
    QString shown;
    int text;
  };
  const auto label = [](QWidget* box, const char* name) {
    return Child<QLabel>(box, name)->text();
  };
  const auto [gamePrompt, levelPrompt] = NamePrompts();
  const Case cases[] = {
      {"congratulation line 1", label(congrat.get(), "xLab1"), 121},
      {"congratulation line 4", label(congrat.get(), "xLab4"), 124},
      {"Yes", ToQt(alert->YesCaption()), 125},
      {"No", Child<QAbstractButton>(alert.get(), "xNo")->text(), 126},
      {"Cancel, shared", ToQt(env.CancelCaption), 127},
      {"game name prompt", gamePrompt, 128},
      {"level name prompt", levelPrompt, 129},
      {"Allow Edit", label(gameBox.get(), "xAllow"), 130},
      {"Game name:", label(gameBox.get(), "xpGame"), 131},
      {"Select from:", label(gameBox.get(), "xpFrom"), 132},
      {"New", Child<QComboBox>(gameBox.get(), "xOld")->itemText(0), 133},
      {"Old", Child<QComboBox>(gameBox.get(), "xOld")->itemText(1), 134},
      {"player's name", label(player.get(), "xpUser"), 135},
      {"champions' hint", Child<QWidget>(champ.get(), "xList")->toolTip(), 138},
      {"Player", label(champ.get(), "xName"), 139},
      {"Points", label(champ.get(), "xPoints"), 142},
      {"solutions' hint", Child<QWidget>(sol.get(), "xList")->toolTip(), 144},
      {"No solution", ToQt(sol->NoSolution()), 145},
  };
  // The case's description is printed with a failure, so the message shows which control got the
  // wrong line.
  for (const auto& c : cases) EXPECT_EQ(c.shown, ToQt(Text(c.text))) << c.what;
}

// With only the game box registered, the game box takes its text 130, while the shared Cancel
// caption and the alert's Yes keep their built-in texts.
TEST_F(DialogLanguageTest, BoxesNotRegisteredArePassedOver) {
  TDialogLanguage only;
  only.Boxes.GameBox = gameBox.get();
  ASSERT_EQ(ReadLanguage(TestFile(), window, only), TLanguageResult::Loaded);
  EXPECT_EQ(Child<QLabel>(gameBox.get(), "xAllow")->text(), ToQt(Text(130)));
  EXPECT_EQ(env.CancelCaption, "&Cancel");
  EXPECT_EQ(alert->YesCaption(), "&Yes");
}

// The snapshot is taken before WhenShown is set, because Snapshot opens the name box itself and
// would otherwise meet this handler. The version "2.37 ", with its trailing blank, counts as
// another version. Space dismisses the error box.
TEST_F(DialogLanguageTest, AFileOfAnotherVersionIsToldInTheErrorBox) {
  const auto before = Snapshot();
  QString shown;
  WhenShown([&](QWidget* b) {
    shown = Child<QLabel>(b, "Txt")->text();
    QTest::keyClick(b, Qt::Key_Space);
  });
  // After the refusal, an empty difference shows that no box took any text from the file.
  EXPECT_EQ(ReadLanguage(TestFile("2.37 "), window, language), TLanguageResult::Incompatible);
  EXPECT_EQ(shown, "Incompatible language (.qbx) file");
  EXPECT_EQ(Differences(Snapshot(), before), "");
}

// Reads the language files shipped in QUIMBO_QBX_DIR. English must reproduce the built-in texts
// exactly, German must change at least 20 of them, and English again must restore every one of
// them.
TEST_F(DialogLanguageTest, EnglishGivesBackTheBuiltInTextsAndAnotherLanguageDoesNot) {
  TLanguages shipped(QUIMBO_QBX_DIR);
  const auto builtIn = Snapshot();
  ASSERT_EQ(shipped.Load_Language("English", window, language), TLanguageResult::Loaded);
  EXPECT_EQ(Differences(Snapshot(), builtIn), "");
  ASSERT_EQ(shipped.Load_Language("German", window, language), TLanguageResult::Loaded);
  const auto german = Snapshot();
  int changed = 0;
  // Each comparison adds 0 or 1, so changed counts only the keys present in both snapshots whose
  // texts differ.
  for (const auto& [key, text] : builtIn) changed += german.count(key) && german.at(key) != text;
  EXPECT_GE(changed, 20);
  ASSERT_EQ(shipped.Load_Language("English", window, language), TLanguageResult::Loaded);
  EXPECT_EQ(Differences(Snapshot(), builtIn), "");
}

}  // namespace
}  // namespace qb
