/*
 * Loads language files: a version line, then 145 significant texts in a fixed order, then optional
 * extra texts. TLanguageFile skips spacing and comment lines and counts the texts it takes. Its
 * Block gives each dialog box a source limited to that box's quota. Read does the shared work for
 * ReadLanguage (text in memory) and TLanguages::Load_Language (a file on disk), which adds the
 * file's name to errors. ReadExtraTexts reads past the 145 texts to reach only the extras.
 */
#include "control/qb_language.h"

#include <array>
#include <optional>

#include "control/d_paths.h"
#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "games/qb_names.h"
#include "model/d_text.h"
#include "model/qb_error.h"

namespace qb {

namespace {

// The unit name that Check reports when one of this file's consistency checks fails.
constexpr const char* kUnit = "qb_language";

// Places of the menu block that name no entry.
constexpr std::array<int, 4> kUnusedMenuLines = {39, 49, 54, 56};

// Where the six texts of the error block go, in file order; 0 is the notice of a taken name.
constexpr std::array<std::uint16_t, 6> kErrorOrder = {errReadGame, errCorruptedGame, errWriteGame,
                                                      0,           errNoGames,       errUnexpected};
// The 50 entries of TTexts::Msg, read in order; messages 5 and 6 also become the play and edit
// mode captions.
constexpr int kMessages = 50;
constexpr int kRatingsRead = 5;

// The significant lines of a file, one after another.
class TLanguageFile final {
 public:
  explicit TLanguageFile(TTextReader in) : FIn(std::move(in)) {}

  // The version line is taken raw, with no LanguageText trimming, so a blank after the version
  // makes it differ.
  std::string VersionLine() { return FIn.ReadLine(); }

  // The next significant text; errReadGame when the file ends before it.
  std::string Next() {
    std::string line;
    // Blank lines and ":" comment lines are passed over; only texts returned here add to FTaken,
    // which the 145 check counts.
    while (FIn.ReadLine(line)) {
      std::string text = LanguageText(line);
      if (IsSignificant(text)) {
        ++FTaken;
        return text;
      }
    }
    throw Error(errReadGame);
  }

  // The next significant text, or nothing at the end of the file.
  std::optional<std::string> Try_Next() {
    std::string line;
    while (FIn.ReadLine(line)) {
      std::string text = LanguageText(line);
      // Texts taken here do not add to FTaken, so the extra texts never disturb the count of 145.
      if (IsSignificant(text)) return text;
    }
    return std::nullopt;
  }

  // Hands `count` texts to a box's reader, which pulls them through a source that stops at the
  // end of the block; what the reader leaves is skipped, so the next block starts in its place.
  void Block(int count, void (TDialogTexts::*reader)(const TTextSource&), TDialogTexts& dialogs) {
    int left = count;
    // The source shares `left` by reference; a reader that asks for more texts than its block
    // holds fails the Check instead of eating the next block.
    const TTextSource source = [this, &left]() {
      Check(left > 0, "Block overrun in Load_Language()!", kUnit);
      --left;
      return Next();
    };
    (dialogs.*reader)(source);
    // Texts the reader left are read and thrown away. For example, a reader that takes 2 of 4
    // texts leaves 2 to skip here. They still count in FTaken, so the next block starts in its
    // place and the total stays right.
    while (left > 0) {
      --left;
      Next();
    }
  }

  int Taken() const { return FTaken; }

 private:
  TTextReader FIn;
  int FTaken = 0;
};

}  // namespace

bool IsMenuEntryLine(int line) {
  if (line < 1 || line > kMenuCaptionLines) return false;
  for (int unused : kUnusedMenuLines) {
    if (line == unused) return false;
  }
  return true;
}

// Spr5 to Spr7 share the captions of sets 1, 3 and 4, as the loaded captions do.
const char* BuiltInCaption(TMenuEntry entry) {
  switch (entry) {
    case TMenuEntry::File:
      return "&File";
    case TMenuEntry::Load:
      return "&Load game...";
    case TMenuEntry::New:
      return "Create &new game...";
    case TMenuEntry::Replace:
      return "&Replace game...";
    case TMenuEntry::Merge:
      return "&Merge game...";
    case TMenuEntry::Save:
      return "&Save game";
    case TMenuEntry::Export:
      return "Export &game solution";
    case TMenuEntry::Best:
      return "Export &best solutions";
    case TMenuEntry::EditMode:
      return "&Edit mode";
    case TMenuEntry::DelPlay:
      return "Delete &this player";
    case TMenuEntry::Player:
      return "Ne&w player name...";
    case TMenuEntry::Hall:
      return "&Hall of Champions";
    case TMenuEntry::Exit:
      return "E&xit Quimbo";
    case TMenuEntry::Game:
      return "&Game";
    case TMenuEntry::StepBack:
      return "Step &back";
    case TMenuEntry::GiveUp:
      return "Give &up";
    case TMenuEntry::Take:
      return "&Take snapshot";
    case TMenuEntry::Restore:
      return "&Restore snapshot";
    case TMenuEntry::PlayBack:
      return "&Play back";
    case TMenuEntry::Show:
      return "&Show solution";
    case TMenuEntry::GamInfo:
      return "&Game info...";
    case TMenuEntry::LevInfo:
      return "&Level info...";
    case TMenuEntry::Edit:
      return "&Edit";
    case TMenuEntry::Add:
      return "&Add level";
    case TMenuEntry::Remove:
      return "&Delete level";
    case TMenuEntry::Clear:
      return "Cl&ear level";
    case TMenuEntry::MoveUp:
      return "Move level &up";
    case TMenuEntry::MoveDown:
      return "Move level do&wn";
    case TMenuEntry::Copy:
      return "&Copy previous level";
    case TMenuEntry::MovMap:
      return "&Move map";
    case TMenuEntry::MUp:
      return "&Up";
    case TMenuEntry::MDown:
      return "&Down";
    case TMenuEntry::MLeft:
      return "&Left";
    case TMenuEntry::MRight:
      return "&Right";
    case TMenuEntry::LevName:
      return "&Level name...";
    case TMenuEntry::GameName:
      return "&Game name...";
    case TMenuEntry::Options:
      return "&Options";
    case TMenuEntry::Language:
      return "&Language";
    case TMenuEntry::Sound:
      return "&Sound";
    case TMenuEntry::SoundOff:
      return "Off";
    case TMenuEntry::Graphics:
      return "&Graphics";
    case TMenuEntry::Small:
      return "&Small";
    case TMenuEntry::Big:
      return "&Big";
    case TMenuEntry::Spr1:
    case TMenuEntry::Spr5:
      return "&Apples";
    case TMenuEntry::Spr2:
      return "&Carrots";
    case TMenuEntry::Spr3:
    case TMenuEntry::Spr6:
      return "&Hamburgers";
    case TMenuEntry::Spr4:
    case TMenuEntry::Spr7:
      return "&Pumpkins";
    case TMenuEntry::Color:
      return "&Color effects";
    case TMenuEntry::HelpMenu:
      return "&Help";
    case TMenuEntry::Help:
      return "&Help";
    case TMenuEntry::Browse:
      return "Quimbo &Web page";
    case TMenuEntry::About:
      return "&About Quimbo...";
    case TMenuEntry::PlayMode:
      return "&Play mode";
  }
  // Reached only for a value that no case names.
  return "";
}

std::string LanguageText(const std::string& line) {
  // The cast to unsigned char keeps bytes of 128 and above, such as accented letters, from
  // counting as blanks; every control character counts as one.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t start = 0;
  std::size_t end = line.size();
  while (start < end && blank(line[start])) ++start;
  while (end > start && blank(line[end - 1])) --end;
  return line.substr(start, end - start);
}

bool IsSignificant(const std::string& text) {
  return !text.empty() && text.front() != ':';
}

namespace {

// The optional texts after the 145: what the file lacks is English.
void Read_Extra(TLanguageFile& file) {
  // The reset comes first, so extras that a shorter file lacks go back to English instead of
  // keeping another language's texts.
  Reset_Extra_Texts();
  for (int t = 0; t < kExtraTexts; ++t) {
    std::optional<std::string> text = file.Try_Next();
    if (!text) break;
    Set_Extra_Text(static_cast<TExtraText>(t), std::move(*text));
  }
}

TLanguageResult Read(TTextReader in, TWindowTexts& window, TDialogTexts& dialogs,
                     const std::function<void()>& accepted) {
  TLanguageFile file(std::move(in));
  // A wrong version returns before `accepted` runs, so the current language name stays as it was.
  if (file.VersionLine() != kLanguageVersion) {
    dialogs.Refused(kIncompatibleLanguage);
    return TLanguageResult::Incompatible;
  }
  // Runs before any text is read, so if the file ends early and errReadGame is raised, the new
  // name is already in force.
  if (accepted) accepted();

  // Menus. The big picture sets share the names of the small ones.
  std::array<std::string, kMenuCaptionLines + 1> captions;
  for (int line = 1; line <= kMenuCaptionLines; ++line) {
    captions[static_cast<std::size_t>(line)] = file.Next();
    // Unused places are still read so the position in the file stays right, but they set no
    // caption.
    if (IsMenuEntryLine(line)) {
      window.Set_Menu_Caption(static_cast<TMenuEntry>(line),
                              captions[static_cast<std::size_t>(line)]);
    }
  }
  const auto caption = [&](TMenuEntry e) { return captions[static_cast<std::size_t>(e)]; };
  window.Set_Menu_Caption(TMenuEntry::Spr5, caption(TMenuEntry::Spr1));
  window.Set_Menu_Caption(TMenuEntry::Spr6, caption(TMenuEntry::Spr3));
  window.Set_Menu_Caption(TMenuEntry::Spr7, caption(TMenuEntry::Spr4));

  window.Set_No_Game_Text(file.Next());
  window.Set_Clock_Hint(file.Next());
  window.Set_Steps_Hint(file.Next());

  TTexts& texts = TTexts::Instance();
  for (int i = 0; i < kMessages; ++i) texts.Msg[static_cast<std::size_t>(i)] = file.Next();
  window.Set_Menu_Caption(TMenuEntry::PlayMode, texts.Msg[msgPlayMode]);
  window.Set_Menu_Caption(TMenuEntry::EditMode, texts.Msg[msgEditMode]);

  // "Impossible", rating 5, is not in the file.
  for (int i = 0; i < kRatingsRead; ++i) texts.Rating[static_cast<std::size_t>(i)] = file.Next();

  // The sixth error slot, code 0, is the notice of a taken name and goes to TTexts instead of the
  // message table.
  for (std::uint16_t code : kErrorOrder) {
    std::string text = file.Next();
    if (code == 0) {
      texts.NameUsed = std::move(text);
    } else {
      TMessageTable::Instance().SetText(code, std::move(text));
    }
  }

  // The blocks must be read in file order: 4+3+2+5+1+7+3 = 25 dialog texts.
  file.Block(TDialogTexts::kCongratTexts, &TDialogTexts::Congrat_Texts, dialogs);
  file.Block(TDialogTexts::kAlertTexts, &TDialogTexts::Alert_Texts, dialogs);
  file.Block(TDialogTexts::kNameTexts, &TDialogTexts::Name_Texts, dialogs);
  file.Block(TDialogTexts::kGameTexts, &TDialogTexts::Game_Texts, dialogs);
  file.Block(TDialogTexts::kPlayerTexts, &TDialogTexts::Player_Texts, dialogs);
  file.Block(TDialogTexts::kChampTexts, &TDialogTexts::Champ_Texts, dialogs);
  file.Block(TDialogTexts::kSolTexts, &TDialogTexts::Sol_Texts, dialogs);
  // 56 captions + 3 window texts + 50 messages + 5 ratings + 6 errors + 25 dialog texts = 145.
  Check(file.Taken() == kLanguageTexts, "Bad count in Load_Language()!", kUnit);
  Read_Extra(file);
  window.Extra_Texts_Changed();
  return TLanguageResult::Loaded;
}

}  // namespace

TLanguageResult ReadLanguage(const std::string& bytes, TWindowTexts& window, TDialogTexts& dialogs,
                             const std::function<void()>& accepted) {
  return Read(TTextReader(bytes), window, dialogs, accepted);
}

void ReadExtraTexts(const std::string& bytes) {
  TLanguageFile file{TTextReader(bytes)};
  if (file.VersionLine() != kLanguageVersion) return;
  try {
    // The 145 main texts are read only to reach the extras; none of them is handed out.
    for (int i = 0; i < kLanguageTexts; ++i) file.Next();
  } catch (const Error&) {
    return;  // a file that ends early has none
  }
  Read_Extra(file);
}

std::string TLanguages::FileOf(const std::string& name) const {
  return FindPath(FFolder + ProperCase(name) + ".qbx");
}

TLanguageResult TLanguages::Load_Language(const std::string& name, TWindowTexts& window,
                                          TDialogTexts& dialogs) {
  // ProperCase makes Current() spelt the same whatever letter case the caller used.
  const std::string proper = ProperCase(name);
  const std::string path = FileOf(proper);
  if (!FileExistsAnyCase(path)) return TLanguageResult::Missing;
  // The player is told which file failed.
  const std::string file = path.substr(path.find_last_of('/') + 1);
  std::optional<TTextReader> in;
  try {
    // A read failure becomes errReadGame naming the file.
    in.emplace(TTextReader::FromFile(path, kMaxLanguageFileBytes));
  } catch (const IoError&) {
    throw Error(errReadGame, file);
  }
  try {
    return Read(std::move(*in), window, dialogs, [&] { FCurrent = proper; });
  } catch (const Error& e) {
    // An error that already names a file passes on unchanged; any other is raised again with this
    // file's name.
    if (!e.File().empty()) throw;
    throw Error(e.Code(), file);
  }
}

std::vector<std::string> TLanguages::List() const {
  std::vector<std::string> names;
  for (const std::string& file : ListFiles(FFolder, "*.qbx")) {
    // The last 4 characters, ".qbx", are cut before ProperCase.
    names.push_back(ProperCase(file.substr(0, file.size() - 4)));
  }
  return names;
}

}  // namespace qb
