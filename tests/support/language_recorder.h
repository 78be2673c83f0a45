#pragma once
// Records what a language file hands to the main window and to the dialog boxes.

#include <map>
#include <string>
#include <vector>

#include "control/qb_language.h"

namespace qb::test {

// The main window's part: every caption given to each menu entry, in order, and the texts.
class RecordingWindow final : public TWindowTexts {
 public:
  void Set_Menu_Caption(TMenuEntry entry, const std::string& caption) override {
    captions[entry].push_back(caption);
    ++calls;
  }
  void Set_No_Game_Text(const std::string& text) override {
    noGame.push_back(text);
    ++calls;
  }
  void Set_Clock_Hint(const std::string& text) override {
    clockHint.push_back(text);
    ++calls;
  }
  void Set_Steps_Hint(const std::string& text) override {
    stepsHint.push_back(text);
    ++calls;
  }
  void Extra_Texts_Changed() override { ++extraChanged; }
  // The caption the entry shows now; empty when it was never given one.
  std::string Caption(TMenuEntry e) const {
    const auto it = captions.find(e);
    return it == captions.end() ? std::string() : it->second.back();
  }

  std::map<TMenuEntry, std::vector<std::string>> captions;
  std::vector<std::string> noGame, clockHint, stepsHint;
  int calls = 0;
  int extraChanged = 0;  // told that the optional texts after the 145 were read
};

// The dialogs' part: each block's texts as they were pulled, by block letter ("G" to "M"). A box
// pulls as many texts as `pulls` says for its letter, its own count otherwise.
class RecordingDialogs final : public TDialogTexts {
 public:
  void Congrat_Texts(const TTextSource& next) override { Pull("G", kCongratTexts, next); }
  void Alert_Texts(const TTextSource& next) override { Pull("H", kAlertTexts, next); }
  void Name_Texts(const TTextSource& next) override { Pull("I", kNameTexts, next); }
  void Game_Texts(const TTextSource& next) override { Pull("J", kGameTexts, next); }
  void Player_Texts(const TTextSource& next) override { Pull("K", kPlayerTexts, next); }
  void Champ_Texts(const TTextSource& next) override { Pull("L", kChampTexts, next); }
  void Sol_Texts(const TTextSource& next) override { Pull("M", kSolTexts, next); }
  void Refused(const std::string& message) override { refused.push_back(message); }

  std::map<std::string, std::vector<std::string>> blocks;
  std::vector<std::string> order;  // the letters in the order the boxes were called
  std::vector<std::string> refused;
  std::map<std::string, int> pulls;

 private:
  void Pull(const std::string& letter, int count, const TTextSource& next) {
    order.push_back(letter);
    auto& texts = blocks[letter];
    const auto p = pulls.find(letter);
    const int n = p == pulls.end() ? count : p->second;
    for (int i = 0; i < n; ++i) texts.push_back(next());
  }
};

}  // namespace qb::test
