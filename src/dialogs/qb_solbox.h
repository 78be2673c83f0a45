#pragma once
// The list of a player's best solutions, or of the levels nobody has solved yet; choosing a line
// loads that level.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "control/qb_listrows.h"
#include "dialogs/qb_boxbase.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qb {

class TGameDB;

// Loads a game at a level; false when it did not (the player stayed in the editor). May throw.
using TLevelLoader = std::function<bool(const std::string& game, int level)>;

// Makes `list` use the type `font`, one point smaller at a time while `test`, a hidden label of
// `chars` characters in that type, is as wide as the list's text area or wider.
void FitListType(QListWidget* list, QLabel* test, int chars, QFont font);

// Best solutions of one holder; created once and reused.
class TSolBox final : public TBoxBase {
  Q_OBJECT

 public:
  TSolBox(TBoxEnv& env, const TGameDB& catalogue, TLevelLoader load, QWidget* parent = nullptr);

  // Shows the levels whose best solution `holder` holds (the unsolved levels for the empty
  // holder). True when a line was chosen and its level loaded; false when the box was closed.
  // What the loader throws closes the box and comes out of here.
  bool Run(const std::string& holder);

  // The language file's texts, in file order: "Best solutions", the list's hint, "No solution".
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 3;
  // The name of the unsolved levels, which the ranking shows as well.
  const std::string& NoSolution() const { return FNoSolution; }
  // The type of the list: the program's own fixed-pitch font.
  void Set_List_Font(const std::string& name);

  // The lines of the list, in list order.
  std::vector<std::string> Lines() const;
  // A line fits the list when its type is fitted to this many characters.
  static constexpr int kTestChars = 42;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int row);

  const TGameDB& FCatalogue;
  TLevelLoader FLoad;
  QListWidget* xList;
  QLabel* xTest;
  QPushButton* xOK;
  std::vector<TSolLine> FLines;
  std::string FTitle = "Best solutions";
  std::string FNoSolution = "No solution";
  std::exception_ptr FFailure;
  bool FChosen = false;
};

}  // namespace qb
