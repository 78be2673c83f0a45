// A language file ("*.qbx"). Only its significant texts count, so the file written again as its
// version line and those texts, one a line, loads to the same texts everywhere they go.

#include <string>
#include <vector>

#include "control/qb_language.h"
#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "fuzz_support.h"
#include "model/d_text.h"
#include "model/qb_error.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

// Every text handed to the window and the boxes, in the order given.
class TRecorder final : public TWindowTexts, public TDialogTexts {
 public:
  std::vector<std::string> Texts;

  void Set_Menu_Caption(TMenuEntry entry, const std::string& caption) override {
    Texts.push_back(std::to_string(static_cast<int>(entry)) + "=" + caption);
  }
  void Set_No_Game_Text(const std::string& text) override { Texts.push_back(text); }
  void Set_Clock_Hint(const std::string& text) override { Texts.push_back(text); }
  void Set_Steps_Hint(const std::string& text) override { Texts.push_back(text); }
  void Extra_Texts_Changed() override { Texts.emplace_back("extra texts"); }
  void Congrat_Texts(const TTextSource& next) override { Pull(next, kCongratTexts); }
  // A box that takes fewer texts than its block holds: the loader skips the rest.
  void Alert_Texts(const TTextSource& next) override { Pull(next, kAlertTexts - 1); }
  void Name_Texts(const TTextSource& next) override { Pull(next, kNameTexts); }
  void Game_Texts(const TTextSource& next) override { Pull(next, kGameTexts); }
  void Player_Texts(const TTextSource& next) override { Pull(next, kPlayerTexts); }
  void Champ_Texts(const TTextSource& next) override { Pull(next, kChampTexts); }
  void Sol_Texts(const TTextSource& next) override { Pull(next, kSolTexts); }
  void Refused(const std::string& message) override { Texts.push_back("refused: " + message); }

 private:
  void Pull(const TTextSource& next, int n) {
    for (int i = 0; i < n; ++i) Texts.push_back(next());
  }
};

// What a load left behind: its outcome, the texts handed out and the game's text tables.
struct TLoaded {
  std::string Outcome;
  std::vector<std::string> Texts;
  std::vector<std::string> Extras;
  bool operator==(const TLoaded&) const = default;
};

std::vector<std::string> ExtraTexts() {
  std::vector<std::string> extras;
  for (int t = 0; t < kExtraTexts; ++t) extras.push_back(Extra_Text(static_cast<TExtraText>(t)));
  return extras;
}

TLoaded Load(const std::string& bytes) {
  TTexts::Instance().Reset();
  TMessageTable::Instance().Reset();
  Reset_Extra_Texts();
  TRecorder recorder;
  TLoaded loaded;
  try {
    const TLanguageResult result = ReadLanguage(bytes, recorder, recorder);
    loaded.Outcome = result == TLanguageResult::Loaded ? "loaded" : "refused";
  } catch (const Error& e) {
    loaded.Outcome = "error " + std::to_string(e.Code());
  }
  loaded.Texts = std::move(recorder.Texts);
  const TTexts& texts = TTexts::Instance();
  loaded.Texts.insert(loaded.Texts.end(), texts.Msg.begin(), texts.Msg.end());
  loaded.Texts.insert(loaded.Texts.end(), texts.Rating.begin(), texts.Rating.end());
  loaded.Texts.push_back(texts.NameUsed);
  for (std::uint16_t code = 0; code <= errWriteGame; ++code) {
    loaded.Texts.push_back(TMessageTable::Instance().Text(code));
  }
  loaded.Extras = ExtraTexts();
  return loaded;
}

// The version line and the significant texts, each ended by CR LF.
std::string Significant(const std::string& bytes) {
  TTextReader in(bytes);
  TTextWriter out;
  std::string line;
  if (in.ReadLine(line)) out.WriteLine(line);
  while (in.ReadLine(line)) {
    const std::string text = LanguageText(line);
    Require(LanguageText(text) == text, "a text once trimmed stays as it is");
    if (IsSignificant(text)) out.WriteLine(text);
  }
  return out.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::AsText(data, size);
  const TLoaded first = Load(bytes);
  const std::string rewritten = Significant(bytes);
  Require(Load(rewritten) == first, "the significant texts alone load the same");
  Require(Significant(rewritten) == rewritten, "the significant texts are kept as they are");

  // The splash box reads only the extra texts, and reads them as the whole load does.
  Reset_Extra_Texts();
  ReadExtraTexts(bytes);
  if (first.Outcome == "loaded") {
    Require(ExtraTexts() == first.Extras,
            "the splash box reads the extra texts as the window does");
  }
  return 0;
}
