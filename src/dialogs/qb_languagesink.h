#pragma once
// The dialog boxes' side of a language file: each box takes its own texts, and a file that is
// refused is told in the error box.

#include "control/qb_language.h"
#include "dialogs/qb_boxes.h"

namespace qb {

// Hands the language's texts to the boxes start-up registered. The texts of a box that is not
// registered are passed over.
class TDialogLanguage final : public TDialogTexts {
 public:
  void Congrat_Texts(const TTextSource& next) override;
  void Alert_Texts(const TTextSource& next) override;
  void Name_Texts(const TTextSource& next) override;
  void Game_Texts(const TTextSource& next) override;
  void Player_Texts(const TTextSource& next) override;
  void Champ_Texts(const TTextSource& next) override;
  void Sol_Texts(const TTextSource& next) override;
  void Refused(const std::string& message) override;

  TDialogBoxes Boxes;
};

}  // namespace qb
