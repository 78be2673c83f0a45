/*
 * Shows the catalogue's games in a modal list sorted by star rating and returns the chosen name.
 * ChooseGame refills the list when RefillGames marked it stale or the catalogue's count changed.
 * It then selects the requested or last game, runs the dialog and records the choice in LastGame.
 */
#include "ui/qb_gamebox_standin.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/qb_qtext.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "ui/qb_texts.h"

namespace qb {

TStandInGameBox::TStandInGameBox(TAllGames& catalogue, QWidget* parent)
    : QDialog(parent),
      FCatalogue(catalogue),
      xList(new QListWidget(this)),
      xEdit(new QCheckBox("Allow &Edit", this)) {
  setObjectName("StandInGameBox");
  setWindowTitle(" Quimbo");
  setModal(true);
  xList->setObjectName("xList");
  xEdit->setObjectName("xEdit");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Game name:", this));
  layout->addWidget(xList);
  layout->addWidget(xEdit);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // A double click accepts the dialog like OK.
  connect(xList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(340, 360);
}

void TStandInGameBox::Fill() {
  xList->clear();
  const auto& ratings = TTexts::Instance().Rating;
  std::vector<const TGamInfo*> games;
  // The catalogue counts games from 1.
  for (int i = 1; i <= FCatalogue.Count(); ++i) games.push_back(&FCatalogue.Game(i));
  // Catalogue order within a rating.
  std::stable_sort(games.begin(), games.end(),
                   [](const TGamInfo* a, const TGamInfo* b) { return a->Stars() < b->Stars(); });
  for (const TGamInfo* g : games) {
    // Ratings outside 0..5 use the text of the nearest rating.
    const std::size_t r = static_cast<std::size_t>(std::clamp(g->Stars(), 0, 5));
    auto* item = new QListWidgetItem(
        ToQt(ratings[r] + ": " + g->GameName() + " (" + std::to_string(g->N_Lev()) + ")"), xList);
    // The plain name is stored with the item, so lookups do not depend on the shown text.
    item->setData(Qt::UserRole, ToQt(g->GameName()));
  }
  FStale = false;
}

std::vector<std::string> TStandInGameBox::Names() const {
  std::vector<std::string> names;
  for (int i = 0; i < xList->count(); ++i) {
    names.push_back(FromQt(xList->item(i)->data(Qt::UserRole).toString()));
  }
  return names;
}

bool TStandInGameBox::ChooseGame(std::string& name, bool allowEdit, bool& edit) {
  if (FStale || xList->count() != FCatalogue.Count()) Fill();
  // Thrown after the refill, so a catalogue that has become empty is seen.
  if (xList->count() == 0) throw Error(errNoGames);
  int row = 0;
  // An empty name asks for the last game chosen.
  const std::string wanted = name.empty() ? LastGame : name;
  for (int i = 0; i < xList->count(); ++i) {
    // With no match the first row is selected; with duplicate names the last matching row wins.
    if (FromQt(xList->item(i)->data(Qt::UserRole).toString()) == wanted) row = i;
  }
  xList->setCurrentRow(row);
  xList->setFocus();
  xEdit->setVisible(allowEdit);
  xEdit->setChecked(allowEdit && edit);
  // On cancel, name and edit are left unchanged.
  if (exec() != QDialog::Accepted || xList->currentItem() == nullptr) return false;
  name = FromQt(xList->currentItem()->data(Qt::UserRole).toString());
  // edit is written only when editing could be chosen.
  if (allowEdit) edit = xEdit->isChecked();
  LastGame = name;
  return true;
}

}  // namespace qb
