// The main window's options: the Sound, Graphics and Language menus built from what is on disk,
// the sprite sets, colour effects, and the entries that only show something (count, champions,
// web page, about box), with the captions a language file gives.

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "components/c_web.h"
#include "control/d_paths.h"
#include "control/qb_helppages.h"
#include "control/qb_moretexts.h"
#include "control/qb_wingame.h"
#include "dialogs/qb_qtext.h"
#include "games/qb_names.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"
#include "window/qb_main.h"
#include "window/qb_widgets.h"

namespace qb {

namespace {

// The eleven picture stems of a sprite set, in the order Load_Sprites passes them to Set_Sprite as
// index k (0..10); stem 0 is also the file Set_On_Disk looks for to decide whether a set exists.
constexpr std::array<const char*, 11> kSpriteFiles = {"0-empty", "1-grass",  "2-wall", "3-stone",
                                                      "4-food",  "5-box1",   "6-box2", "7-box3",
                                                      "8-bomb",  "9-quimbo", "a-loser"};

// The folders of the sprite sets 1..10 under the image folder: 1..4 small, 5..10 big.
constexpr std::array<const char*, 10> kSpriteFolders = {
    "sml/apples/",     "sml/carrots/",  "sml/hamburgers/", "sml/pumpkins/", "big/apples/",
    "big/hamburgers/", "big/pumpkins/", "big/mushrooms/",  "big/extra/",    "big/user/"};

// A name shown as a menu caption: an "&" in it is a letter, not a shortcut mark.
QString LiteralCaption(const std::string& text) {
  return ToQt(text).replace("&", "&&");
}

}  // namespace

// ---- Entries by number -------------------------------------------------------------------------

QAction* TMain::Sound_Entry(int i) const {
  // Numbers below 10 get a leading zero, so 3 gives "mSound03" and 0 gives "mSound00", the "Off"
  // entry that Menu_Entry also calls SoundOff; plain "mSound" is the menu's own toggle, not a
  // theme.
  const std::string name = (i < 10 ? "mSound0" : "mSound") + std::to_string(i);
  return Entry(name);
}

QAction* TMain::Sprite_Entry(int n) const {
  // Sets 1..9 are "mSpr1".."mSpr9" with no padding; any n from 10 up gives the one name "mspr10",
  // spelled as it stands.
  return Entry(n < 10 ? "mSpr" + std::to_string(n) : "mspr10");
}

QAction* TMain::Language_Entry(int i) const {
  // Padded like the sound entries: 1 gives "mLang01", 24 gives "mLang24".
  return Entry((i < 10 ? "mLang0" : "mLang") + std::to_string(i));
}

// ---- Texts of a language file ------------------------------------------------------------------

QAction* TMain::Menu_Entry(TMenuEntry entry) const {
  using E = TMenuEntry;
  // A linear search over this table; an entry it does not list yields null, which Set_Menu_Caption
  // then skips without a word.
  static const std::pair<E, const char*> names[] = {
      {E::File, "mFile"},         {E::Load, "mLoad"},         {E::New, "mNew"},
      {E::Replace, "mReplace"},   {E::Merge, "mMerge"},       {E::Save, "mSave"},
      {E::Export, "mExport"},     {E::Best, "mBest"},         {E::EditMode, "mEditMode"},
      {E::DelPlay, "mDelPlay"},   {E::Player, "mPlayer"},     {E::Hall, "mHall"},
      {E::Exit, "mExit"},         {E::Game, "mGame"},         {E::StepBack, "mStepBack"},
      {E::GiveUp, "mGiveUp"},     {E::Take, "mTake"},         {E::Restore, "mRestore"},
      {E::PlayBack, "mPlayBack"}, {E::Show, "mShow"},         {E::GamInfo, "mGamInfo"},
      {E::LevInfo, "mLevInfo"},   {E::Edit, "mEdit"},         {E::Add, "mAdd"},
      {E::Remove, "mRemove"},     {E::Clear, "mClear"},       {E::MoveUp, "mMoveUp"},
      {E::MoveDown, "mMoveDown"}, {E::Copy, "mCopy"},         {E::MovMap, "mMovMap"},
      {E::MUp, "mMUp"},           {E::MDown, "mMDown"},       {E::MLeft, "mMLeft"},
      {E::MRight, "mMRight"},     {E::LevName, "mLevName"},   {E::GameName, "mGameName"},
      {E::Options, "mOptions"},   {E::Language, "mLanguage"}, {E::Sound, "mSound"},
      {E::SoundOff, "mSound00"},  {E::Graphics, "mGraphics"}, {E::Small, "mSmall"},
      {E::Big, "mBig"},           {E::Spr1, "mSpr1"},         {E::Spr2, "mSpr2"},
      {E::Spr3, "mSpr3"},         {E::Spr4, "mSpr4"},         {E::Spr5, "mSpr5"},
      {E::Spr6, "mSpr6"},         {E::Spr7, "mSpr7"},         {E::Color, "mColor"},
      {E::HelpMenu, "xHelp"},     {E::Help, "mHelp"},         {E::Browse, "mBrowse"},
      {E::About, "mAbout"},       {E::PlayMode, "mPlayMode"},
  };
  for (const auto& [e, name] : names) {
    if (e == entry) return Entry(name);
  }
  return nullptr;
}

void TMain::Set_Menu_Caption(TMenuEntry entry, const std::string& caption) {
  if (QAction* a = Menu_Entry(entry)) a->setText(ToQt(caption));
}

void TMain::Set_No_Game_Text(const std::string& text) {
  FNoGameText = text;
  // While a message runs, the strip keeps it; the text is only stored, and No_Game_Text() hands it
  // out later.
  if (!Message_Running()) xUnderLab->setText(ToQt(text));
}

void TMain::Set_Clock_Hint(const std::string& text) {
  xClockLab->setToolTip(ToQt(text));
}

void TMain::Set_Steps_Hint(const std::string& text) {
  xStepsLab->setToolTip(ToQt(text));
}

void TMain::Extra_Texts_Changed() {
  Entry("mCount")->setText(ToQt(Extra_Text(xtCount)));
  Entry("mRanSound")->setText(ToQt(Extra_Text(xtRandomSound)));
  Entry("mSmallRandom")->setText(ToQt(Extra_Text(xtRandomSprites)));
  // Both random-sprite entries, small and big, get the same text.
  Entry("mBigRandom")->setText(ToQt(Extra_Text(xtRandomSprites)));
  const std::pair<const char*, TExtraText> newer[] = {{"mFullScreen", xtFullScreen},
                                                      {"mReplay", xtReplaySpeed},
                                                      {"mReplay0", xtSlow},
                                                      {"mReplay1", xtNormal},
                                                      {"mReplay2", xtFast},
                                                      {"mReplay3", xtInstant},
                                                      {"mUndo", xtUndo},
                                                      {"mRedo", xtRedo},
                                                      {"mCheck", xtCheckLevel},
                                                      {"mHint", xtHint}};
  for (const auto& [name, text] : newer) Entry(name)->setText(ToQt(Extra_Text(text)));
  // Entries 8, 9 and 10 take xtMushrooms, xtMushrooms+1 and xtMushrooms+2, so those three texts
  // must stay consecutive in TExtraText.
  for (int n = 8; n <= 10; ++n) {
    Sprite_Entry(n)->setText(ToQt(Extra_Text(static_cast<TExtraText>(xtMushrooms + n - 8))));
  }
  xWidget->setToolTip(ToQt(Extra_Text(xtHelpButton)));
  xTit[0]->setText(ToQt(Extra_Text(xtWelcome)));
  xTit[2]->setText(ToQt(Extra_Text(xtWelcomeLine)));
  // The titles are placed again because their texts have just changed.
  Place_Titles();
}

// ---- The menus built from the disk -------------------------------------------------------------

void TMain::FormShow() {
  Refresh_View();
  // Build_Sound_Menu below sets this check again from the chosen entry, so its value is the one
  // that stays.
  Entry("mSound")->setChecked(FSound.SoundOn);
  Build_Language_Menu();
  Build_Sound_Menu();
  // The graphics menu must be built before Load_Sprites, since Set_Available counts only the
  // sprite entries that this build has made visible.
  Build_Graphics_Menu();
  Load_Sprites(FSet.Sprites);
  if (OnFirstShow) OnFirstShow();
  // The toggle flips the setting back and applies it.
  FSet.High = !FSet.High;
  Toggle_Colors();
  const QScreen* s = screen();
  // The big sprites are offered only on a screen more than 500 pixels high, or when the screen is
  // unknown.
  Entry("mBig")->setEnabled(!s || s->geometry().height() > 500);
}

void TMain::Build_Language_Menu() {
  Entry("mLanguage")->setVisible(false);
  FLangEntry = nullptr;
  // All 24 slots are hidden and unchecked first, so entries left over from an earlier build
  // disappear when fewer files are found.
  for (int i = 1; i <= 24; ++i) {
    Language_Entry(i)->setVisible(false);
    Language_Entry(i)->setChecked(false);
  }
  int count = 0;
  for (const std::string& file : ListFiles(FLanguageFolder, "*.qbx")) {
    // Files past the 24th are ignored.
    if (count == 24) break;
    ++count;
    // The name is the file name up to its first dot, passed through ProperCase; the same string
    // goes into FLanguages for Choose_Language.
    const std::string name = ProperCase(file.substr(0, file.find('.')));
    QAction* a = Language_Entry(count);
    FLanguages[static_cast<std::size_t>(count)] = name;
    a->setText(LiteralCaption(name));
    a->setVisible(true);
    // Only the file whose name equals LanguageName is checked and kept in FLangEntry; when none
    // matches, for the built-in "English" with no file, nothing is checked.
    if (name == LanguageName) {
      a->setChecked(true);
      FLangEntry = a;
    }
  }
  // The Language menu is shown only when at least one file was found.
  Entry("mLanguage")->setVisible(count > 0);
}

void TMain::Choose_Language(int i) {
  if (i < 1 || i > 24) return;
  // The previous entry is unchecked by hand, since the entries are checked one at a time rather
  // than as a group.
  if (FLangEntry) FLangEntry->setChecked(false);
  FLangEntry = Language_Entry(i);
  FLangEntry->setChecked(true);
  if (OnLoadLanguage) OnLoadLanguage(FLanguages[static_cast<std::size_t>(i)]);
}

void TMain::Check_Sound_Entry(QAction* entry) {
  // Slots 0..16 and the random entry are all unchecked, then only the given entry is checked, so
  // exactly one sound choice shows.
  for (int i = 0; i <= 16; ++i) Sound_Entry(i)->setChecked(false);
  Entry("mRanSound")->setChecked(false);
  FSoundEntry = entry;
  entry->setChecked(true);
}

void TMain::Build_Sound_Menu() {
  for (int i = 1; i <= 16; ++i) Sound_Entry(i)->setVisible(false);
  // "Off" is never hidden and stays the choice when no folder matches the kept theme.
  QAction* current = Sound_Entry(0);
  FThemeCount = 0;
  // Each folder under the program's wav folder becomes a theme, up to 16; FThemeCount is the range
  // Random_Sound draws from.
  for (const std::string& folder : ListFolders(FFolders.Program + "wav/", "*.")) {
    if (FThemeCount == 16) break;
    ++FThemeCount;
    const auto i = static_cast<std::size_t>(FThemeCount);
    FThemes[i] = ProperCase(folder);
    QAction* a = Sound_Entry(FThemeCount);
    a->setText(LiteralCaption(FThemes[i]));
    a->setVisible(true);
    if (SameNameIgnoringCase(FThemes[i], FSet.Waves)) current = a;
  }
  // A kept random choice wins over a matching theme.
  if (FSet.RandomSound) current = Entry("mRanSound");
  Check_Sound_Entry(current);
  Entry("mSound")->setChecked(current != Sound_Entry(0));
}

void TMain::Choose_Sound(int i) {
  if (i < 0 || i > 16) return;
  Check_Sound_Entry(Sound_Entry(i));
  FSet.RandomSound = false;
  // Entry 0 stores "Off", and that word is handed to SetTheme like any theme name.
  FSet.Waves = i == 0 ? std::string("Off") : FThemes[static_cast<std::size_t>(i)];
  FSound.SetTheme(FFolders.Program, FSet.Waves);
  Entry("mSound")->setChecked(i != 0);
}

// No theme is loaded here; Random_Sound draws one later, and only while a game is loaded outside
// the editor.
void TMain::Choose_Random_Sound() {
  Check_Sound_Entry(Entry("mRanSound"));
  FSet.RandomSound = true;
  // Unlike Choose_Sound, this also switches the sound on.
  FSound.SoundOn = true;
  Entry("mSound")->setChecked(true);
}

void TMain::Check_Sprite_Entry(QAction* entry) {
  // FSpriteEntry starts as null, so the first call has nothing to uncheck.
  if (FSpriteEntry) FSpriteEntry->setChecked(false);
  FSpriteEntry = entry;
  entry->setChecked(true);
}

bool TMain::Set_On_Disk(const std::string& imageFolder, int n) {
  // A set is on disk when its "0-empty" picture exists: set 3 looks for the image folder plus
  // "sml/hamburgers/0-empty.bmp".
  if (n < 1 || n > 10) return false;
  return FileExistsAnyCase(imageFolder + kSpriteFolders[static_cast<std::size_t>(n - 1)] +
                           kSpriteFiles[0] + ".bmp");
}

bool TMain::Set_Available(int n) const {
  // Relies on Build_Graphics_Menu having made the entries of the sets found on disk visible.
  return n >= 1 && n <= 10 && Sprite_Entry(n)->isVisible();
}

void TMain::Build_Graphics_Menu() {
  if (FSet.RandomSprites) {
    Check_Sprite_Entry(Entry(Big() ? "mBigRandom" : "mSmallRandom"));
    // With random sprites the kept set is moved into the current size's range: big with set 3
    // becomes 5, small with set 7 becomes 1.
    if (Big() && FSet.Sprites <= 4) FSet.Sprites = 5;
    if (!Big() && FSet.Sprites > 4) FSet.Sprites = 1;
  }
  // Each size entry is hidden and shown again only if at least one set of its half (1..4 or 5..10)
  // is on disk.
  Entry("mSmall")->setVisible(false);
  Entry("mBig")->setVisible(false);
  for (int n = 1; n <= 10; ++n) {
    QAction* a = Sprite_Entry(n);
    const bool available = Set_On_Disk(FImageFolder, n);
    a->setVisible(available);
    if (!available) continue;
    if (n == FSet.Sprites && !FSet.RandomSprites) Check_Sprite_Entry(a);
    Entry(n <= 4 ? "mSmall" : "mBig")->setVisible(true);
  }
}

void TMain::Load_Sprites(int n) {
  // An unavailable set is ignored entirely; FSet.Sprites keeps its value.
  if (!Set_Available(n)) return;
  FSet.Sprites = n;
  const bool big = n > 4;
  const std::string folder = FImageFolder + kSpriteFolders[static_cast<std::size_t>(n - 1)];
  for (std::size_t k = 0; k < kSpriteFiles.size(); ++k) {
    const std::string path = FindPath(folder + kSpriteFiles[k] + ".bmp");
    if (!FileExistsAnyCase(path)) continue;  // the previous picture stays
    QImage picture;
    // A file that is no picture ends the loading quietly; what was loaded stays.
    if (!picture.load(PathToQt(path))) return;
    xMap->Set_Sprite(big, static_cast<int>(k), picture);
  }
  Set_Size(big);
  Entry("mSmall")->setChecked(!big);
  Entry("mBig")->setChecked(big);
  Update_Palette_Pictures();
}

void TMain::Choose_Sprites(int n) {
  if (n < 1 || n > 10) return;
  // The entry is checked even when Load_Sprites goes on to refuse the set.
  Check_Sprite_Entry(Sprite_Entry(n));
  Load_Sprites(n);
  FSet.RandomSprites = false;
  // Only a loaded game or the editor has a board to redraw.
  if (FGame && (FGame->Status() != gsNone || FGame->Editing())) FGame->Redraw_All();
}

void TMain::Choose_Random_Sprites(bool big) {
  Check_Sprite_Entry(Entry(big ? "mBigRandom" : "mSmallRandom"));
  FSet.RandomSprites = true;
  Entry("mBig")->setChecked(big);
  Entry("mSmall")->setChecked(!big);
  // Only the size changes here; Random_Sprites loads a set later, when play goes on.
  Set_Size(big);
}

void TMain::Random_Sprites() {
  if (!FSet.RandomSprites || !FGame || FGame->Status() == gsNone || FGame->Editing()) return;
  int n = FSet.Sprites;
  // Up to ten draws, within 5..10 for big or 1..4 for small, stopping at the first available set
  // that differs from the current one; if all ten fail, the last draw goes to Load_Sprites, which
  // ignores it when unavailable.
  for (int draw = 0; draw < 10; ++draw) {
    n = Big() ? Random(5, 10) : Random(1, 4);
    if (n != FSet.Sprites && Set_Available(n)) break;
  }
  Load_Sprites(n);
}

void TMain::Random_Sound() {
  if (!FSet.RandomSound || !FGame || FGame->Status() == gsNone || FGame->Editing()) return;
  const int i = DrawTheme(FThemeCount, FLastTheme, [this](int count) { return Random(1, count); });
  // A draw of 0 leaves the theme unchanged.
  if (i == 0) return;
  const std::string& theme = FThemes[static_cast<std::size_t>(i)];
  FSound.SetTheme(FFolders.Program, theme);
  FSet.Waves = theme;
  // Remembered so the next draw receives it as the last theme.
  FLastTheme = i;
}

const std::string& TMain::Theme_Name(int i) const {
  // Out-of-range numbers are clamped: -3 reads slot 0, 30 reads slot 16.
  return FThemes[static_cast<std::size_t>(std::clamp(i, 0, 16))];
}

const std::string& TMain::Language_Name(int i) const {
  return FLanguages[static_cast<std::size_t>(std::clamp(i, 0, 24))];
}

void TMain::Toggle_Colors() {
  FSet.High = !FSet.High;
  Entry("mColor")->setChecked(FSet.High);
  // The texture pictures are shown only with the effects on.
  for (TTexture* t : xImg) t->setVisible(FSet.High);
}

// ---- Entries that show something ---------------------------------------------------------------

void TMain::Show_Count() {
  if (!FGame || !Dialogs) return;
  const TAllGames& c = FGame->Catalogue();
  // Two spaces separate the halves: the games text, the number of games, then the levels text and
  // the total of levels.
  Dialogs->Alert({Extra_Text(xtGames) + " " + std::to_string(c.Count()) + "  " +
                  Extra_Text(xtLevels) + " " + std::to_string(c.LevelTotal())},
                 1);
}

void TMain::Show_Hall() {
  // The sound starts before the champions box opens.
  FSound.Play(sndChamp, true);
  if (OnChampions) OnChampions();
}

void TMain::Open_Web_Page() {
  TWebBrowser browser;
  // An empty home page falls back to the manual's address under the program folder.
  browser.Url = FSet.HomePage.empty() ? Manual_Address(FFolders.Program) : FSet.HomePage;
  try {
    browser.Execute();
  } catch (const TBrowserError&) {
    // The browser's own error becomes a runtime_error with the language's text; Run's Guard
    // catches it and shows it in the error box.
    throw std::runtime_error(Extra_Text(xtBrowserError));
  }
}

void TMain::Show_About() {
  if (!AboutBox) return;
  // The size is fixed first, so the centring below uses the box's final size.
  AboutBox->adjustSize();
  const QRect client(xiPanel->mapToGlobal(xiPanel->contentsRect().topLeft()),
                     xiPanel->contentsRect().size());
  // The larger of frame and client size, so a known title bar counts in the placement.
  const QSize box = AboutBox->frameGeometry().size().expandedTo(AboutBox->size());
  // Centred over the board panel's contents, 2 pixels up and left: centre x 500 with a box 300
  // wide gives x = 500 - 2 - 150 = 348.
  int x = client.center().x() - 2 - box.width() / 2;
  int y = client.center().y() - 2 - box.height() / 2;
  if (const QScreen* s = screen()) {
    const QRect area = s->geometry();
    x = std::max(x, area.left() + 4);
    y = std::max(y, area.top() + 4);
    // Left and top are clamped first, then right and bottom, so a box larger than the screen ends
    // up flush with the right and bottom margins of 4 pixels.
    if (x + box.width() > area.right() - 4) x = area.right() - 4 - box.width();
    if (y + box.height() > area.bottom() - 4) y = area.bottom() - 4 - box.height();
  }
  AboutBox->move(x, y);
  AboutBox->exec();
}

}  // namespace qb
