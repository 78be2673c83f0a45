/*
 * Builds the menu bar from constant tables and maps keys to commands: every entry carries a
 * TCommandCall that is handed to the run function when the entry is triggered, and the key table
 * yields the same kind of calls. The constructor creates the six top menus and their submenus,
 * recording each menu in FSubmenus and each entry in FEntries. Entry, Submenu, Action and Menu
 * look things up in these lists by object name, by command and argument, or by menu id. Apply then
 * shows, hides and enables entries and menus from a TView; until its first call the bar has the
 * layout of a window with no game.
 */
#include "window/qb_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "control/qb_language.h"
#include "control/qb_moretexts.h"
#include "model/qb_map.h"

namespace qb {

namespace {

using C = TCommand;

// Bits of TRow::Flags, tested one by one in the constructor; kView is stored as the entry's
// followsView, and only such entries are shown or hidden one by one by Apply.
enum TFlags : unsigned {
  kView = 1,       // shown exactly when the view offers the command
  kCheck = 2,      // carries a check mark
  kSeparator = 4,  // a separator follows
  kHidden = 8,     // hidden until the window fills it in (lists built from what is on disk)
};

// One menu entry: its object name, its caption with "&" before the shortcut letter and an optional
// tab before the shown shortcut, the call it runs, and its flags.
struct TRow {
  const char* Name;
  const char* Caption;
  TCommandCall Call;
  unsigned Flags;
};

// Rows are added in table order, so the order here is the order in the menu; mCount and mExit lack
// kView and are not shown or hidden by Apply.
constexpr std::array<TRow, 14> kFile = {{
    {"mLoad", "&Load game...", {C::Load}, kView},
    {"mNew", "Create &new game...", {C::NewGame}, kView},
    {"mReplace", "&Replace game...", {C::Replace}, kView},
    {"mMerge", "&Merge game...", {C::Merge}, kView},
    {"mSave", "&Save game", {C::Save}, kView | kSeparator},
    {"mExport", "Export &game solution", {C::ExportGame}, kView},
    {"mBest", "Export &best solutions", {C::ExportBest}, kView | kSeparator},
    {"mPlayMode", "&Play mode", {C::PlayMode}, kView},
    {"mEditMode", "&Edit mode", {C::EditMode}, kView | kSeparator},
    {"mDelPlay", "Delete &this player", {C::DeletePlayer}, kView},
    {"mPlayer", "Ne&w player name...", {C::ChoosePlayer}, kView},
    {"mHall", "&Hall of Champions", {C::Hall}, kView},
    {"mCount", "Game &count...", {C::Count}, kSeparator},
    {"mExit", "E&xit Quimbo", {C::Exit}, 0},
}};

constexpr std::array<TRow, 9> kGame = {{
    {"mStepBack", "Step &back", {C::StepBack}, kView},
    {"mGiveUp", "Give &up", {C::GiveUp}, kView | kSeparator},
    {"mTake", "&Take snapshot", {C::TakeSnapshot}, kView},
    {"mRestore", "&Restore snapshot", {C::RestoreSnapshot}, kView},
    {"mPlayBack", "&Play back", {C::PlayBack}, kView},
    {"mShow", "&Show solution", {C::ShowSolution}, kView},
    {"mHint", "&Hint\tCtrl+H", {C::Hint}, kView | kSeparator},
    {"mGamInfo", "&Game info...", {C::GameInfo}, kView},
    {"mLevInfo", "&Level info...", {C::LevelInfo}, kView},
}};

constexpr std::array<TRow, 9> kEdit = {{
    {"mUndo", "&Undo\tCtrl+Z", {C::Undo}, kView},
    {"mRedo", "&Redo\tCtrl+Y", {C::Redo}, kView | kSeparator},
    {"mAdd", "&Add level", {C::AddLevel}, kView},
    {"mRemove", "&Delete level", {C::RemoveLevel}, kView},
    {"mClear", "Cl&ear level", {C::ClearLevel}, kView | kSeparator},
    {"mMoveUp", "Move level &up", {C::MoveLevelUp}, kView},
    {"mMoveDown", "Move level do&wn", {C::MoveLevelDown}, kView},
    {"mCopy", "&Copy previous level", {C::CopyLevel}, kView | kSeparator},
    {"mCheck", "Chec&k level...", {C::CheckLevel}, kView | kSeparator},
}};

// These entries pass the direction as the call's argument and do not follow the view; Apply shows
// or hides the whole Move map submenu instead.
constexpr std::array<TRow, 4> kMoveMap = {{
    {"mMUp", "&Up", {C::MoveMap, Up}, 0},
    {"mMDown", "&Down", {C::MoveMap, Down}, 0},
    {"mMLeft", "&Left", {C::MoveMap, Left}, 0},
    {"mMRight", "&Right", {C::MoveMap, Right}, 0},
}};

constexpr std::array<TRow, 2> kNames = {{
    {"mLevName", "&Level name...", {C::LevelName}, kView},
    {"mGameName", "&Game name...", {C::GameName}, kView},
}};

// The sprite sets by number: 1..4 small, 5..10 big.
// The picture sets' captions in English: sets 1 to 7 are the language file's entries, the last
// three newer texts.
std::string Sprite_Set_Caption(int n) {
  static constexpr std::array<TMenuEntry, 7> kFirst = {
      TMenuEntry::Spr1, TMenuEntry::Spr2, TMenuEntry::Spr3, TMenuEntry::Spr4,
      TMenuEntry::Spr5, TMenuEntry::Spr6, TMenuEntry::Spr7};
  // For example n = 3 gives the Spr3 caption; n of 8, 9 and 10 give xtMushrooms and the two extra
  // texts after it.
  if (n <= 7) return BuiltInCaption(kFirst[static_cast<std::size_t>(n - 1)]);
  return Extra_Text(static_cast<TExtraText>(xtMushrooms + n - 8));
}

constexpr std::array<TRow, 3> kHelp = {{
    {"mHelp", "&Help", {C::Help}, 0},
    {"mBrowse", "Quimbo &Web page", {C::WebPage}, 0},
    {"mAbout", "&About Quimbo...", {C::About}, 0},
}};

// The cheat entries do not follow the view; mReadOnly is enabled or disabled on its own by Apply.
constexpr std::array<TRow, 6> kCheat = {{
    {"mReadOnly", "&Read only", {C::ReadOnly}, kCheck},
    {"mBooster", "&Booster", {C::Booster}, kCheck | kSeparator},
    {"mAccess", "&Access all levels", {C::AccessAll}, kCheck},
    {"mPlayAll", "&Play all solutions", {C::PlayAll}, 0},
    {"mLogo", "&Show Splash", {C::Splash}, kSeparator},
    {"mKillSol", "&Kill level solution", {C::KillSolution}, 0},
}};

// Keys. Mods -1: whatever is held; otherwise exactly these, with no mouse button down.
struct TKeyRow {
  int Key;
  int Mods;
  TCommandCall Call;
};

// A Mods of kAny matches any modifiers and any held mouse buttons.
constexpr int kAny = -1;
constexpr int kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// Searched in order and the first matching row wins; Ctrl+Z and Ctrl+Shift+Z can both be listed
// because a fixed Mods must equal the held modifiers exactly.
constexpr std::array<TKeyRow, 25> kKeys = {{
    {Qt::Key_Left, kAny, {C::Move, Left, 1}},
    {Qt::Key_Up, kAny, {C::Move, Up, 1}},
    {Qt::Key_Right, kAny, {C::Move, Right, 1}},
    {Qt::Key_Down, kAny, {C::Move, Down, 1}},
    // The long walks: the hero goes on until a step is refused or the level ends.
    {Qt::Key_Home, kAny, {C::Move, Left, 127}},
    {Qt::Key_PageUp, kAny, {C::Move, Up, 127}},
    {Qt::Key_End, kAny, {C::Move, Right, 127}},
    {Qt::Key_PageDown, kAny, {C::Move, Down, 127}},
    // Enter loads a game outside the editor only: B marks the key.
    {Qt::Key_Return, kAny, {C::Load, 0, 1}},
    {Qt::Key_Enter, kAny, {C::Load, 0, 1}},
    {Qt::Key_Escape, kAny, {C::GiveUp}},
    {Qt::Key_Space, kAny, {C::Restart}},
    {Qt::Key_Backspace, kAny, {C::StepBack}},
    {Qt::Key_F1, kAny, {C::Help}},
    {Qt::Key_F11, kAny, {C::FullScreen}},
    {Qt::Key_Pause, kAny, {C::HideToTray}},
    {Qt::Key_Delete, kAny, {C::HideToTray}},
    {Qt::Key_A, kCtrlAlt, {C::AccessAll}},
    {Qt::Key_B, kCtrlAlt, {C::Booster}},
    {Qt::Key_T, kCtrlAlt, {C::Splash}},
    {Qt::Key_X, kCtrlAlt | Qt::ShiftModifier, {C::Cheat}},
    {Qt::Key_Z, Qt::ControlModifier, {C::Undo}},
    {Qt::Key_H, Qt::ControlModifier, {C::Hint}},
    {Qt::Key_Y, Qt::ControlModifier, {C::Redo}},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {C::Redo}},
}};

}  // namespace

TActions::TActions(QMenuBar& bar, std::function<void(const TCommandCall&)> run)
    : QObject(&bar), FRun(std::move(run)) {
  setObjectName("xActions");
  // Adds a table's rows to a menu in order, setting each entry's check mark, visibility and
  // following separator from its flags.
  const auto rows = [this](QMenu* m, const auto& table) {
    for (const TRow& r : table) {
      QAction* a = Add_Entry(m, r.Name, r.Caption, r.Call, (r.Flags & kView) != 0);
      a->setCheckable((r.Flags & kCheck) != 0);
      if (r.Flags & kHidden) a->setVisible(false);
      if (r.Flags & kSeparator) m->addSeparator();
    }
  };
  // Sized before any top menu is made, because top stores each one at the index of its TMenu value
  // and Menu reads it back from there.
  FMenus.resize(6);
  // Creates a top menu, puts it on the bar and records it both in FSubmenus, through Add_Menu, and
  // in FMenus.
  const auto top = [&](TMenu id, const char* name, const char* caption) {
    QMenu* m = Add_Menu(&bar, name, caption);
    bar.addMenu(m);
    FMenus[static_cast<std::size_t>(id)] = m;
    return m;
  };

  rows(top(TMenu::File, "mFile", "&File"), kFile);
  rows(top(TMenu::Game, "mGame", "&Game"), kGame);

  QMenu* edit = top(TMenu::Edit, "mEdit", "&Edit");
  rows(edit, kEdit);
  // Filled before it is attached, and attached after the kEdit rows, so Move map sits between
  // Check level and the two name entries.
  QMenu* moveMap = Add_Menu(edit, "mMovMap", "&Move map");
  rows(moveMap, kMoveMap);
  edit->addMenu(moveMap);
  rows(edit, kNames);

  QMenu* options = top(TMenu::Options, "mOptions", "&Options");
  QMenu* sound = Add_Menu(options, "mSound", "&Sound");
  sound->menuAction()->setCheckable(true);
  // Sound argument 0 means off, -1 random and 1..16 a theme; the theme entries start hidden with
  // empty captions until the window fills them in.
  Add_Entry(sound, "mSound00", "Off", {C::Sound, 0}, false)->setCheckable(true);
  // Captions taken from Extra_Text are read once, here, when the menus are built.
  Add_Entry(sound, "mRanSound", Extra_Text(xtRandomSound).c_str(), {C::Sound, -1}, false)
      ->setCheckable(true);
  sound->addSeparator();
  for (int i = 1; i <= 16; ++i) {
    // Zero-padded names: i = 3 gives mSound03, i = 12 gives mSound12.
    const std::string name = (i < 10 ? "mSound0" : "mSound") + std::to_string(i);
    QAction* a = Add_Entry(sound, name.c_str(), "", {C::Sound, i}, false);
    a->setCheckable(true);
    a->setVisible(false);
  }
  options->addMenu(sound);
  QMenu* graphics = Add_Menu(options, "mGraphics", "&Graphics");
  QMenu* small = Add_Menu(graphics, "mSmall", "&Small");
  QMenu* big = Add_Menu(graphics, "mBig", "&Big");
  small->menuAction()->setCheckable(true);
  big->menuAction()->setCheckable(true);
  const std::string randomSprites = Extra_Text(xtRandomSprites);
  // Graphics argument -1 is a random small set, -2 a random big set, and 1..10 a set by its
  // number.
  Add_Entry(small, "mSmallRandom", randomSprites.c_str(), {C::Graphics, -1}, false)
      ->setCheckable(true);
  Add_Entry(big, "mBigRandom", randomSprites.c_str(), {C::Graphics, -2}, false)->setCheckable(true);
  for (int n = 1; n <= 10; ++n) {
    const std::string name = n < 10 ? "mSpr" + std::to_string(n) : "mspr10";
    const std::string caption = Sprite_Set_Caption(n);
    // Sets 1..4 go into Small and 5..10 into Big, all hidden until the window fills them in.
    QAction* a =
        Add_Entry(n <= 4 ? small : big, name.c_str(), caption.c_str(), {C::Graphics, n}, false);
    a->setCheckable(true);
    a->setVisible(false);
  }
  graphics->addMenu(small);
  graphics->addMenu(big);
  options->addMenu(graphics);
  Add_Entry(options, "mColor", "&Color effects", {C::Colors}, false)->setCheckable(true);
  Add_Entry(options, "mFullScreen", Extra_Text(xtFullScreen).c_str(), {C::FullScreen}, false)
      ->setCheckable(true);
  // Four checkable entries with arguments 0..3, captioned by four consecutive extra texts starting
  // at xtSlow.
  QMenu* replay = Add_Menu(options, "mReplay", Extra_Text(xtReplaySpeed).c_str());
  for (int i = 0; i < 4; ++i) {
    const std::string name = "mReplay" + std::to_string(i);
    const std::string caption = Extra_Text(static_cast<TExtraText>(xtSlow + i));
    Add_Entry(replay, name.c_str(), caption.c_str(), {C::ReplaySpeed, i}, false)
        ->setCheckable(true);
  }
  options->addMenu(replay);
  QMenu* language = Add_Menu(options, "mLanguage", "&Language");
  for (int i = 1; i <= 24; ++i) {
    // Zero-padded like the sound entries: i = 5 gives mLang05.
    const std::string name = (i < 10 ? "mLang0" : "mLang") + std::to_string(i);
    QAction* a = Add_Entry(language, name.c_str(), "", {C::Language, i}, false);
    a->setCheckable(true);
    a->setVisible(false);
  }
  options->addMenu(language);
  // The Language submenu itself starts hidden, not only its entries.
  language->menuAction()->setVisible(false);

  rows(top(TMenu::Help, "xHelp", "&Help"), kHelp);
  rows(top(TMenu::Cheat, "mCheat", "&X"), kCheat);

  // Until the first view is applied: the layout of a window with no game.
  for (TMenu m : {TMenu::Game, TMenu::Edit, TMenu::Cheat}) Menu(m)->menuAction()->setVisible(false);
  // These entries follow the view but start hidden; the first Apply sets them.
  for (const char* name : {"mNew", "mPlayMode", "mEditMode", "mStepBack"}) {
    Entry(name)->setVisible(false);
  }
  // Starts disabled; Apply enables it from the view's Read_Only_Enabled.
  Entry("mReadOnly")->setEnabled(false);
}

// The menu is owned by its parent widget and is not put on any bar here; its menu action gets the
// name with "Entry" appended, so mSound gives mSoundEntry. Every menu, top menus included, goes
// into FSubmenus for lookups by name.
QMenu* TActions::Add_Menu(QWidget* parent, const char* name, const char* caption) {
  auto* m = new QMenu(caption, parent);
  m->setObjectName(name);
  m->menuAction()->setObjectName(QString(name) + "Entry");
  FSubmenus.push_back(m);
  return m;
}

QAction* TActions::Add_Entry(QMenu* menu, const char* name, const char* caption, TCommandCall call,
                             bool followsView) {
  // The call is captured by value, so each entry's trigger runs its own call through FRun, and the
  // entry is recorded with its followsView for Apply.
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  connect(a, &QAction::triggered, this, [this, call] { FRun(call); });
  FEntries.push_back({a, call, followsView});
  return a;
}

// Returns the call for a key, or nothing when no row matches; the digit keys are checked before
// the table, so Key_3 gives LevelKey with argument 3.
std::optional<TCommandCall> TActions::Key(int key, Qt::KeyboardModifiers mods,
                                          Qt::MouseButtons buttons) {
  // The digits choose a level, as its button does.
  if (key >= Qt::Key_1 && key <= Qt::Key_9) return TCommandCall{C::LevelKey, key - Qt::Key_0};
  // Only Shift, Ctrl, Alt and Meta count; any other modifier bit, such as the keypad one, is
  // dropped before the comparison.
  const int held = static_cast<int>(
      mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  for (const TKeyRow& r : kKeys) {
    if (r.Key != key) continue;
    // A row with fixed modifiers is skipped while any mouse button is held.
    if (r.Mods != kAny && (r.Mods != held || buttons != Qt::NoButton)) continue;
    return r.Call;
  }
  return std::nullopt;
}

// Menus are searched before entries, so a name that a menu carries returns that menu's action;
// otherwise the first entry with that object name, or null.
QAction* TActions::Entry(const std::string& name) const {
  for (QMenu* m : FSubmenus) {
    if (m->objectName().toStdString() == name) return m->menuAction();
  }
  for (const TEntry& e : FEntries) {
    if (e.Action->objectName().toStdString() == name) return e.Action;
  }
  return nullptr;
}

QMenu* TActions::Menu(TMenu m) const {
  return FMenus[static_cast<std::size_t>(m)];
}

QMenu* TActions::Submenu(const std::string& name) const {
  for (QMenu* m : FSubmenus) {
    if (m->objectName().toStdString() == name) return m;
  }
  return nullptr;
}

// The first entry whose command and argument both match, for example Sound with 3 gives mSound03;
// null when none does.
QAction* TActions::Action(TCommand c, int arg) const {
  for (const TEntry& e : FEntries) {
    if (e.Call.Command == c && e.Call.A == arg) return e.Action;
  }
  return nullptr;
}

// Only entries built with followsView are shown or hidden here; every other entry keeps its
// visibility.
void TActions::Apply(const TView& view) {
  for (const TEntry& e : FEntries) {
    if (e.FollowsView) e.Action->setVisible(view.Shown(e.Call.Command));
  }
  for (TMenu m : {TMenu::Game, TMenu::Edit, TMenu::Cheat}) {
    Menu(m)->menuAction()->setVisible(view.Menu_Shown(m));
  }
  // The Move map submenu is shown exactly when the view offers MoveMap, not through its entries.
  Submenu("mMovMap")->menuAction()->setVisible(view.Offered(TCommand::MoveMap));
  // During a replay or a timed message the menus wait, as the keys do.
  for (QMenu* m : FMenus) m->menuAction()->setEnabled(view.Input());
  // Only mReadOnly's enabled state follows the view here; its check mark is left alone.
  Entry("mReadOnly")->setEnabled(view.Read_Only_Enabled());
}

}  // namespace qb
