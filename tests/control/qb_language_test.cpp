/*
 * Checks how a language file is read. ReadLanguage takes the file's bytes and puts each
 * significant line, in file order, into a menu caption, a window hint, a message, a rating, an
 * error text or a dialog's block, then reports Loaded, Incompatible or Missing. The window and
 * dialogs are test recorders. The messages, ratings, error texts and the optional texts after the
 * fixed ones live in shared tables that TearDown resets after each test. Destinations lists every
 * place in file order, so a whole read can be compared at once with Expected.
 */
#include "control/qb_language.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/language_recorder.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

using test::RecordingDialogs;
using test::RecordingWindow;

// The n-th text (1..145) of the test files: unique, so each can be traced to where it went.
std::string Text(int n) {
  // Pads the number to three digits: Text(7) gives "T007" and Text(145) gives "T145".
  std::string s = std::to_string(n);
  return "T" + std::string(3 - s.size(), '0') + s;
}

// A language file of the given texts, `between` written before each text line.
std::string FileOf(const std::vector<std::string>& texts, const std::string& between = "",
                   const std::string& version = "2.37") {
  // Lines end in CR LF, and the version line comes first with no filler before it. For example,
  // FileOf({"A"}, ": c\r\n") gives "2.37\r\n: c\r\nA\r\n".
  std::string f = version + "\r\n";
  for (const auto& t : texts) f += between + t + "\r\n";
  return f;
}

// Texts(3) gives T001, T002, T003; the default is the file's full fixed set.
std::vector<std::string> Texts(int count = kLanguageTexts) {
  std::vector<std::string> t;
  for (int i = 1; i <= count; ++i) t.push_back(Text(i));
  return t;
}

class LanguageTest : public ::testing::Test {
 protected:
  // The text tables and the optional texts are process-wide. Without these resets, a language
  // loaded by one test would be what the next test starts from.
  void TearDown() override {
    TTexts::Instance().Reset();
    TMessageTable::Instance().Reset();
    Reset_Extra_Texts();
  }

  // The callback only counts. The tests expect it to run once per read, even for a file that ends
  // before its first text.
  TLanguageResult Read(const std::string& bytes) {
    return ReadLanguage(bytes, window, dialogs, [this] { ++accepted; });
  }

  // Where the text at each place of the file went, as far as the recorders and tables show.
  std::vector<std::string> Destinations() const {
    // Builds one entry per place of the file, in the file's order: the menu caption lines, the
    // three window hints, every message, ratings 0 to 4, the error texts with the used-name text
    // between them, then each dialog's block in letter order. Traced through the tests, message 0
    // lands at place 60, rating 4 at place 114, and dialog G's block starts at place 121.
    std::vector<std::string> got;
    for (int line = 1; line <= kMenuCaptionLines; ++line) {
      if (!IsMenuEntryLine(line)) {
        got.push_back("(unused)");
        continue;
      }
      // front() is the first caption an entry was given, which is the one from its own line. The
      // edit mode entry is given a second caption later, from a message.
      const auto it = window.captions.find(static_cast<TMenuEntry>(line));
      got.push_back(it == window.captions.end() ? "" : it->second.front());
    }
    // A hint that was never set yields an empty entry, which is what a read that stopped before it
    // leaves.
    const auto first = [](const std::vector<std::string>& v) { return v.empty() ? "" : v[0]; };
    got.push_back(first(window.noGame));
    got.push_back(first(window.clockHint));
    got.push_back(first(window.stepsHint));
    for (const auto& m : TTexts::Instance().Msg) got.push_back(m);
    // Only ratings 0 to 4 come from the file; rating 5 keeps its built-in text.
    for (int i = 0; i < 5; ++i) got.push_back(TTexts::Instance().Rating[static_cast<size_t>(i)]);
    const TMessageTable& errors = TMessageTable::Instance();
    got.push_back(errors.Text(errReadGame));
    got.push_back(errors.Text(errCorruptedGame));
    got.push_back(errors.Text(errWriteGame));
    got.push_back(TTexts::Instance().NameUsed);
    got.push_back(errors.Text(errNoGames));
    got.push_back(errors.Text(errUnexpected));
    for (const char* letter : {"G", "H", "I", "J", "K", "L", "M"}) {
      // A dialog that was never asked adds nothing, so after an early end the list is shorter than
      // the file.
      const auto it = dialogs.blocks.find(letter);
      if (it != dialogs.blocks.end()) got.insert(got.end(), it->second.begin(), it->second.end());
    }
    return got;
  }

  // The file's texts as they should have arrived, unused menu places marked.
  static std::vector<std::string> Expected(int count = kLanguageTexts) {
    // Menu lines that are no entry have no destination, so their texts are expected to vanish.
    // std::min keeps the loop inside a list shorter than the menu lines.
    std::vector<std::string> want = Texts(count);
    for (int line = 1; line <= std::min(count, kMenuCaptionLines); ++line) {
      if (!IsMenuEntryLine(line)) want[static_cast<size_t>(line - 1)] = "(unused)";
    }
    return want;
  }

  RecordingWindow window;
  RecordingDialogs dialogs;
  int accepted = 0;
};

// A full file reaches every place, asks the dialogs in letter order and refuses nothing.
TEST_F(LanguageTest, EveryTextGoesToItsPlaceInFileOrder) {
  ASSERT_EQ(Read(FileOf(Texts())), TLanguageResult::Loaded);
  EXPECT_EQ(Destinations(), Expected());
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(dialogs.order, (std::vector<std::string>{"G", "H", "I", "J", "K", "L", "M"}));
  EXPECT_TRUE(dialogs.refused.empty());
  // Nothing replaces these.
  EXPECT_EQ(TTexts::Instance().Rating[5], "Impossible");
  EXPECT_EQ(TMessageTable::Instance().Text(errImpossible), "Impossible happened!");
  EXPECT_EQ(TMessageTable::Instance().Text(errUndefined), "Undefined error");
}

TEST_F(LanguageTest, BigSetsTakeTheSmallSetsNamesAndModeEntriesTheMessages) {
  ASSERT_EQ(Read(FileOf(Texts())), TLanguageResult::Loaded);
  // Message 0 follows the menu lines and the three hints, so the text of message k is
  // Text(messages + k). The trimming test shows that this place is 60.
  const int messages = kMenuCaptionLines + 3 + 1;  // place of message 0
  struct Case {
    TMenuEntry entry;
    std::vector<std::string> captions;
  };
  const Case cases[] = {
      {TMenuEntry::Spr5, {Text(45)}},
      {TMenuEntry::Spr6, {Text(47)}},
      {TMenuEntry::Spr7, {Text(48)}},
      {TMenuEntry::PlayMode, {Text(messages + msgPlayMode)}},
      // Line 9 first, then message 6 of the same file, which the entry keeps.
      {TMenuEntry::EditMode, {Text(9), Text(messages + msgEditMode)}},
  };
  // The [] lookup inserts an empty list for an entry never set, so a missing caption fails the
  // comparison instead of failing the lookup.
  for (const auto& c : cases) {
    EXPECT_EQ(window.captions[c.entry], c.captions) << static_cast<int>(c.entry);
  }
  // Every entry once, the edit mode entry twice.
  EXPECT_EQ(window.calls, 52 + 3 + 1 + 1 + 3);
}

// ---- The optional texts after the 145 ---------------------------------------------------------

TEST_F(LanguageTest, OptionalTextsFollowTheFixedOnesInOrder) {
  // Each text, the optional ones included, is preceded by a comment and an empty line. The
  // optional texts are therefore also counted by significant lines only.
  std::vector<std::string> texts = Texts(kLanguageTexts + kExtraTexts);
  ASSERT_EQ(Read(FileOf(texts, ": a comment\r\n\r\n")), TLanguageResult::Loaded);
  EXPECT_EQ(Destinations(), Expected());
  for (int t = 0; t < kExtraTexts; ++t) {
    EXPECT_EQ(Extra_Text(static_cast<TExtraText>(t)), Text(kLanguageTexts + 1 + t));
  }
  // One change notice is sent for the whole read, not one per text.
  EXPECT_EQ(window.extraChanged, 1);
}

TEST_F(LanguageTest, AFileOfTheOldLengthLoadsAndLeavesTheOptionalTextsEnglish) {
  ASSERT_EQ(Read(FileOf(Texts(kLanguageTexts + kExtraTexts))), TLanguageResult::Loaded);
  ASSERT_EQ(Extra_Text(xtInitDone), Text(kLanguageTexts + 1 + xtInitDone));
  // The next language has only some of them: the rest is English again, not the last one's.
  ASSERT_EQ(Read(FileOf(Texts(kLanguageTexts + 2))), TLanguageResult::Loaded);
  // Two optional texts in the file replace the first two; every later one falls back to its
  // built-in text.
  EXPECT_EQ(Extra_Text(xtCount), Text(kLanguageTexts + 1));
  EXPECT_EQ(Extra_Text(xtGames), Text(kLanguageTexts + 2));
  EXPECT_EQ(Extra_Text(xtInitDone), "Initialization done.");
  // A file with no optional texts puts every one back to its built-in text.
  ASSERT_EQ(Read(FileOf(Texts())), TLanguageResult::Loaded);
  EXPECT_EQ(Extra_Text(xtCount), "Game &count...");
  // One change notice per loaded file, so three here.
  EXPECT_EQ(window.extraChanged, 3);
}

// A refused file is turned away before any optional text is touched. A value set beforehand
// therefore survives, and no change is announced.
TEST_F(LanguageTest, ARefusedFileLeavesTheOptionalTextsAsTheyWere) {
  Set_Extra_Text(xtHelpTitle, "Hilfe");
  std::vector<std::string> texts = Texts(kLanguageTexts + kExtraTexts);
  ASSERT_EQ(Read(FileOf(texts, "", "2.38")), TLanguageResult::Incompatible);
  EXPECT_EQ(Extra_Text(xtHelpTitle), "Hilfe");
  EXPECT_EQ(window.extraChanged, 0);
}

// ReadExtraTexts takes no window or dialogs and touches only the optional texts.
TEST_F(LanguageTest, TheSplashBoxReadsOnlyTheOptionalTexts) {
  ReadExtraTexts(FileOf(Texts(kLanguageTexts + kExtraTexts)));
  EXPECT_EQ(Extra_Text(xtInitDone), Text(kLanguageTexts + 1 + xtInitDone));
  EXPECT_EQ(TTexts::Instance().Msg[msgWellDone], "Well Done!");  // nothing else changes
  // A file that ends early, or of another version, changes nothing.
  Reset_Extra_Texts();
  ReadExtraTexts(FileOf(Texts(100)));
  ReadExtraTexts(FileOf(Texts(kLanguageTexts + kExtraTexts), "", "1.00"));
  EXPECT_EQ(Extra_Text(xtInitDone), "Initialization done.");
}

// Status_Text maps the known English start-up messages to their optional texts. It passes any
// other string, the empty one included, through unchanged.
TEST_F(LanguageTest, StartUpStatusTextsAreShownInTheLanguage) {
  ReadExtraTexts(FileOf(Texts(kLanguageTexts + kExtraTexts)));
  EXPECT_EQ(Status_Text("Loading solutions..."), Text(kLanguageTexts + 1 + xtLoadingSolutions));
  EXPECT_EQ(Status_Text("Initialization done."), Text(kLanguageTexts + 1 + xtInitDone));
  EXPECT_EQ(Status_Text("Building game DB..."), Text(kLanguageTexts + 1 + xtBuildingGames));
  EXPECT_EQ(Status_Text("Something else"), "Something else");
  EXPECT_EQ(Status_Text(""), "");
}

// Only the exact version followed by CR LF or LF is taken. Blanks, a longer number, another
// version, a byte-order mark, a comment, an empty line or no line at all each refuse the file.
TEST_F(LanguageTest, VersionLineMustBeExact) {
  struct Case {
    std::string head;
    bool taken;
  };
  const Case cases[] = {
      {"2.37\r\n", true},
      {"2.37\n", true},
      {"2.37 \r\n", false},
      {" 2.37\r\n", false},
      {"2.37\t\r\n", false},
      {"2.370\r\n", false},
      {"2.36\r\n", false},
      {"\xEF\xBB\xBF"
       "2.37\r\n",
       false},
      {": 2.37\r\n", false},
      {"\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // Each case starts from the built-in tables and fresh recorders, so a refusal can be told
    // apart from a load that changed nothing.
    TTexts::Instance().Reset();
    TMessageTable::Instance().Reset();
    RecordingWindow w;
    RecordingDialogs d;
    std::string body;
    for (const auto& t : Texts()) body += t + "\r\n";
    const auto result = ReadLanguage(c.head + body, w, d);
    EXPECT_EQ(result, c.taken ? TLanguageResult::Loaded : TLanguageResult::Incompatible)
        << '"' << c.head << '"';
    // A refused file shows one refusal message and leaves the window, the dialogs and the built-in
    // texts untouched.
    if (c.taken) continue;
    EXPECT_EQ(d.refused, std::vector<std::string>{"Incompatible language (.qbx) file"});
    EXPECT_EQ(w.calls, 0);
    EXPECT_TRUE(d.order.empty());
    EXPECT_EQ(TTexts::Instance().Msg[msgWellDone], "Well Done!");
    EXPECT_EQ(TMessageTable::Instance().Text(errReadGame), "Error reading game from disk");
  }
}

TEST_F(LanguageTest, CommentAndBlankLinesDoNotShiftTheTexts) {
  // Each filler is written before every text and once more at the end; none of them may count as a
  // text.
  const std::string fillers[] = {
      "\r\n",                      // empty
      "   \t \r\n",                // blanks only
      ": a comment\r\n",           // comment
      "   :indented comment\r\n",  // a comment after blanks
      "\x01\x02\r\n\r\n:\r\n",     // control characters, then an empty comment
      "::\r\n \r\n",               //
  };
  for (const auto& filler : fillers) {
    // The message table is not reset between fillers. Every round writes the same texts into it,
    // so its state cannot differ from round to round.
    TTexts::Instance().Reset();
    window = RecordingWindow();
    dialogs = RecordingDialogs();
    ASSERT_EQ(Read(FileOf(Texts(), filler) + filler), TLanguageResult::Loaded);
    EXPECT_EQ(Destinations(), Expected()) << filler;
  }
}

// Blanks and control characters are removed from both ends only. Place 1 is the File menu caption,
// and place 135 is the only text of dialog K.
TEST_F(LanguageTest, TextsAreTrimmedOfBlanksAndControlCharacters) {
  std::vector<std::string> texts = Texts();
  texts[0] = "   &Datei  \t";          // a menu caption
  texts[60] = "\t Gut gemacht! \x7f";  // message 1: DEL is no blank, so it stays
  texts[134] = " Your\xA0name: ";      // the non-breaking space inside stays
  ASSERT_EQ(Read(FileOf(texts)), TLanguageResult::Loaded);
  EXPECT_EQ(window.Caption(TMenuEntry::File), "&Datei");
  EXPECT_EQ(TTexts::Instance().Msg[1], "Gut gemacht! \x7f");
  EXPECT_EQ(dialogs.blocks["K"], std::vector<std::string>{"Your\xA0name:"});
}

TEST_F(LanguageTest, FileEndingEarlyKeepsWhatWasReadAndRaisesTheReadError) {
  // Cut inside the menus, after them, inside the messages, inside a dialog's block, one short.
  for (int count : {0, 1, 56, 59, 80, 114, 122, 138, 144}) {
    TTexts::Instance().Reset();
    TMessageTable::Instance().Reset();
    window = RecordingWindow();
    dialogs = RecordingDialogs();
    accepted = 0;
    // Taken after the resets, so it holds the built-in tables and empty recorders: the state the
    // read starts from.
    const std::vector<std::string> before = Destinations();
    try {
      // The padding lines before each text must not count toward the texts read.
      Read(FileOf(Texts(count), "\r\n: padding\r\n"));
      ADD_FAILURE() << count << " texts: no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Code(), errReadGame) << count;
    }
    // The accept callback has run even when no text was read.
    EXPECT_EQ(accepted, 1) << count;
    // The texts read are in place, and nothing beyond them changed.
    const std::vector<std::string> got = Destinations();
    const std::vector<std::string> read = Expected(count);
    // Starts from the state before the read and overwrites the first count places with the file's
    // texts. It appends where the recorders had no place yet, such as the dialog blocks.
    std::vector<std::string> want = before;
    for (std::size_t i = 0; i < read.size(); ++i) {
      if (i < want.size()) {
        want[i] = read[i];
      } else {
        want.push_back(read[i]);
      }
    }
    EXPECT_EQ(got, want) << count;
  }
  // Messages not reached keep their English.
  EXPECT_EQ(TTexts::Instance().Msg[msgWellDone], Text(60 + msgWellDone));
  EXPECT_EQ(TTexts::Instance().Rating[4], Text(114));
}

TEST_F(LanguageTest, AnEarlyEndLeavesTheLaterTextsAlone) {
  try {
    // 61 texts end right after message 1, at place 61.
    Read(FileOf(Texts(61)));
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Code(), errReadGame);
    // The error's text is the one in force when the file ended: still the English one.
    EXPECT_STREQ(e.what(), "Error reading game from disk");
  }
  EXPECT_EQ(TTexts::Instance().Msg[1], Text(61));
  EXPECT_EQ(TTexts::Instance().Msg[msgWellDone], "Well Done!");
  EXPECT_EQ(TTexts::Instance().Rating[1], "Easy");
  // The first hint, at place 57, was set once; no dialog was reached.
  EXPECT_EQ(window.noGame.size(), 1u);
  EXPECT_TRUE(dialogs.order.empty());
}

TEST_F(LanguageTest, ABoxThatTakesTooFewTextsDoesNotShiftTheNextBlock) {
  // Dialog J's block is places 130 to 134. The box takes only two texts, yet K must still get
  // place 135, so the reader skips whatever a box leaves.
  dialogs.pulls["J"] = 2;
  ASSERT_EQ(Read(FileOf(Texts())), TLanguageResult::Loaded);
  EXPECT_EQ(dialogs.blocks["J"], (std::vector<std::string>{Text(130), Text(131)}));
  EXPECT_EQ(dialogs.blocks["K"], std::vector<std::string>{Text(135)});
}

TEST_F(LanguageTest, ABoxThatTakesTooManyTextsIsAnInternalError) {
  // Dialog I's block holds two texts, so a box pulling a third one makes the read throw.
  dialogs.pulls["I"] = 3;
  EXPECT_THROW(Read(FileOf(Texts())), InternalError);
}

TEST_F(LanguageTest, RandomBytesNeverCrash) {
  // A fixed seed makes every round the same on each run.
  std::mt19937 random(20240611);
  const char raw[] =
      "\r\n\r\n::  \t\x00\xA0\xFF"
      "2.37";
  // The length comes from sizeof, so the NUL inside the alphabet is kept and only the array's
  // terminating one is dropped.
  const std::string alphabet(raw, sizeof raw - 1);
  int loaded = 0, refused = 0, ended = 0;
  for (int round = 0; round < 3000; ++round) {
    // Odd rounds start with a valid version line, so that some files get past it.
    std::string bytes = round % 2 ? "2.37\r\n" : "";
    const int size = static_cast<int>(random() % 2000);
    for (int i = 0; i < size; ++i) {
      // Mostly line ends, blanks and colons, so that lines of every kind turn up.
      bytes +=
          random() % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
    }
    RecordingWindow w;
    RecordingDialogs d;
    try {
      // ReadLanguage on bytes never reports Missing; that result comes from a language name with
      // no file.
      switch (ReadLanguage(bytes, w, d)) {
        case TLanguageResult::Loaded:
          ++loaded;
          break;
        case TLanguageResult::Incompatible:
          ++refused;
          break;
        case TLanguageResult::Missing:
          ADD_FAILURE() << "a text cannot be missing";
          break;
      }
    } catch (const Error& e) {
      // An early end is the only error a random file may raise.
      ASSERT_EQ(e.Code(), errReadGame);
      ++ended;
    }
    // The rounds share the tables, so each round resets them itself rather than waiting for
    // TearDown.
    TTexts::Instance().Reset();
    TMessageTable::Instance().Reset();
  }
  // Both the refusal and the early end were met, and most long files were taken.
  EXPECT_GT(refused, 1000);
  EXPECT_GT(ended, 0);
  EXPECT_GT(loaded, 0);
}

// LanguageText trims blanks and control characters at both ends. IsSignificant then rejects an
// empty result or one starting with a colon, while a colon further in counts as text.
TEST(LanguageText, TrimsAndTellsSignificantLines) {
  struct Case {
    const char* line;
    const char* text;
    bool significant;
  };
  const Case cases[] = {
      {"  Hello  ", "Hello", true},
      {"\tHello\x1f", "Hello", true},
      {"", "", false},
      {"   ", "", false},
      {": remark", ": remark", false},
      {"  :x", ":x", false},
      {"a:b", "a:b", true},
      {"-", "-", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageText(c.line), c.text) << c.line;
    EXPECT_EQ(IsSignificant(LanguageText(c.line)), c.significant) << c.line;
  }
}

// ---- Files in the language folder --------------------------------------------------------------

class LanguageFolderTest : public LanguageTest {
 protected:
  void Write(const std::string& file, const std::string& bytes) {
    test::WriteAll(dir.Folder() + file, bytes);
  }
  test::TempDir dir;
  // Declared after dir, so the folder exists when languages is built from it.
  TLanguages languages{dir.Folder()};
};

// List drops files without the .qbx ending and gives each name with every word capitalised.
// Load_Language finds the file whatever the case of the name asked for, and Current gives the
// listed form.
TEST_F(LanguageFolderTest, NamesAreProperCaseAndFilesAreFoundWhateverTheirCase) {
  Write("english.qbx", FileOf(Texts()));
  Write("NEUES DEUTSCH.QBX", FileOf(Texts()));
  Write("notes.txt", "");
  EXPECT_EQ(languages.List(), (std::vector<std::string>{"English", "Neues Deutsch"}));
  EXPECT_EQ(languages.Load_Language("ENGLISH", window, dialogs), TLanguageResult::Loaded);
  EXPECT_EQ(languages.Current(), "English");
  EXPECT_EQ(languages.Load_Language("neues deutsch", window, dialogs), TLanguageResult::Loaded);
  EXPECT_EQ(languages.Current(), "Neues Deutsch");
}

// English is current before anything is loaded. A name with no file returns Missing without
// touching the window or showing a refusal.
TEST_F(LanguageFolderTest, AMissingFileChangesNothing) {
  EXPECT_EQ(languages.Current(), "English");
  EXPECT_EQ(languages.Load_Language("Klingon", window, dialogs), TLanguageResult::Missing);
  EXPECT_EQ(languages.Current(), "English");
  EXPECT_EQ(window.calls, 0);
  EXPECT_TRUE(dialogs.refused.empty());
}

// A single blank after the version is enough to refuse a file. The language already loaded stays
// current, and one refusal is shown.
TEST_F(LanguageFolderTest, AFileOfAnotherVersionIsRefusedAndTheLanguageStays) {
  Write("Deutsch.qbx", FileOf(Texts()));
  Write("Alt.qbx", FileOf(Texts(), "", "2.37 "));
  ASSERT_EQ(languages.Load_Language("Deutsch", window, dialogs), TLanguageResult::Loaded);
  EXPECT_EQ(languages.Load_Language("Alt", window, dialogs), TLanguageResult::Incompatible);
  EXPECT_EQ(languages.Current(), "Deutsch");
  EXPECT_EQ(dialogs.refused.size(), 1u);
}

// The 100 texts stop before the error texts at place 115, so the message is still English, with
// the file name appended. The language switches anyway.
TEST_F(LanguageFolderTest, AFileEndingEarlyIsTheNewLanguageAllTheSame) {
  Write("Kurz.qbx", FileOf(Texts(100)));
  try {
    languages.Load_Language("Kurz", window, dialogs);
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    // The error names the file, in the words of the language in force.
    EXPECT_EQ(e.Code(), errReadGame);
    EXPECT_STREQ(e.what(), "Error reading game from disk: Kurz.qbx");
  }
  EXPECT_EQ(languages.Current(), "Kurz");
  EXPECT_EQ(TTexts::Instance().Msg[msgWellDone], Text(60 + msgWellDone));
}

// ---- The shipped language files ---------------------------------------------------------------

class ShippedLanguageTest : public LanguageTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // QUIMBO_QBX_DIR names the folder of the files that ship with the game.
  TLanguages shipped{QUIMBO_QBX_DIR};
};

TEST_P(ShippedLanguageTest, EveryTextIsTaken) {
  ASSERT_EQ(shipped.Load_Language(GetParam(), window, dialogs), TLanguageResult::Loaded);
  EXPECT_EQ(shipped.Current(), GetParam());
  // The file holds its 145 texts and nothing beyond them.
  int significant = 0;
  // Applies the reader's trimming and comment rule to the raw file, so a text line beyond the
  // expected ones would be caught.
  TTextReader in(test::ReadAll(shipped.FileOf(GetParam())));
  for (std::string line; in.ReadLine(line);) {
    if (IsSignificant(LanguageText(line))) ++significant;
  }
  EXPECT_EQ(significant, 1 + kLanguageTexts + kExtraTexts);  // with the version line
  // The optional texts are all there and all in the language.
  EXPECT_EQ(window.extraChanged, 1);
  for (int t = 0; t < kExtraTexts; ++t) {
    const auto x = static_cast<TExtraText>(t);
    EXPECT_FALSE(Extra_Text(x).empty()) << t;
    // "Version" and "Level" are the same words in the languages that use them.
    if (std::string(GetParam()) == "English" || x == xtVersion || x == xtLevelWord) continue;
    // Any other optional text equal to its built-in English would be one left untranslated.
    EXPECT_NE(Extra_Text(x), Built_In_Extra(x)) << GetParam() << " " << t;
  }
  // The block sizes per dialog, matching places 121 to 145.
  const std::map<std::string, int> sizes = {{"G", 4}, {"H", 3}, {"I", 2}, {"J", 5},
                                            {"K", 1}, {"L", 7}, {"M", 3}};
  for (const auto& [letter, size] : sizes) {
    EXPECT_EQ(dialogs.blocks[letter].size(), static_cast<size_t>(size)) << letter;
  }
  // No place may be left empty, which also catches a menu entry that was never set.
  for (const auto& text : Destinations()) EXPECT_FALSE(text.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedLanguageTest,
                         ::testing::Values("English", "German", "French"));

// Loading the shipped English file must reproduce every built-in text.
TEST_F(LanguageTest, EnglishFileGivesBackTheBuiltInTexts) {
  TLanguages shipped{QUIMBO_QBX_DIR};
  // Taken by value before loading; a reference would follow the load.
  const TTexts builtIn = TTexts::Instance();
  std::vector<std::string> errorsBefore;
  // The error texts for every code up to errWriteGame, taken before the load.
  for (std::uint16_t code = 0; code <= errWriteGame; ++code) {
    errorsBefore.push_back(TMessageTable::Instance().Text(code));
  }
  ASSERT_EQ(shipped.Load_Language("english", window, dialogs), TLanguageResult::Loaded);
  const TTexts& now = TTexts::Instance();
  for (size_t i = 0; i < builtIn.Msg.size(); ++i) {
    // Places that are not used hold a mark in the file and nothing inside the program.
    if (!builtIn.Msg[i].empty()) {
      EXPECT_EQ(now.Msg[i], builtIn.Msg[i]) << i;
    }
  }
  EXPECT_EQ(now.Rating, builtIn.Rating);
  EXPECT_EQ(now.NameUsed, builtIn.NameUsed);
  for (std::uint16_t code = 0; code <= errWriteGame; ++code) {
    EXPECT_EQ(TMessageTable::Instance().Text(code), errorsBefore[code]) << code;
  }
  ASSERT_FALSE(window.captions.empty());
  for (const auto& [entry, captions] : window.captions) {
    // back() is the last caption given, so the edit mode entry is compared by the message text it
    // keeps.
    EXPECT_EQ(captions.back(), BuiltInCaption(entry)) << static_cast<int>(entry);
  }
  EXPECT_EQ(window.noGame, std::vector<std::string>{kBuiltInNoGameText});
  EXPECT_EQ(window.clockHint, std::vector<std::string>{kBuiltInClockHint});
  for (int t = 0; t < kExtraTexts; ++t) {
    const auto x = static_cast<TExtraText>(t);
    EXPECT_EQ(Extra_Text(x), Built_In_Extra(x)) << t;
  }
  EXPECT_EQ(window.stepsHint, std::vector<std::string>{kBuiltInStepsHint});
  const std::map<std::string, std::vector<std::string>> boxes = {
      {"G",
       {"Congratulations!", "You've completed all levels of this game.",
        "You are worthy of seeing the picture", "of Quimbo himself. Cherish the moment."}},
      {"H", {"&Yes", "&No", "&Cancel"}},
      {"I", {"New game name:", "New level name:"}},
      {"J", {"Allow &Edit", "Game name:", "Select from:", "New", "Old"}},
      {"K", {"Your\xA0name:"}},
      {"L",
       {"Quimbo Hall of Champions", "is the Grand Champion!", "Click here to show details",
        "Player", "Levels", "Games", "Points"}},
      {"M", {"Best solutions", "Double-click here to load a level", "No solution"}},
  };
  EXPECT_EQ(dialogs.blocks, boxes);
}

}  // namespace
}  // namespace qb
