/*
 * Checks how errors report their causes. Current_Cause, called inside a catch block, turns
 * whatever was thrown into text. Cause_Of and Message_With_Cause read the cause that an
 * InternalError carries. TMessageTable maps error codes to texts.
 */
#include "model/qb_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace qb {
namespace {

// What an error raised in place of the thrown one carries as its cause.
std::string CauseOfThrown(const std::function<void()>& thrower) {
  // Current_Cause is called inside the catch, the only place where the thrown exception is
  // current.
  try {
    thrower();
  } catch (...) {
    return Current_Cause();
  }
  // ADD_FAILURE is used rather than FAIL, so the helper can still return a value.
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

TEST(ErrorCause, AnErrorRaisedInPlaceOfAnotherKeepsItsMessage) {
  struct Case {
    const char* what;
    std::function<void()> thrower;
    std::string cause;
  };
  // An InternalError's text joins its message and third argument with ": ", and without a third
  // argument it is the message alone. A thrown int has no text, so a fixed wording takes its
  // place.
  const Case cases[] = {
      {"a runtime failure", [] { throw std::runtime_error("disk full"); }, "disk full"},
      {"an input/output failure", [] { throw IoError("cannot open quimbo.hof"); },
       "cannot open quimbo.hof"},
      {"the program's own error", [] { throw Error(errWriteGame); }, "Error writing game to disk"},
      {"an internal error with a cause of its own",
       [] { throw InternalError("Error in TLogDB.Save()", "qb_logdb", "cannot rename"); },
       "Error in TLogDB.Save(): cannot rename"},
      {"an internal error without one", [] { throw InternalError("Bad p in TMap_Put()!", "x"); },
       "Bad p in TMap_Put()!"},
      {"something that is not an exception", [] { throw 7; },
       "an exception that is not a standard one"},
  };
  for (const auto& c : cases) EXPECT_EQ(CauseOfThrown(c.thrower), c.cause) << c.what;
}

TEST(ErrorCause, OutsideACatchBlockThereIsNoCause) {
  EXPECT_EQ(Current_Cause(), "");
}

TEST(ErrorCause, OnlyErrorsThatStandForAnotherCarryOne) {
  EXPECT_EQ(Cause_Of(InternalError("Error in TWinGame.Sound()", "qb_wingame", "no device")),
            "no device");
  // A plain standard exception carries no cause; the InternalError above gets its cause from its
  // third argument.
  EXPECT_EQ(Cause_Of(std::runtime_error("plain")), "");
  EXPECT_EQ(Message_With_Cause(InternalError("Error in TMain.FormClose()", "qb_main", "denied")),
            "Error in TMain.FormClose(): denied");
  // Error joins its code's text and its argument in the same way.
  EXPECT_EQ(Message_With_Cause(Error(errReadGame, "a.qbg")), "Error reading game from disk: a.qbg");
}

TEST(MessageTable, CodesShowTheirTextsAndUnknownOnesTheFirstEntry) {
  struct Case {
    std::uint16_t code;
    const char* text;
  };
  // Codes outside the table, anywhere from 0 to 0xFFFF, show the first entry's text.
  const Case cases[] = {
      {errNoGames, "There are no games in Quimbo folder"},
      {errImpossible, "Impossible happened!"},
      {errWriteGame, "Error writing game to disk"},
      {0, "Undefined error"},
      {7, "Undefined error"},
      {999, "Undefined error"},
      {0xFFFF, "Undefined error"},
  };
  for (const auto& c : cases) EXPECT_EQ(TMessageTable::Instance().Text(c.code), c.text) << c.code;
}

}  // namespace
}  // namespace qb
