/*
 * Keeps the controller's message table, the rating names and the name-taken text in a single
 * TTexts instance, filled with English on first use. A language loader can overwrite the fields,
 * and Reset restores the English.
 */
#include "control/qb_texts.h"

namespace qb {

TTexts& TTexts::Instance() {
  // Built once, on the first call, through Reset, so the English is in place before any Msg
  // lookup.
  static TTexts texts = [] {
    TTexts t;
    t.Reset();
    return t;
  }();
  return texts;
}

void TTexts::Reset() {
  // Clearing first means indices with no TMsg entry (0..2, 13, 20, 25..34, 49) end up empty, and
  // any text a language put there is wiped too.
  Msg.fill("");
  Msg[msgReadOnly1] = "Sorry, this game is read-only.";
  Msg[msgReadOnly2] = "You will not be able to edit it.";
  Msg[msgPlayMode] = "&Play mode";
  Msg[msgEditMode] = "&Edit mode";
  Msg[msgCongrats] = "Congratulations!";
  Msg[msgShortest] = "This is the shortest solution to this level so far!";
  Msg[msgPrevRecord] = "Previous record by";
  Msg[msgNewResult] = "Your new result:";
  Msg[msgWellDone] = "Well Done!";
  Msg[msgKilled] = "What did you do to Quimbo?";
  Msg[msgModified1] = "The game has been modified.";
  Msg[msgModified2] = "Would you like to save it before leaving the editor?";
  Msg[msgGoodbye1] = "Do you really, really want to say goodbye";
  Msg[msgGoodbye2] = "to Quimbo and exit the program?";
  Msg[msgNoSolution1] = "Sorry, no solution for this level has been supplied.";
  Msg[msgNoSolution2] = "You have to find one by yourself.";
  Msg[msgSaved1] = "You have this game saved in progress.";
  Msg[msgSaved2] = "Would you like to continue?";
  Msg[msgInProgress1] = "There is game in progress.";
  Msg[msgInProgress2] = "Would you like to save it and continue later?";
  Msg[msgDelete] = "Delete";
  Msg[msgFromUserList] = "from the user list?";
  Msg[msgLevelsInGame] = "Number of levels in this game:";
  Msg[msgSolutionsSavedAs] = "No. of level solutions saved as";
  Msg[msgLevelName] = "Level name:";
  Msg[msgBestKnown] = "The best known result:";
  Msg[msgBy] = "by";
  Msg[msgBestHere] = "Best on this computer:";
  Msg[msgBestResultBy] = "Best result by";
  // Shares its English word with msgBy but is a separate entry, so a language can word the two
  // differently.
  Msg[msgGameBy] = "by";
  Msg[msgNumberOfLevels] = "Number of levels:";
  Msg[msgSkill] = "Skill:";
  Msg[msgSolutionsBy] = "level solutions by";
  Msg[msgSavedAs] = "saved as";
  Rating = {"Not rated", "Easy", "Moderate", "Hard", "Tough", "Impossible"};
  NameUsed = "This name is already used";
}

}  // namespace qb
