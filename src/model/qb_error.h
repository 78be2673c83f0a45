#pragma once
// The program's exceptions, at the bottom of the include graph so every layer can raise them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace qb {

// Message codes of the errors the game reports to the player.
enum TErrorCode : std::uint16_t {
  errUndefined = 0,
  errCorruptedGame = 1,
  errImpossible = 2,
  errNoGames = 3,
  errReadGame = 4,
  errUnexpected = 5,
  errWriteGame = 6,
};

// The message table: texts by code; a language file replaces them. Unknown codes give entry 0.
class TMessageTable final {
 public:
  static TMessageTable& Instance();
  const std::string& Text(std::uint16_t code) const;
  void SetText(std::uint16_t code, std::string text);
  void Reset();  // back to the built-in English texts

 private:
  TMessageTable();
  std::string FTexts[7];
};

// A failure the player is told about, by message code (a damaged game file, a failed save...).
class Error : public std::exception {
 public:
  // Takes the text the message table holds now, so the loaded language is honoured.
  explicit Error(std::uint16_t code);
  // The same about one file, which the message names after the text ("Corrupted game data:
  // garden_gate.qbg").
  Error(std::uint16_t code, std::string file);
  std::uint16_t Code() const { return FCode; }
  // The file's name; empty when the error is about none.
  const std::string& File() const { return FFile; }
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  std::uint16_t FCode;
  std::string FMessage;
  std::string FFile;
};

// A broken consistency rule inside the game: always checked, never expected. When it stands for
// a failure underneath (a sound that could not be played, a file that could not be written), the
// cause keeps that failure's own words, so a player's report names what failed.
class InternalError : public std::logic_error {
 public:
  InternalError(const std::string& message, const std::string& unit, std::string cause = {})
      : std::logic_error(message), FUnit(unit), FCause(std::move(cause)) {}
  const std::string& Unit() const { return FUnit; }
  const std::string& Cause() const { return FCause; }

 private:
  std::string FUnit;
  std::string FCause;
};

// What the exception being handled says, with the cause it carries itself; for an error raised
// in its place. Called inside a catch block; outside one it is empty.
std::string Current_Cause();
// The cause an error carries: empty for one that stands for nothing else.
std::string Cause_Of(const std::exception& e);
// The message followed by the cause, for a line of text (standard error, the batch program).
std::string Message_With_Cause(const std::exception& e);

// Ends an operation without telling the player anything.
class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// A failure of the runtime's input/output (a file that cannot be opened, a number that is not
// one), kept apart from Error so callers can tell the two.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises InternalError with the given text unless the condition holds.
inline void Check(bool condition, const char* message, const char* unit) {
  if (!condition) throw InternalError(message, unit);
}

}  // namespace qb
