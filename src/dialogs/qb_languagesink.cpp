/*
 * Passes each block of language-file texts to the dialog box it belongs to and shows a refused
 * file's message in the error box. The static asserts tie each box's text count to the size of its
 * block in the language file. Each handler checks that its box pointer in Boxes is set before
 * handing over the text source.
 */
#include "dialogs/qb_languagesink.h"

#include "dialogs/d_errbox.h"
#include "dialogs/qb_alertbox.h"
#include "dialogs/qb_champbox.h"
#include "dialogs/qb_congratbox.h"
#include "dialogs/qb_gamebox.h"
#include "dialogs/qb_namebox.h"
#include "dialogs/qb_playerbox.h"
#include "dialogs/qb_solbox.h"

namespace qb {

// Each box must take exactly its block, or the texts after it would shift.
static_assert(TCongratBox::kStringCount == TDialogTexts::kCongratTexts);
static_assert(TAlertBox::kStringCount == TDialogTexts::kAlertTexts);
static_assert(TNameBox::kStringCount == TDialogTexts::kNameTexts);
static_assert(TGameBox::kStringCount == TDialogTexts::kGameTexts);
static_assert(TPlayerBox::kStringCount == TDialogTexts::kPlayerTexts);
static_assert(TChampBox::kStringCount == TDialogTexts::kChampTexts);
static_assert(TSolBox::kStringCount == TDialogTexts::kSolTexts);

// When no congratulation box is set, the source is not passed on and this box's Set_Strings is not
// called.
void TDialogLanguage::Congrat_Texts(const TTextSource& next) {
  if (Boxes.CongratBox) Boxes.CongratBox->Set_Strings(next);
}

void TDialogLanguage::Alert_Texts(const TTextSource& next) {
  if (Boxes.AlertBox) Boxes.AlertBox->Set_Strings(next);
}

void TDialogLanguage::Name_Texts(const TTextSource& next) {
  if (Boxes.NameBox) Boxes.NameBox->Set_Strings(next);
}

void TDialogLanguage::Game_Texts(const TTextSource& next) {
  if (Boxes.GameBox) Boxes.GameBox->Set_Strings(next);
}

void TDialogLanguage::Player_Texts(const TTextSource& next) {
  if (Boxes.PlayerBox) Boxes.PlayerBox->Set_Strings(next);
}

void TDialogLanguage::Champ_Texts(const TTextSource& next) {
  if (Boxes.ChampBox) Boxes.ChampBox->Set_Strings(next);
}

void TDialogLanguage::Sol_Texts(const TTextSource& next) {
  if (Boxes.SolBox) Boxes.SolBox->Set_Strings(next);
}

// With no error box set, the refusal message is dropped.
void TDialogLanguage::Refused(const std::string& message) {
  if (Boxes.ErrBox) Boxes.ErrBox->Show_Text(message);
}

}  // namespace qb
