// A game file read with and without verification. What is read, written and read again reads the
// same; a written file always passes verification; and verification only ever refuses a file,
// it never reads one differently.

#include <optional>
#include <string>

#include "fuzz_support.h"
#include "games/qb_mapset.h"
#include "model/d_text.h"
#include "model/qb_error.h"

using namespace qb;
using qb::fuzz::Require;

namespace {

// The game's text as written, or nothing when the reader refused the file.
std::optional<std::string> Load(const std::string& text, bool verify) {
  TMapSet game;
  TTextReader in(text);
  try {
    game.LoadGameText(in, verify, false);
  } catch (const Error&) {
    return std::nullopt;
  } catch (const IoError&) {
    return std::nullopt;
  }
  return game.GameText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::AsText(data, size);
  const std::optional<std::string> plain = Load(text, false);
  const std::optional<std::string> verified = Load(text, true);
  if (verified) {
    Require(plain.has_value(), "a file that verifies also reads without verification");
    Require(*verified == *plain, "verification does not change what is read");
  }
  if (!plain) return 0;
  const std::optional<std::string> again = Load(*plain, true);
  Require(again.has_value(), "a written game file reads back with verification");
  Require(*again == *plain, "a written game file reads back the same");
  return 0;
}
