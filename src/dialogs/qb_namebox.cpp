/*
 * Asks the editor for a new game name with its rating, or for a new level name. Both public
 * methods set the prompt and decide whether the rating list is shown, then share AskName. AskName
 * sizes the box by the list's visibility, runs it modally and applies proper case unless the hero
 * button was clicked. Set_Strings supplies the two prompts.
 */
#include "dialogs/qb_namebox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "control/qb_helppages.h"
#include "control/qb_texts.h"
#include "dialogs/qb_qtext.h"
#include "games/qb_names.h"
#include "sound/qb_sound.h"

namespace qb {

TNameBox::TNameBox(TBoxEnv& env, QWidget* parent)
    : TBoxBase(env, topic::GameAndLevelNames, parent),
      xLevl(new QLineEdit(this)),
      xpName(new QLabel(this)),
      xLevel(new QComboBox(this)),
      xOK(NewButton("xOK", "OK", 1)),
      xCancel(NewButton("xCancel", ToQt(env.CancelCaption), 3)),
      xHero(NewHeroButton([this] { FProper = false; })) {
  xLevl->setObjectName("xLevl");
  // The field accepts at most kMaxName characters, so longer names cannot be typed.
  xLevl->setMaxLength(kMaxName);
  xpName->setObjectName("xpName");
  xpName->setBuddy(xLevl);
  xLevel->setObjectName("xLevel");
  xHero->setGeometry(12, 12, 40, 40);
  xpName->setGeometry(64, 12, 240, 20);
  xLevl->setGeometry(64, 34, 240, 24);
  xLevel->setGeometry(64, 64, 240, 24);
}

bool TNameBox::AskGameName(std::string& name, int& rating) {
  xpName->setText(ToQt(FGameText));
  xLevel->clear();
  const auto& ratings = TTexts::Instance().Rating;
  // The list is rebuilt at each asking, so changed rating texts take effect.
  for (int i = 0; i < 5; ++i) xLevel->addItem(ToQt(ratings[static_cast<std::size_t>(i)]));
  // A rating the list does not offer ("Impossible") shows no entry and is kept unless one is
  // chosen.
  xLevel->setCurrentIndex(rating >= 0 && rating < 5 ? rating : -1);
  xLevel->show();
  if (!AskName(name)) return false;
  // With no entry chosen, the caller's rating is left untouched.
  if (xLevel->currentIndex() >= 0) rating = xLevel->currentIndex();
  return true;
}

bool TNameBox::AskLevelName(std::string& name) {
  xpName->setText(ToQt(FLevelText));
  xLevel->hide();
  return AskName(name);
}

bool TNameBox::AskName(std::string& name) {
  const std::string given = name;
  xLevl->setText(ToQt(name));
  // The box is 140 high with the rating list and 110 high without it.
  const int buttonTop = xLevel->isVisibleTo(this) ? 100 : 70;
  xOK->setGeometry(84, buttonTop, 100, 28);
  xCancel->setGeometry(204, buttonTop, 100, 28);
  setFixedSize(320, buttonTop + 40);
  // Proper case is switched back on at each asking, so a hero click affects only the asking in
  // which it happened.
  FProper = true;
  xCancel->setText(ToQt(Env.CancelCaption));
  setWindowTitle(ToQt(" " + Env.Title));
  UpdatePicture();
  CenterBox(this);
  const int result = RunModal();
  name = FromQt(xLevl->text());
  if (FProper) name = ProperCase(name);
  // For example, OK on the unchanged name "Cave" returns false. Cancel also returns false, yet
  // `name` still receives the typed text.
  return !name.empty() && name != given && result == 1;
}

void TNameBox::Set_Strings(const TNextLine& next) {
  FGameText = next();
  FLevelText = next();
}

void TNameBox::showEvent(QShowEvent* event) {
  TBoxBase::showEvent(event);
  Env.PlaySound(sndInp, true);
  xLevl->setFocus();
  xLevl->selectAll();
}

}  // namespace qb
