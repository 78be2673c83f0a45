/*
 * Extends the rule engine of TFullGame so that its events reach the window through FUi, play
 * effects through FSound and are paced through FClock; most overrides call the TFullGame version
 * first and report only what it accepted. Pacing goes through WaitUntil, which idles the clock
 * until enough ticks have passed, so the window's events keep flowing during every wait. The play
 * commands (loading, resuming, replaying, choosing or deleting a player, the info boxes) talk to
 * the player through FDialogs and read results from Catalogue(). The flags Booster and Slow
 * shorten or lengthen the waits, and FStatus decides the sounds, the caption text and what a level
 * button does.
 */
#include "control/qb_wingame.h"

#include <algorithm>

#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "model/qb_error.h"

namespace qb {

namespace {
// Unit name handed to InternalError and Check, so an error report tells where it arose.
constexpr const char* kUnit = "qb_wingame";

}  // namespace

// Pads on the left only; a longer number is left whole: PadLeft(42, 5) gives "   42",
// PadLeft(123456, 5) gives "123456".
std::string PadLeft(long n, int width) {
  std::string s = std::to_string(n);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

// Minutes and seconds of the time within the hour, so the text wraps after 59:59: 3725 seconds
// gives t = 125, hence "02:05".
std::string TWinGame::ClockText(std::uint16_t seconds) {
  const int t = seconds % 3600;
  std::string text = "00:00";
  text[0] = static_cast<char>('0' + t / 600);
  text[1] = static_cast<char>('0' + t % 600 / 60);
  text[3] = static_cast<char>('0' + t % 60 / 10);
  text[4] = static_cast<char>('0' + t % 10);
  return text;
}

TWinGame::TWinGame(const TFolders& folders, TInBase& ui, TDialogs& dialogs, TGameSound& sound,
                   TClock& clock, const std::function<void(const std::string&)>& progress)
    : TFullGame(folders, progress), FUi(ui), FDialogs(dialogs), FSound(sound), FClock(clock) {
  Set_Busy(false);
}

// ---- Reports to the window -------------------------------------------------------------------

bool TWinGame::SetName(const std::string& name) {
  if (!TFullGame::SetName(name)) return false;
  FUi.Show_Level_Name(name);
  Update_Caption();
  return true;
}

// Draws what the board now holds at p, as read back through Get, not the value passed in.
void TWinGame::Put(TPos p, TCell c) {
  TFullGame::Put(p, c);
  FUi.Draw_Cell(p, Get(p));
  // Edits and cleared cells never pump the window's messages.
  if (FEditing || c == Empty) return;
  // Falling stones and fresh boxes repaint on every second change only.
  const bool heavy = c == Stone || c == Box3;
  if (Booster && heavy) return;
  // Any other cell, or Slow, pumps at once and restarts the count: two stones in a row pump on the
  // second, when FRepaints reaches 2.
  if (++FRepaints >= 2 || Slow || !heavy) {
    FClock.ProcessMessages();
    FRepaints = 0;
  }
}

bool TWinGame::SetStatus(int s, bool force) {
  const bool result = TFullGame::SetStatus(s, force);
  // A fresh attempt has had no hint.
  if (result && FStatus == gsReady) FHintUsed = false;
  // The first report always reaches the window, so it starts in a known layout.
  if (result || FFirstReport) {
    FFirstReport = false;
    FUi.Status_Changed(FStatus);
  }
  return result;
}

// The step counter is redrawn only when the base accepted the new count.
bool TWinGame::SetSteps(std::uint16_t n) {
  if (!TFullGame::SetSteps(n)) return false;
  FUi.Show_Steps(std::to_string(n));
  return true;
}

// The base returns nothing here, so every call redraws the clock text.
void TWinGame::SetTime(std::uint16_t t) {
  TFullGame::SetTime(t);
  FUi.Show_Time(ClockText(t));
}

void TWinGame::Levels_Changed() {
  TFullGame::Levels_Changed();
  FUi.Set_Level_Count(N_Lev());
}

bool TWinGame::Set_Modified(bool flag) {
  if (!TFullGame::Set_Modified(flag)) return false;
  Update_Caption();  // the cheat caption says "Modified"
  return true;
}

bool TWinGame::Set_Can_Step_Back(bool flag) {
  if (!TFullGame::Set_Can_Step_Back(flag)) return false;
  FUi.Show_Step_Back(flag);
  return true;
}

bool TWinGame::Set_Has_Snapshot(bool flag) {
  if (!TFullGame::Set_Has_Snapshot(flag)) return false;
  FUi.Show_Restore(flag);
  return true;
}

void TWinGame::Set_Max_Level(int n) {
  TFullGame::Set_Max_Level(n);
  // The maximum level decides what the level buttons open, so access is recomputed.
  Update_Access();
}

// ---- Sounds and pacing -----------------------------------------------------------------------

void TWinGame::WaitUntil(std::uint32_t since, std::uint32_t gap, std::uint32_t& now) {
  // Waits until more than `gap` ticks have passed since `since`; the unsigned difference still
  // works when the tick counter wraps. `since` is taken by value, so the caller may pass the same
  // variable as `now`, as Step does with FLastStep.
  now = FClock.Ticks();
  while (now - since <= gap) {
    FClock.Idle();
    now = FClock.Ticks();
  }
}

void TWinGame::Sound(int id) {
  // Under Booster only the sound of a finished level is heard.
  if (Booster && FStatus != gsOver) return;
  try {
    std::uint32_t now = 0;
    // The wait runs before the sound-off and sndNull checks, so the pace is the same with sound
    // off.
    WaitUntil(FLastSound, Slow ? 50 : 25, now);
    if (!FSound.SoundOn || id == sndNull) return;
    FSound.PlayEffect(id);
    // An explosion or a broken box is given room before the next sound.
    FLastSound = now + ((id == sndBomb || id == sndDebox) ? 100 : 0);
  } catch (...) {
    // Any failure of the wait or the sound becomes an InternalError carrying the cause.
    throw InternalError("Error in TWinGame.Sound()", kUnit, Current_Cause());
  }
}

void TWinGame::Bomb(TPos a, TPos b) {
  TFullGame::Bomb(a, b);
  Sound(sndBomb);
}

bool TWinGame::HitBox(TPos a, TPos b) {
  const bool survived = TFullGame::HitBox(a, b);
  Sound(survived ? sndBox : sndDebox);
  return survived;
}

bool TWinGame::Eat(TPos t) {
  const bool eaten = TFullGame::Eat(t);
  if (eaten) Sound(sndPick);
  return eaten;
}

bool TWinGame::Roll(TPos& p, int& side) {
  const bool rolled = TFullGame::Roll(p, side);
  // The stone sound plays whether or not the roll happened.
  Sound(sndStone);
  return rolled;
}

void TWinGame::Land() {
  TFullGame::Land();
  Sound(sndStone);
}

bool TWinGame::Step(int d) {
  if (!Booster) {
    // A replay goes at a pace the eye can follow; checking every stored solution does not.
    static constexpr std::uint32_t kReplayGaps[] = {250, 125, 45, 0};
    std::uint32_t gap = Slow ? 75 : 15;
    if (FStatus == gsRepl && !FPlayingAll) {
      // Replay_Speed is clamped to the table: speed 1 without Slow waits max(15, 125) = 125 ticks,
      // speed 3 keeps just the 15 of the game's own pace.
      gap = std::max(gap, kReplayGaps[std::clamp(Replay_Speed, 0, 3)]);
    }
    // FLastStep receives the tick that ended the wait, measuring the next gap from there.
    WaitUntil(FLastStep, gap, FLastStep);
  }
  // Under Booster a step never waits.
  return TFullGame::Step(d);
}

bool TWinGame::Unsafe(TPos t) {
  const bool unsafe = TFullGame::Unsafe(t);
  // Holding a key against a hanging stone warns once, not on every repetition.
  if (unsafe && FStepWasSafe) Sound(sndStup);
  // The flag remembers this check, so only a safe-to-unsafe change makes the sound.
  FStepWasSafe = !unsafe;
  return unsafe;
}

// ---- Play ------------------------------------------------------------------------------------

void TWinGame::Die() {
  // A hero already dead, or a level already won, is not killed again, so the kill sound and
  // message never repeat.
  if (FStatus == gsOver) return;
  TFullGame::Die();
  Sound(sndKill);
  // The death message blocks other commands until MessageGone arrives.
  Message_Started();
  FUi.Hero_Killed();
}

void TWinGame::Win() {
  // The status is gsOver before Sound is called, so under Booster the final sound passes Sound's
  // check.
  SetStatus(gsOver);
  // A level won after a hint counts as a shown solution.
  if (FHintUsed) FShown = true;
  // The result is on disk before the first wait: nothing the player does, and no crash, can
  // lose it or credit it to someone else.
  TFullGame::Win();
  Sound(Booster ? sndPick : sndWin);
  // Playing all solutions, or a solution shown without cheat, ends here: no message, no record box
  // and no next level.
  if (FPlayingAll || (FShown && !FCheat)) return;
  Message_Started();
  FUi.Level_Solved();
  const TAllGames& db = Catalogue();
  // The record box appears only when a positive earlier record was beaten.
  if (db.Improved() && db.PrevSteps() > 0) {
    FDialogs.Alert({Msg(msgCongrats), Msg(msgShortest),
                    Msg(msgPrevRecord) + " " + db.PrevHolder() + ":" + PadLeft(db.PrevSteps(), 5),
                    Msg(msgNewResult) + PadLeft(FSteps, 5)},
                   1);
  }
  // The last level marks the game finished and refreshes the game list; any other advances to the
  // next level, which Set_Level clamps.
  if (FLevel == N_Lev()) {
    Catalogue().SetFinished(1, GameName(), FLevel);
    FDialogs.RefillGames();
    Congratulate();
  } else {
    FUi.Wait_Message();
    Set_Level(FLevel + 1);
  }
}

void TWinGame::Step_Back() {
  // Without a level in play there is nothing to step back into.
  if (!FCanStepBack || FStatus == gsNone || FEditing) return;
  TFullGame::Step_Back();
  Redraw_All();
}

// Without a snapshot not even the sound plays.
void TWinGame::Restore_Snapshot() {
  if (!FHasSnapshot) return;
  Sound(sndRest);
  TFullGame::Restore_Snapshot();
  Redraw_All();
}

void TWinGame::Take_Snapshot() {
  Sound(sndSnap);
  TFullGame::Take_Snapshot();
}

bool TWinGame::Set_Level(int n) {
  bool result;
  if (FEditing) {
    // Undo works within the level being edited.
    if (n != FLevel) Forget_Edits();
    result = TFullGame::Set_Level(n);
    FUi.Redraw_Board();
    FUi.Update_Edit_Menu();
  } else {
    // Outside edit mode the player may go one level past the highest reached, unless Editable or
    // Access_All: with FMaxLevel 4, asking for 9 gives 5, and a game of 3 levels then gives 3.
    if (n > FMaxLevel + 1 && !Editable && !Access_All) n = FMaxLevel + 1;
    n = std::min(n, N_Lev());
    // The entry notice is skipped under Booster, for level 0, and on restarting the level already
    // entered in the same game.
    if (!Booster && n != 0 && !(n == FLevel && GameName() == FEnteredGame)) {
      FUi.Level_Entered();
      FEnteredGame = GameName();
    }
    result = TFullGame::Set_Level(n);
  }
  // Both branches show the level the base settled on, which may differ from n.
  FUi.Show_Level(FLevel);
  Update_Caption();
  return result;
}

int TWinGame::Access_Level() const {
  // Otherwise one past the highest level reached, capped at MaxLev: FMaxLevel 4 opens up to 5.
  if (Editable || Access_All) return MaxLev;
  return std::min(FMaxLevel + 1, MaxLev);
}

void TWinGame::Update_Access() {
  FUi.Set_Access(Access_Level());
}

void TWinGame::Update_Caption() {
  std::string caption = " Quimbo: " + FPlayer;
  // A game whose load was cancelled, or a new one left unsaved, is no longer on the board.
  if (!GameName().empty() && (FEditing || FStatus != gsNone)) caption += " > " + GameName();
  if (FCheat) {
    // Only the last digit of the level is shown: level 12 gives "[2]".
    caption += " [" + std::to_string(FLevel % 10) + "] - ";
    if (FEditing) {
      caption += Extra_Text(FModified ? xtModified : xtEditing);
    } else {
      // A status above gsOver falls back to the text of xtStatusNone.
      caption +=
          Extra_Text(static_cast<TExtraText>(xtStatusNone + (FStatus <= gsOver ? FStatus : 0)));
    }
  }
  FUi.Set_Caption(caption);
}

void TWinGame::Redraw_All() {
  FUi.Clear_Title();
  for (int r = 1; r <= MapRows; ++r) {
    for (int c = 1; c <= MapCols; ++c) FUi.Draw_Cell(MakePos(r, c), Get(MakePos(r, c)));
  }
}

bool TWinGame::Start() {
  if (!Choose_Player()) return false;
  // A chosen player starts with no level in play.
  SetStatus(gsNone);
  return true;
}

void TWinGame::Load_Game() {
  if (FEditing && !Close_Editor()) return;
  FUi.Blank_Message();
  std::string name;
  // The box starts with editing ticked in cheat mode, and the player may change it.
  bool edit = FCheat;
  if (!FDialogs.ChooseGame(name, true, edit)) {
    // Cancelling forces the gsNone report so the window is redrawn.
    SetStatus(gsNone, true);
    return;
  }
  Editable = edit;
  // Opens the level after the highest this player has reached.
  Load(name, Catalogue().MaxLevel(name, FPlayer) + 1);
  // Outside cheat a read-only game is opened for play only, and access shrinks because Editable no
  // longer widens it.
  if (Editable && TestFlag(flReadOnly) && !FCheat) {
    FDialogs.Alert({Msg(msgReadOnly1), Msg(msgReadOnly2)}, 1);
    Editable = false;
    Update_Access();
  }
  Resume_Saved();
}

void TWinGame::Load(const std::string& name, int level) {
  const TGamInfo* entry = Catalogue().Find(name);
  Check(entry != nullptr, "g=NIL in TWinGame.Load()!", kUnit);
  // The level is clamped to the levels of this catalogue entry.
  level = std::min(level, entry->N_Lev());
  try {
    TFullGame::Load(name, level, !FCheat);
  } catch (...) {
    // The read-only mark is refreshed whether or not the load succeeded; a failure is then passed
    // on.
    FUi.Show_Read_Only(TestFlag(flReadOnly));
    throw;
  }
  FUi.Show_Read_Only(TestFlag(flReadOnly));
}

bool TWinGame::Load_Chosen_Level(const std::string& name, int level) {
  if (Editing() && !Close_Editor()) return false;
  // Only the game selection box opens a game for editing.
  Editable = false;
  Load(name, level);
  return true;
}

void TWinGame::Resume_Saved() {
  // A saved level beyond the game (it shrank since) cannot be resumed.
  const int limit = std::min(Access_All ? MaxLev : FMaxLevel + 1, N_Lev());
  TLevSol moves(MaxMoves);
  const int level = Find_Saved(moves, limit);
  // Find_Saved gives 0 when there is nothing to resume.
  if (level == 0) return;
  if (FDialogs.Alert({Msg(msgSaved1), Msg(msgSaved2)}, 2) != mrYes) return;
  Set_Level(level);
  // The saved moves become the player's own solution and are replayed from there, not the stored
  // best.
  FSol.Assign(moves, true);
  FSol.SetName(FPlayer);
  Play_Back(false);
}

bool TWinGame::Play_Back(bool stored) {
  const bool ran = Replay_Level(stored);
  // Tells the player when there was nothing to replay.
  if (!ran) FDialogs.Alert({Msg(msgNoSolution1), Msg(msgNoSolution2)}, 1);
  return ran;
}

void TWinGame::Play_All_Solutions() {
  // Access_All is turned on so every level can be replayed, and it stays on afterwards.
  if (!Access_All) Toggle_Access_All();
  const int count = Play_All();
  // The count is reported only when the run ended ready or over.
  if (FStatus == gsReady || FStatus == gsOver) {
    Sound(sndExit);
    FDialogs.Alert({Extra_Text(xtLevelsReplayed, std::to_string(count))}, 1);
  } else {
    Sound(sndSnap);
  }
}

bool TWinGame::Choose_Player(bool rememberCurrent) {
  if (rememberCurrent && !FPlayer.empty()) LastPlayer = FPlayer;
  std::vector<std::string> players;
  Catalogue().ListPlayers(players);
  const std::string name = FDialogs.AskPlayer(players, LastPlayer);
  // An empty name means the box was cancelled.
  if (name.empty()) return false;
  const bool changed = SetPlayer(name);
  // LastPlayer follows whatever player SetPlayer left in FPlayer.
  LastPlayer = FPlayer;
  FDialogs.RefillGames();
  // The new player may not have reached this level: the game restarts at one he may play.
  if (changed && !FEditing && FStatus != gsNone && N_Lev() > 0) Set_Level(FLevel);
  Update_Caption();
  return true;
}

bool TWinGame::Delete_Player() {
  if (FDialogs.Alert({Msg(msgDelete) + " " + FPlayer + " " + Msg(msgFromUserList)}, 2) != mrYes) {
    // Declining keeps the player and the program goes on, hence true.
    return true;
  }
  Catalogue().DeletePlayer(FPlayer);
  FDialogs.RemovePlayer(FPlayer);
  FDialogs.RefillGames();
  // The deleted name is neither offered again nor kept in the settings.
  LastPlayer.clear();
  // The box is not preset, as the current name has gone.
  return Choose_Player(false);
}

void TWinGame::Game_Info() {
  const auto& rating = TTexts::Instance().Rating;
  FDialogs.Alert(
      {"\"" + GameName() + "\" " + Msg(msgGameBy) + " " + Author(),
       Msg(msgNumberOfLevels) + PadLeft(N_Lev(), 2),
       Msg(msgSkill) + " " + rating[static_cast<std::size_t>(std::clamp(Stars(), 0, 5))]},
      1);
}

void TWinGame::Level_Info() {
  // Each result line stays empty when there is nothing to show, so the box always has four lines.
  std::vector<std::string> lines(4);
  lines[0] = Msg(msgLevelName) + " \"" + LevelName(0) + "\" ";
  if (const TLevSol* best = Catalogue().Solution(GameName(), FLevel)) {
    lines[1] =
        Msg(msgBestKnown) + PadLeft(best->Count(), 5) + " " + Msg(msgBy) + " " + best->Name();
  }
  std::string holder;
  const int steps = Catalogue().BestLog(GameName(), FLevel, holder);
  if (steps > 0) {
    lines[2] = Msg(msgBestHere) + PadLeft(steps, 5) + " " + Msg(msgBy) + " " + holder;
  }
  const int mine = Catalogue().StepsOf(GameName(), FLevel, FPlayer);
  if (mine > 0) lines[3] = Msg(msgBestResultBy) + " " + FPlayer + ":" + PadLeft(mine, 5);
  FDialogs.Alert(lines, 1);
}

void TWinGame::Export_Solutions() {
  const int n = Catalogue().ExportGameSolutions(GameName());
  FDialogs.Alert(
      {Msg(msgLevelsInGame) + PadLeft(N_Lev(), 2),
       Msg(msgSolutionsSavedAs) + " " + GameFileName(GameName(), ".sol") + ":" + PadLeft(n, 2)},
      1);
}

void TWinGame::Export_Player_Solutions() {
  const int n = Catalogue().ExportPlayerSolutions(FPlayer);
  FDialogs.Alert({std::to_string(n) + " " + Msg(msgSolutionsBy) + " " + FPlayer + " " +
                  Msg(msgSavedAs) + " " + GameFileName(FPlayer, ".sol")},
                 1);
}

void TWinGame::Toggle_Cheat() {
  FCheat = !FCheat;
  Update_Caption();
  FUi.Show_Cheat_Menu(FCheat);
  Update_Access();
}

void TWinGame::Toggle_Access_All() {
  Access_All = !Access_All;
  FUi.Show_Access_All(Access_All);
  Update_Access();
}

void TWinGame::Level_Button(int i) {
  // A click during a replay only stops it; on the current level it restarts it.
  if (FStatus == gsRepl) {
    Stop();
  } else if (!FEditing && i == FLevel) {
    SetStatus(gsReady);
  } else {
    Go_Level(i);
  }
}

bool TWinGame::Close_Query() {
  if (FEditing && !Close_Editor()) return false;
  // A level in play that was not shown asks: Cancel keeps the window, Yes saves the progress
  // first, No goes on.
  if (FStatus == gsPlay && !FShown) {
    const int answer = FDialogs.Alert({Msg(msgInProgress1), Msg(msgInProgress2)}, 3);
    if (answer == mrCancel) return false;
    if (answer == mrYes) Save_Progress();
  }
  if (FDialogs.Alert({Msg(msgGoodbye1), Msg(msgGoodbye2)}, 2) != mrYes) return false;
  // A running replay is stopped before the window closes.
  if (FStatus == gsRepl) Stop();
  return true;
}

}  // namespace qb
