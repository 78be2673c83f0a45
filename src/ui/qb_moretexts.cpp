/*
 * Keeps the extra interface texts in one table that starts as the built-in English and that a
 * language file may overwrite entry by entry; lookups, resets and the start-up status translation
 * all read that table, indexed by TExtraText.
 */
#include "ui/qb_moretexts.h"

#include <array>

namespace qb {

namespace {

constexpr std::array<const char*, kExtraTexts> kBuiltIn = {
    "Game &count...",
    "Games:",
    "Levels:",
    "Random",
    "&Random",
    "Welcome to",
    "Puzzles, pictures and sounds made for this game",
    "Version",
    "Copying data files...",
    "Building game DB...",
    "Loading solutions...",
    "Updating solutions...",
    "Populating Log DB",
    "Cleaning up Log DB",
    "Populating Hall of Champions",
    "Initialization done.",
    "Quimbo Help",
    "Browser launch error",
};

std::array<std::string, kExtraTexts>& Texts() {
  // Filled from the English on first use, so lookups made before any language is loaded already
  // return English.
  static std::array<std::string, kExtraTexts> texts = [] {
    std::array<std::string, kExtraTexts> t;
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = kBuiltIn[i];
    return t;
  }();
  return texts;
}

}  // namespace

const std::string& Extra_Text(TExtraText t) {
  return Texts()[static_cast<std::size_t>(t)];
}

void Set_Extra_Text(TExtraText t, std::string text) {
  Texts()[static_cast<std::size_t>(t)] = std::move(text);
}

void Reset_Extra_Texts() {
  for (std::size_t i = 0; i < kBuiltIn.size(); ++i) Texts()[i] = kBuiltIn[i];
}

const char* Built_In_Extra(TExtraText t) {
  return kBuiltIn[static_cast<std::size_t>(t)];
}

std::string Status_Text(const std::string& english) {
  // Only the eight status texts are matched; for example "Loading solutions..." returns the text
  // now held for xtLoadingSolutions.
  for (int t = xtCopying; t <= xtInitDone; ++t) {
    if (english == kBuiltIn[static_cast<std::size_t>(t)]) {
      return Extra_Text(static_cast<TExtraText>(t));
    }
  }
  return english;
}

}  // namespace qb
