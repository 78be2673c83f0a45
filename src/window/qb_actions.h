#pragma once
// The window's actions: one table of menu entries and keys, each naming the command it runs. The
// menus are built from it, keys are looked up in it, and the view state decides in one place
// which entries are shown and whether the menus can be used.

#include <QObject>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control/qb_commands.h"
#include "control/qb_view.h"

class QAction;
class QMenu;
class QMenuBar;

namespace qb {

// A command with its arguments, as an entry or a key runs it.
struct TCommandCall {
  TCommand Command;
  int A = 0;  // direction, level, set or entry number
  int B = 0;  // number of steps
};

class TActions final : public QObject {
  Q_OBJECT

 public:
  // Builds the menus on `bar`; `run` carries out an entry's command.
  TActions(QMenuBar& bar, std::function<void(const TCommandCall&)> run);

  // The command a key runs: `mods` and `buttons` are what was held. None for a key of no use.
  static std::optional<TCommandCall> Key(int key, Qt::KeyboardModifiers mods,
                                         Qt::MouseButtons buttons);

  // An entry by its name ("mLoad"), or the entry of a menu ("mFile"); null when none.
  QAction* Entry(const std::string& name) const;
  // The entry that runs the command with that argument; null when none.
  QAction* Action(TCommand c, int arg = 0) const;
  QMenu* Menu(TMenu m) const;
  QMenu* Submenu(const std::string& name) const;

  // Shows the entries and menus the view offers; the menus wait while it takes no input.
  void Apply(const TView& view);

 private:
  struct TEntry {
    QAction* Action;
    TCommandCall Call;
    bool FollowsView;  // shown exactly when the view offers its command
  };

  QMenu* Add_Menu(QWidget* parent, const char* name, const char* caption);
  QAction* Add_Entry(QMenu* menu, const char* name, const char* caption, TCommandCall call,
                     bool followsView);

  std::function<void(const TCommandCall&)> FRun;
  std::vector<TEntry> FEntries;
  std::vector<QMenu*> FMenus;  // by TMenu
  std::vector<QMenu*> FSubmenus;
};

}  // namespace qb
