#pragma once
// The box that asks for the player's name, offering the names of the known players.

#include <string>
#include <vector>

#include "dialogs/qb_boxbase.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace qb {

// Asks who is playing; the caller fills the list of known players. Created once and reused.
class TPlayerBox final : public TBoxBase {
  Q_OBJECT

 public:
  explicit TPlayerBox(TBoxEnv& env, QWidget* parent = nullptr);

  // Shows the box with `current` as the text. Returns the name entered, in proper case unless the
  // hero picture was clicked first; the empty name when cancelled.
  std::string AskPlayer(const std::string& current);

  // The names offered in the list, kept sorted without regard to case.
  void SetPlayers(const std::vector<std::string>& names);
  void AddPlayer(const std::string& name);
  // Removes the name (exactly as spelt) from the list; false when it was not there.
  bool RemovePlayer(const std::string& name);
  const std::vector<std::string>& Players() const { return FPlayers; }

  // True until a non-empty name has been confirmed; the box then shows lower than centred.
  bool FirstShowing() const { return FFirst; }
  static constexpr int kFirstShowingDrop = 32;
  static constexpr int kMaxName = 20;

  // The language file's texts, in file order: the caption of the name field.
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refill();

  QComboBox* xUser;
  QLabel* xpUser;
  QPushButton* xOK;
  QPushButton* xCancel;
  QToolButton* xHero;
  std::vector<std::string> FPlayers;
  bool FProper = true;
  bool FFirst = true;
};

}  // namespace qb
