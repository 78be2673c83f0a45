#pragma once
// The editor's box for a new name of a game (with its rating) or of a level.

#include <string>

#include "dialogs/qb_boxbase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qb {

// Asks for a game or level name; created once and reused.
class TNameBox final : public TBoxBase {
  Q_OBJECT

 public:
  explicit TNameBox(TBoxEnv& env, QWidget* parent = nullptr);

  // Asks for a game name and a rating 0..4. True only when OK gave a non-empty name that differs
  // from the one given; the rating is taken only then. `name` takes what was typed (in proper case
  // unless the hero picture was clicked) even when the box was cancelled.
  bool AskGameName(std::string& name, int& rating);
  // Asks for a level name, with the same result rule.
  bool AskLevelName(std::string& name);

  static constexpr int kMaxName = 24;

  // The language file's texts, in file order: the game-name prompt, the level-name prompt.
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool AskName(std::string& name);

  QLineEdit* xLevl;
  QLabel* xpName;
  QComboBox* xLevel;
  QPushButton* xOK;
  QPushButton* xCancel;
  QToolButton* xHero;
  std::string FGameText = "New game name:";
  std::string FLevelText = "New level name:";
  bool FProper = true;
};

}  // namespace qb
