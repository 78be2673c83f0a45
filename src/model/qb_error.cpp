#include "model/qb_error.h"

namespace qb {

namespace {
const char* const kBuiltIn[7] = {
    "Undefined error",
    "Corrupted game data",
    "Impossible happened!",
    "There are no games in Quimbo folder",
    "Error reading game from disk",
    "Unexpected error",
    "Error writing game to disk",
};
}  // namespace

TMessageTable& TMessageTable::Instance() {
  static TMessageTable table;
  return table;
}

TMessageTable::TMessageTable() {
  Reset();
}

void TMessageTable::Reset() {
  for (int i = 0; i < 7; ++i) FTexts[i] = kBuiltIn[i];
}

const std::string& TMessageTable::Text(std::uint16_t code) const {
  return code < 7 ? FTexts[code] : FTexts[0];
}

void TMessageTable::SetText(std::uint16_t code, std::string text) {
  if (code < 7) FTexts[code] = std::move(text);
}

Error::Error(std::uint16_t code) : FCode(code), FMessage(TMessageTable::Instance().Text(code)) {}

Error::Error(std::uint16_t code, std::string file) : Error(code) {
  FFile = std::move(file);
  if (!FFile.empty()) FMessage += ": " + FFile;
}

}  // namespace qb
