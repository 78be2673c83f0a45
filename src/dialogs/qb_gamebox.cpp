/*
 * Lets the player pick a game from the catalogue by rating and by new-or-old state, and optionally
 * ask to edit it. Run restores the remembered rating and state, then fills the game list when a
 * refill is pending or the list no longer matches those lists. It then offers the last game
 * played, shows the box modally, and on OK reads back the name and the check box. Both rating and
 * state lists call Fill(false) when the user changes them. Fill records what it filled for in
 * FFilledLevel and FFilledOld so the next Run can tell whether the list is stale.
 */
#include "dialogs/qb_gamebox.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "control/qb_helppages.h"
#include "control/qb_texts.h"
#include "dialogs/qb_qtext.h"
#include "games/qb_names.h"
#include "model/qb_error.h"
#include "records/qb_allgames.h"
#include "sound/qb_sound.h"

namespace qb {

namespace {

// kDroppedLines is the number of rows the dropped-down game list shows, and kMaxGameName the width
// in characters the game list is sized for.
constexpr int kRatings = 5;  // "Not rated" to "Tough": nobody picks an impossible game
constexpr int kDroppedLines = 12;
constexpr int kMaxGameName = 24;

// Compares bytes after LowerCase1252, as unsigned values, so "apple" sorts before "Banana" and
// bytes from 0x80 up sort after plain letters.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](char c) { return static_cast<unsigned char>(LowerCase1252(c)); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [&](char x, char y) { return lower(x) < lower(y); });
}

// Strips only spaces from both ends, so "  Ice  " becomes "Ice", and a name of nothing but spaces
// becomes empty, which makes Run return false.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

TGameBox::TGameBox(TBoxEnv& env, const TAllGames& catalogue, QWidget* parent)
    : TBoxBase(env, topic::LoadingGames, parent),
      FCatalogue(catalogue),
      xLevel(new QComboBox(this)),
      xOld(new QComboBox(this)),
      xGame(new QComboBox(this)),
      xEdit(new QCheckBox(this)),
      xAllow(new QLabel(this)),
      xpGame(new QLabel(this)),
      xpFrom(new QLabel(this)),
      xOK(NewButton("xOK", "OK", 1)),
      xCancel(NewButton("xCancel", ToQt(env.CancelCaption), 3)),
      xQuimbo(NewHeroButton([] {})) {
  xLevel->setObjectName("xLevel");
  xOld->setObjectName("xOld");
  xGame->setObjectName("xGame");
  xEdit->setObjectName("xEdit");
  xAllow->setObjectName("xAllow");
  xpGame->setObjectName("xpGame");
  xpFrom->setObjectName("xpFrom");
  xQuimbo->setObjectName("xQuimbo");
  // The five rating entries start blank; Run sets their texts at each opening, so a changed rating
  // text is shown the next time.
  for (int i = 0; i < kRatings; ++i) xLevel->addItem(QString());
  xOld->addItem(ToQt(FNewText));
  xOld->addItem(ToQt(FOldText));
  xGame->setMaxVisibleItems(kDroppedLines);
  xGame->setMinimumContentsLength(kMaxGameName);
  xAllow->setText(QStringLiteral("Allow &Edit"));
  xAllow->setBuddy(xEdit);
  xpGame->setText(QStringLiteral("Game name:"));
  xpGame->setBuddy(xGame);
  xpFrom->setText(QStringLiteral("Select from:"));
  xpFrom->setBuddy(xLevel);
  // The check box never keeps the focus: a click does not take it, and reaching it by the
  // keyboard toggles it and hands the focus back to the game list.
  xEdit->setFocusPolicy(Qt::TabFocus);
  xEdit->installEventFilter(this);
  connect(xEdit, &QCheckBox::clicked, this, [this] { xGame->setFocus(); });
  connect(xLevel, &QComboBox::currentIndexChanged, this, [this] { Fill(false); });
  connect(xOld, &QComboBox::currentIndexChanged, this, [this] { Fill(false); });
  xQuimbo->setGeometry(12, 12, 40, 40);
  xpFrom->setGeometry(64, 10, 220, 20);
  xLevel->setGeometry(64, 30, 130, 24);
  xOld->setGeometry(200, 30, 84, 24);
  xpGame->setGeometry(64, 62, 220, 20);
  xGame->setGeometry(64, 82, 220, 24);
  xEdit->setGeometry(64, 114, 20, 20);
  xAllow->setGeometry(86, 114, 198, 20);
  // Starts with the taller layout that shows the edit check box; Run lays the box out again for
  // each opening.
  Layout(true);
}

void TGameBox::Layout(bool allowEdit) {
  xEdit->setVisible(allowEdit);
  xAllow->setVisible(allowEdit);
  // With the check box shown, the buttons sit lower and the box is 186 high; without it, the box
  // is 158 high.
  const int buttonTop = allowEdit ? 146 : 118;
  xOK->setGeometry(64, buttonTop, 100, 28);
  xCancel->setGeometry(184, buttonTop, 100, 28);
  setFixedSize(300, buttonTop + 40);
}

bool TGameBox::Run(std::string& name, bool allowEdit, bool& edit) {
  if (FCatalogue.Count() == 0) throw Error(errNoGames);
  {
    // The level list's signals are blocked while its texts change, so no refill can start here.
    const QSignalBlocker quiet(xLevel);
    const auto& ratings = TTexts::Instance().Rating;
    for (int i = 0; i < kRatings; ++i) {
      xLevel->setItemText(i, ToQt(ratings[static_cast<std::size_t>(i)]));
    }
  }
  // The calls that set the indices are blocked so that Fill runs at most once below, with both
  // lists already set.
  Layout(allowEdit);
  xCancel->setText(ToQt(Env.CancelCaption));
  FEditIn = edit;
  {
    const QSignalBlocker quietLevel(xLevel);
    const QSignalBlocker quietOld(xOld);
    xLevel->setCurrentIndex(FLevelIndex);
    xOld->setCurrentIndex(FOldIndex);
  }
  if (FRefill) {
    Fill(true);
    FRefill = false;
  } else if (FFilledLevel != xLevel->currentIndex() || FFilledOld != xOld->currentIndex()) {
    // The list was left showing another choice when the box was last cancelled.
    Fill(false);
  }
  OfferLastGame();
  setWindowTitle(ToQt(" " + Env.Title));
  UpdatePicture();
  CenterBox(this);
  // Button 1 is OK. On any other close the remembered indices stay as they were, so the next Run
  // restores them, and the check on FFilledLevel and FFilledOld refills the list.
  if (RunModal() != 1) return false;
  name = Trimmed(FromQt(xGame->currentText()));
  edit = xEdit->isChecked();
  FLevelIndex = xLevel->currentIndex();
  FOldIndex = xOld->currentIndex();
  return !name.empty();
}

void TGameBox::OfferLastGame() {
  if (FLastGame.empty()) return;
  // The moved-from string is cleared explicitly, so the game is offered at one opening only, even
  // when it is not found.
  const std::string last = std::move(FLastGame);
  FLastGame.clear();
  const TGamInfo* game = FCatalogue.Find(last);
  // A game rated kRatings or higher has no entry in the rating list and cannot be offered.
  if (!game || game->Stars() >= kRatings) return;
  {
    const QSignalBlocker quietLevel(xLevel);
    const QSignalBlocker quietOld(xOld);
    xLevel->setCurrentIndex(game->Stars());
    xOld->setCurrentIndex(game->Done() ? 1 : 0);
  }
  Fill(false);
  // The name is matched exactly and with case. If it is not in the list, the first game stays
  // selected.
  const int at = xGame->findText(ToQt(game->GameName()), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (at >= 0) xGame->setCurrentIndex(at);
}

void TGameBox::Fill(bool advance) {
  std::vector<std::string> names;
  for (;;) {
    const int rating = xLevel->currentIndex();
    FCatalogue.ListGames(xOld->currentIndex() == 1, rating, names);
    // With advance, an empty rating moves on to the next one, for example from 1 to 2 to 3,
    // stopping at rating 4. The level list keeps the rating that was reached. The change is
    // blocked so it does not call Fill again.
    if (!names.empty() || !advance || rating + 1 >= kRatings) break;
    const QSignalBlocker quiet(xLevel);
    xLevel->setCurrentIndex(rating + 1);
  }
  // A stable sort keeps the catalogue's order for names that are equal apart from case.
  std::stable_sort(names.begin(), names.end(), LessIgnoringCase);
  xGame->clear();
  for (const auto& n : names) xGame->addItem(ToQt(n));
  xGame->setCurrentIndex(names.empty() ? -1 : 0);
  FFilledLevel = xLevel->currentIndex();
  FFilledOld = xOld->currentIndex();
}

std::vector<std::string> TGameBox::Names() const {
  std::vector<std::string> names;
  for (int i = 0; i < xGame->count(); ++i) names.push_back(FromQt(xGame->itemText(i)));
  return names;
}

bool TGameBox::DroppedDown() const {
  return xLevel->view()->isVisible() || xOld->view()->isVisible() || xGame->view()->isVisible();
}

void TGameBox::Set_Strings(const TNextLine& next) {
  xAllow->setText(ToQt(next()));
  xpGame->setText(ToQt(next()));
  xpFrom->setText(ToQt(next()));
  FNewText = next();
  xOld->setItemText(0, ToQt(FNewText));
  FOldText = next();
  xOld->setItemText(1, ToQt(FOldText));
}

void TGameBox::showEvent(QShowEvent* event) {
  TBoxBase::showEvent(event);
  Env.PlaySound(sndInp, true);
  xGame->setFocus();
  // The preset is applied only when the check box is offered, so a hidden box keeps its last
  // state.
  if (xEdit->isVisibleTo(this)) xEdit->setChecked(FEditIn);
}

void TGameBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool ends = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
  // A dropped-down list takes Enter and Escape for itself.
  if (ends && DroppedDown()) {
    // Skipping the base handler keeps the box open while the list takes the key.
    event->ignore();
    return;
  }
  TBoxBase::keyPressEvent(event);
}

bool TGameBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == xEdit && event->type() == QEvent::FocusIn) {
    // The label's shortcut clicks the box as well, which toggles it once.
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::ShortcutFocusReason) xEdit->toggle();
    xGame->setFocus();
    // Returning false lets the focus event go on to the check box as usual.
    return false;
  }
  return TBoxBase::eventFilter(watched, event);
}

}  // namespace qb
