// The bridge: what the game reports, shown on the main window. Which entries, panels and buttons
// are shown follows from the game's view state (TMain::Refresh_View); the reports here draw,
// write texts and start messages.

#include <QAction>
#include <QCoreApplication>

#include "control/qb_moretexts.h"
#include "control/qb_texts.h"
#include "control/qb_wingame.h"
#include "dialogs/qb_qtext.h"
#include "window/qb_main.h"

namespace qb {

void TUi::Draw_Cell(TPos p, TCell c) {
  M.Paint_Cell(p, c);
}

void TUi::Clear_Title() {
  M.Hide_Titles();
}

void TUi::Blank_Message() {
  M.Blank_Strip();
}

// The argument is not used; the view state is read again from the game instead.
void TUi::Set_Access(int) {
  M.Refresh_View();
}

void TUi::Update_Edit_Menu() {
  M.Refresh_View();
}

void TUi::Set_Level_Count(int) {
  M.Refresh_View();
}

void TUi::Level_Entered() {
  M.Random_Sprites();
  M.Random_Sound();
}

void TUi::Show_Read_Only(bool on) {
  M.Entry("mReadOnly")->setChecked(on);
}

void TUi::Redraw_Board() {
  // A hidden window skips drawing.
  if (!M.isVisible()) return;
  TWinGame* g = M.Game();
  // With no game, or no status while not editing, the title picture is shown instead of the board.
  if (!g || (g->Status() == gsNone && !g->Editing())) {
    M.Show_Title_Picture();
    return;
  }
  // The title is taken down first so that the redrawn cells land on a fresh, unstretched picture.
  M.Board().Clear_Title();
  g->Redraw_All();
}

void TUi::Set_Caption(const std::string& text) {
  M.setWindowTitle(ToQt(text));
}

// The caption and the view are updated before the board, so the title or board choice below sees
// the new state.
void TUi::Status_Changed(int status) {
  TWinGame* g = M.Game();
  if (g) g->Update_Caption();
  M.Refresh_View();
  const bool editing = g && g->Editing();
  if (status == gsNone && !editing) M.Show_Title_Picture();
  if (status == gsReady) Redraw_Board();
}

void TUi::Show_Access_All(bool on) {
  M.Entry("mAccess")->setChecked(on);
}

void TUi::Show_Cheat_Menu(bool) {
  M.Refresh_View();
}

void TUi::Show_Time(const std::string& text) {
  M.Set_Time_Text(text);
}

void TUi::Hero_Killed() {
  M.Show_Message(TTexts::Instance().Msg[msgKilled]);
}

void TUi::Editor_Mode(bool) {
  M.Refresh_View();
}

void TUi::Show_Level(int) {
  M.Refresh_View();
}

void TUi::Show_Level_Name(const std::string& text) {
  M.Set_Level_Name(text);
}

void TUi::Show_Restore(bool) {
  M.Refresh_View();
}

void TUi::Show_Step_Back(bool) {
  M.Refresh_View();
}

void TUi::Show_Steps(const std::string& text) {
  M.Set_Steps_Text(text);
}

void TUi::Level_Solved() {
  M.Show_Message(TTexts::Instance().Msg[msgWellDone]);
}

void TUi::Wait_Message() {
  // Blocks the caller while still running the event loop. WaitForMoreEvents sleeps until an event
  // arrives rather than spinning.
  while (M.Message_Running()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void TUi::Game_Saved() {
  M.Show_Note(Extra_Text(xtGameSaved));
}

void TUi::Show_Hint(int direction) {
  M.Show_Hint(direction);
}

void TUi::View_Changed() {
  M.Refresh_View();
}

}  // namespace qb
