#pragma once
// The game's message box: up to four lines of text and one, two or three buttons.

#include <array>
#include <string>
#include <vector>

#include "dialogs/qb_boxbase.h"

class QLabel;
class QPushButton;

namespace qb {

// Asks every question and shows every notice of the game; created once and reused.
class TAlertBox final : public TBoxBase {
  Q_OBJECT

 public:
  explicit TAlertBox(TBoxEnv& env, QWidget* parent = nullptr);

  // Shows the non-empty lines (at most four) with 1 (OK), 2 (Yes, No) or 3 (Yes, No, Cancel)
  // buttons. Returns the button chosen (1, 2, 3); Enter gives 1, Escape the button count, and
  // closing the box otherwise 3.
  int Run(const std::vector<std::string>& lines, int buttons);

  // The language file's texts, in file order: the Yes, No and Cancel captions. The Cancel caption
  // is shared with the other boxes.
  void Set_Strings(const TNextLine& next);
  static constexpr int kStringCount = 3;

  const std::string& YesCaption() const { return FYesCaption; }

  // A line as a label shows it: every "|" stands for "&", and "&" is no shortcut mark.
  static QString LineText(const std::string& line);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Layout(int used, int buttons);

  std::array<QLabel*, 12> xText;  // most boxes use 1 to 4; the editor lists its levels
  QLabel* xIcon;
  QPushButton* xYes;
  QPushButton* xNo;
  QPushButton* xCancel;
  std::string FYesCaption = "&Yes";
};

}  // namespace qb
