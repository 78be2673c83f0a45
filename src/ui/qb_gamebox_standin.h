#pragma once
// A plain game selection list that serves until the program's own game selection box exists:
// every game of the catalogue by rating, and the "Allow Edit" check box. Replace the object
// registered as TQtDialogs::GameBox to retire it.

#include <QDialog>
#include <string>

#include "ui/qb_qthost.h"

class QCheckBox;
class QListWidget;

namespace qb {

class TAllGames;

// Lists the catalogue's games, easiest rating first, and returns the one chosen.
class TStandInGameBox final : public QDialog, public TGameChooser {
  Q_OBJECT

 public:
  explicit TStandInGameBox(TAllGames& catalogue, QWidget* parent = nullptr);

  // Error "There are no games in Quimbo folder" when the catalogue is empty.
  bool ChooseGame(std::string& name, bool allowEdit, bool& edit) override;
  void RefillGames() override { FStale = true; }

  // The game offered first: the last one chosen (the settings' "Game" at start-up).
  std::string LastGame;

  // Fills the list (done by ChooseGame when it is stale); the names in list order.
  void Fill();
  std::vector<std::string> Names() const;

 private:
  TAllGames& FCatalogue;
  QListWidget* xList;
  QCheckBox* xEdit;
  bool FStale = true;
};

}  // namespace qb
