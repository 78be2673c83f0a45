#pragma once
// The box in which the player picks a game of the catalogue, by rating and by whether they have
// finished it, and, when loading for the editor, whether to edit it.

#include <string>
#include <vector>

#include "control/qb_host.h"
#include "dialogs/qb_boxbase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace qb {

class TAllGames;

// Game selection; created once and reused. The choice of rating and of "New" or "Old" is
// remembered from one opening to the next for the program's run.
class TGameBox final : public TBoxBase, public TGameChooser {
  Q_OBJECT

 public:
  TGameBox(TBoxEnv& env, const TAllGames& catalogue, QWidget* parent = nullptr);

  // Shows the box. `allowEdit` offers the edit check box, preset to `edit`; when the user
  // confirms, `name` takes the chosen game (blanks trimmed) and `edit` the check box. True when
  // a game was chosen. Error errNoGames, without showing the box, when the catalogue is empty.
  bool Run(std::string& name, bool allowEdit, bool& edit);
  // The list is filled anew at the next opening, moving on to a harder rating when the chosen
  // one offers nothing. Set at creation; the controller sets it when the player finishes a game
  // or changes.
  void Refill() { FRefill = true; }
  // The game last played, from the settings: the next opening offers it, once.
  void SetLastGame(const std::string& name) { FLastGame = name; }

  // The controller's view of the box.
  bool ChooseGame(std::string& name, bool allowEdit, bool& edit) override {
    return Run(name, allowEdit, edit);
  }
  void RefillGames() override { Refill(); }

  // The language file's texts, in file order: the edit check box, "Game name:", "Select from:",
  // then "New" and "Old".
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 5;

  // The names the list offers, in list order.
  std::vector<std::string> Names() const;
  // True while one of the three lists is dropped down.
  bool DroppedDown() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Fills the list with the games of the chosen rating and state and selects the first; with
  // `advance`, an empty choice moves on to the next harder rating while there is one.
  void Fill(bool advance);
  void Layout(bool allowEdit);
  void OfferLastGame();

  const TAllGames& FCatalogue;
  QComboBox* xLevel;
  QComboBox* xOld;
  QComboBox* xGame;
  QCheckBox* xEdit;
  QLabel* xAllow;
  QLabel* xpGame;
  QLabel* xpFrom;
  QPushButton* xOK;
  QPushButton* xCancel;
  QToolButton* xQuimbo;
  std::string FNewText = "New";
  std::string FOldText = "Old";
  std::string FLastGame;
  int FLevelIndex = 1;  // "Easy"
  int FOldIndex = 0;    // "New"
  // The rating and state the list was last filled for.
  int FFilledLevel = -1;
  int FFilledOld = -1;
  bool FEditIn = false;
  bool FRefill = true;
};

}  // namespace qb
