// The main window's events as commands: menu entries, keys, clicks on the board, level buttons
// and the load panel, each through the controller's gate.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <cstdlib>

#include "control/qb_helppages.h"
#include "control/qb_wingame.h"
#include "model/qb_error.h"
#include "window/qb_main.h"

namespace qb {

namespace {

bool Lone_Modifier(int key) {
  return key == Qt::Key_Alt || key == Qt::Key_Control || key == Qt::Key_Shift ||
         key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Commands the window carries out itself, still through the gate.
bool Window_Command(TCommand c) {
  switch (c) {
    case TCommand::Hall:
    case TCommand::Count:
    case TCommand::Sound:
    case TCommand::Graphics:
    case TCommand::Colors:
    case TCommand::Language:
    case TCommand::Help:
    case TCommand::WebPage:
    case TCommand::About:
    case TCommand::HideToTray:
    case TCommand::FullScreen:
    case TCommand::Activate:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- Commands ----------------------------------------------------------------------------------

void TMain::Run(const TCommandCall& call) {
  if (!FGame) return;
  if (call.Command == TCommand::Exit) {
    close();  // the close passes the gate itself
    return;
  }
  Guard([&] {
    if (Window_Command(call.Command)) {
      FGame->Run(
          call.Command, [&] { Carry_Out(call); }, call.A);
    } else {
      FGame->Run(call.Command, call.A, call.B);
    }
  });
}

void TMain::Carry_Out(const TCommandCall& call) {
  switch (call.Command) {
    case TCommand::Hall:
      Show_Hall();
      break;
    case TCommand::Count:
      Show_Count();
      break;
    case TCommand::Sound:
      if (call.A < 0) {
        Choose_Random_Sound();
      } else {
        Choose_Sound(call.A);
      }
      break;
    case TCommand::Graphics:
      if (call.A < 0) {
        Choose_Random_Sprites(call.A == -2);
      } else {
        Choose_Sprites(call.A);
      }
      break;
    case TCommand::Colors:
      Toggle_Colors();
      break;
    case TCommand::Language:
      Choose_Language(call.A);
      break;
    case TCommand::Help:
      if (!OnHelp) break;
      // The title-bar button opens the topic of what is on the screen.
      if (call.A == 0) {
        OnHelp(topic::Welcome);
      } else if (FGame->Editing()) {
        OnHelp(topic::GameEditor);
      } else if (FGame->Status() != gsNone) {
        OnHelp(topic::GameWindow);
      } else {
        OnHelp(topic::Welcome);
      }
      break;
    case TCommand::WebPage:
      Open_Web_Page();
      break;
    case TCommand::About:
      Show_About();
      break;
    case TCommand::HideToTray:
      Hide_To_Tray();
      break;
    case TCommand::FullScreen:
      Toggle_Full_Screen();
      break;
    case TCommand::Activate:
      Bring_To_Front();
      break;
    default:
      break;
  }
}

void TMain::Activate_Requested() {
  // Asked from outside at any moment: it waits until the running command has ended.
  if (FGame) FGame->When_Idle([this] { Run({TCommand::Activate}); });
}

void TMain::Bring_To_Front() {
  // Before the window is first shown (the player box at start-up) only the box comes forward.
  if (FShownOnce) {
    if (isMinimized() || isHidden()) showNormal();
    raise();
    activateWindow();
  }
  if (QWidget* box = QApplication::activeModalWidget()) {
    box->raise();
    box->activateWindow();
  }
}

void TMain::Guard(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& e) {
    Show_Error(e);
  } catch (...) {
    Show_Error(Error(errUnexpected));
  }
}

void TMain::Show_Error(const std::exception& e) {
  if (OnError) {
    OnError(e);
  } else if (dynamic_cast<const Abort*>(&e) == nullptr) {
    qWarning("%s", Message_With_Cause(e).c_str());
  }
}

QAction* TMain::Entry(const std::string& name) const {
  return FActions->Entry(name);
}

// ---- Keyboard and mouse ------------------------------------------------------------------------

bool TMain::onKey(int key, Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  if (!FGame) return false;
  // Any key ends a replay, a lone Ctrl, Alt or Shift too, and does nothing else.
  if (FGame->Status() == gsRepl) {
    Run({TCommand::StopReplay});
    return true;
  }
  // A lone modifier opens nothing; it is left to the menu bar.
  if (Lone_Modifier(key)) return false;
  const std::optional<TCommandCall> call = TActions::Key(key, mods, buttons);
  if (!call) return true;
  // Enter loads a game from the board, not from the editor.
  if (call->Command == TCommand::Load && call->B == 1 && FGame->Editing()) return true;
  Run(*call);
  return true;
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && watched == xCentral) {
    Layout_Window();
    return false;
  }
  if (event->type() == QEvent::KeyPress && (watched == xFakeEdit || watched == this)) {
    const auto* k = static_cast<QKeyEvent*>(event);
    return onKey(k->key(), k->modifiers(), QGuiApplication::mouseButtons());
  }
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == xLoad || watched == xLoadLab || watched == xUnder || watched == xUnderLab)) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) onLoadPanel();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TMain::Board_Pressed(int col, int row) {
  if (!FGame) return false;
  TWinGame& g = *FGame;
  if (g.Status() == gsRepl) {
    Run({TCommand::StopReplay});
    return false;
  }
  if (g.Editing()) return g.May_Run(TCommand::Paint);
  // In play: a click in the hero's row or column walks him there.
  const int hr = RowOf(g.HeroPos()), hc = ColOf(g.HeroPos());
  if (row == hr && col != hc) {
    Run({TCommand::Move, col > hc ? Right : Left, std::abs(col - hc)});
  } else if (col == hc && row != hr) {
    Run({TCommand::Move, row > hr ? Down : Up, std::abs(row - hr)});
  }
  return false;
}

void TMain::Board_Painted(int col1, int row1, int col2, int row2) {
  if (!FGame) return;
  Guard([&] {
    FGame->Run(TCommand::Paint,
               [&] { FGame->Paint(col1, row1, col2, row2, static_cast<TCell>(FTool)); });
  });
}

void TMain::onLevelButton(int n) {
  if (!FGame || n < 1 || n > MaxLev) return;
  xb[static_cast<std::size_t>(n - 1)]->setDown(false);
  if (FGame->Status() == gsRepl) {
    Run({TCommand::StopReplay});
  } else {
    Run({TCommand::LevelButton, n});
  }
}

void TMain::onLoadPanel() {
  Run({TCommand::LoadPanel});
}

void TMain::onHelpButton() {
  Run({TCommand::Help, 1});
}

}  // namespace qb
