/*
 * Asks who is playing through an editable list of known player names. SetPlayers sorts the names
 * without regard to case, AddPlayer inserts in sorted place, and RemovePlayer deletes an exact
 * match. Each of them rebuilds the list while keeping the typed text. AskPlayer shows the box
 * modally, dropping it lower until a non-empty name has been confirmed, and returns the name in
 * proper case unless the hero button was clicked.
 */
#include "dialogs/qb_playerbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "control/qb_helppages.h"
#include "dialogs/qb_qtext.h"
#include "games/qb_names.h"
#include "sound/qb_sound.h"

namespace qb {

namespace {

// Compares after LowerCase1252 as unsigned bytes, the same order the game box uses for names.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(LowerCase1252(x)) <
           static_cast<unsigned char>(LowerCase1252(y));
  });
}

}  // namespace

TPlayerBox::TPlayerBox(TBoxEnv& env, QWidget* parent)
    : TBoxBase(env, topic::PlayerName, parent),
      xUser(new QComboBox(this)),
      xpUser(new QLabel(this)),
      xOK(NewButton("xOK", "OK", 1)),
      xCancel(NewButton("xCancel", ToQt(env.CancelCaption), 3)),
      xHero(NewHeroButton([this] { FProper = false; })) {
  xUser->setObjectName("xUser");
  xUser->setEditable(true);
  // NoInsert stops a typed name from being added to the list when Enter is pressed; the caller
  // adds players through AddPlayer.
  xUser->setInsertPolicy(QComboBox::NoInsert);
  xUser->setMaxVisibleItems(12);
  xUser->lineEdit()->setMaxLength(kMaxName);
  xpUser->setObjectName("xpUser");
  xpUser->setText(ToQt("Your\xA0name:"));
  xpUser->setBuddy(xUser);
  xHero->setGeometry(12, 12, 40, 40);
  xpUser->setGeometry(64, 12, 220, 20);
  xUser->setGeometry(64, 34, 220, 24);
  xOK->setGeometry(64, 72, 100, 28);
  xCancel->setGeometry(184, 72, 100, 28);
  setFixedSize(300, 112);
}

std::string TPlayerBox::AskPlayer(const std::string& current) {
  xUser->setEditText(ToQt(current));
  FProper = true;
  xCancel->setText(ToQt(Env.CancelCaption));
  setWindowTitle(ToQt(" " + Env.Title));
  UpdatePicture();
  CenterBox(this, FFirst ? kFirstShowingDrop : 0);
  // Button 3 is Cancel. The edit text is cleared and the empty name returned.
  if (RunModal() == 3) {
    xUser->setEditText(QString());
    return {};
  }
  std::string name = FromQt(xUser->currentText());
  if (FProper) name = ProperCase(name);
  // An empty confirmed name leaves the first-showing state, so the box keeps its lower position.
  if (!name.empty()) FFirst = false;
  return name;
}

void TPlayerBox::Refill() {
  // clear() would also wipe the edit text, so the typed text is saved and put back.
  const QString text = xUser->currentText();
  xUser->clear();
  for (const auto& n : FPlayers) xUser->addItem(ToQt(n));
  xUser->setEditText(text);
}

void TPlayerBox::SetPlayers(const std::vector<std::string>& names) {
  FPlayers = names;
  std::stable_sort(FPlayers.begin(), FPlayers.end(), LessIgnoringCase);
  Refill();
}

void TPlayerBox::AddPlayer(const std::string& name) {
  // upper_bound needs FPlayers sorted, as SetPlayers leaves it. The new name goes after any names
  // equal to it apart from case, and duplicates are kept.
  FPlayers.insert(std::upper_bound(FPlayers.begin(), FPlayers.end(), name, LessIgnoringCase), name);
  Refill();
}

bool TPlayerBox::RemovePlayer(const std::string& name) {
  // The match is case-sensitive, and only the first equal entry is removed.
  const auto it = std::find(FPlayers.begin(), FPlayers.end(), name);
  if (it == FPlayers.end()) return false;
  FPlayers.erase(it);
  Refill();
  return true;
}

void TPlayerBox::Set_Strings(const TNextLine& next) {
  xpUser->setText(ToQt(next()));
}

void TPlayerBox::showEvent(QShowEvent* event) {
  TBoxBase::showEvent(event);
  Env.PlaySound(sndInp, true);
  xUser->setFocus();
  xUser->lineEdit()->selectAll();
}

}  // namespace qb
