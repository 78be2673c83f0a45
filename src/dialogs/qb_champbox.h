#pragma once
// The Hall of Champions: the players ranked by the best solutions they hold, with the Grand
// Champion named above. Choosing a player opens the list of their best solutions.

#include <exception>
#include <string>
#include <vector>

#include "dialogs/qb_boxbase.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace qb {

class TAllGames;
class TSolBox;

// The champions' ranking; created once and reused.
class TChampBox final : public TBoxBase {
  Q_OBJECT

 public:
  TChampBox(TBoxEnv& env, const TAllGames& catalogue, TSolBox& solutions,
            QWidget* parent = nullptr);

  // Fills the ranking and shows it modally. True when a level was loaded from the best-solutions
  // box, which closes this box as well. What loading throws closes both and comes out of here.
  bool Run();

  // The language file's texts, in file order: the title, the Grand Champion suffix, the list's
  // hint, then the captions "Player", "Levels", "Games" and "Points".
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 7;
  // The headline is two points larger than the box's type.
  void Set_Font(const std::string& name, int charset, int size) override;
  // The type of the list: the program's own fixed-pitch font.
  void Set_List_Font(const std::string& name);

  std::string Headline() const;
  std::vector<std::string> Rows() const;
  static constexpr int kTestChars = 46;
  // Times the headline's type may shrink to fit the box.
  static constexpr int kHeadlineShrinks = 4;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int row);
  void PlaceHeadline();
  void PlaceHeadings();

  const TAllGames& FCatalogue;
  TSolBox& FSolutions;
  QLabel* xRules;
  QLabel* xName;
  QLabel* xLevels;
  QLabel* xGames;
  QLabel* xPoints;
  QListWidget* xList;
  QLabel* xTest;
  QPushButton* xOK;
  std::vector<std::string> FNames;  // the champion of each row
  std::string FTitle = "Quimbo Hall of Champions";
  std::string FSuffix = "is the Grand Champion!";
  QFont FHeadlineFont;
  std::exception_ptr FFailure;
  bool FLoaded = false;
};

}  // namespace qb
