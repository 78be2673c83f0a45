/*
 * Holds the player-facing message texts in one shared table, indexed by error code and replaceable
 * at run time. Error copies its text from that table when it is built, so a later SetText does not
 * change it. The cause helpers read an InternalError's cause and join it to the message.
 */
#include "model/qb_error.h"

#include <exception>
#include <utility>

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

// Any code of 7 or more falls back to entry 0: code 9 gives the undefined-error text.
const std::string& TMessageTable::Text(std::uint16_t code) const {
  return code < 7 ? FTexts[code] : FTexts[0];
}

// Codes outside the table are silently ignored.
void TMessageTable::SetText(std::uint16_t code, std::string text) {
  if (code < 7) FTexts[code] = std::move(text);
}

Error::Error(std::uint16_t code) : FCode(code), FMessage(TMessageTable::Instance().Text(code)) {}

Error::Error(std::uint16_t code, std::string file) : Error(code) {
  FFile = std::move(file);
  // An empty file name leaves the message as the bare text, without ": ".
  if (!FFile.empty()) FMessage += ": " + FFile;
}

std::string Cause_Of(const std::exception& e) {
  const auto* internal = dynamic_cast<const InternalError*>(&e);
  return internal != nullptr ? internal->Cause() : std::string();
}

std::string Message_With_Cause(const std::exception& e) {
  const std::string cause = Cause_Of(e);
  return cause.empty() ? std::string(e.what()) : std::string(e.what()) + ": " + cause;
}

std::string Current_Cause() {
  // Outside a catch block there is no exception to rethrow, so this returns empty text.
  if (!std::current_exception()) return {};
  try {
    // Rethrows the exception being handled so the catch clauses can tell its type.
    throw;
  } catch (const std::exception& e) {
    return Message_With_Cause(e);
  } catch (...) {
    return "an exception that is not a standard one";
  }
}

}  // namespace qb
