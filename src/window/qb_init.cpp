/*
 * Runs the program from the command line to the event loop. Run_Program answers help and version
 * requests without a display, lets only one instance run, then builds a TProgram. Its constructor
 * finds the program and data folders, installs fonts, shows the splash box and does file
 * housekeeping. Run then creates the sound, the main window, the game controller and the dialog
 * boxes, loads the language, asks for the player and enters the event loop. The destructor takes
 * these down again with the controller first, and TApplication turns exceptions from event
 * handlers into error reports.
 */
#include "window/qb_init.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "components/c_appli.h"
#include "components/qb_waveplayer.h"
#include "control/d_paths.h"
#include "control/qb_language.h"
#include "control/qb_moretexts.h"
#include "control/qb_options.h"
#include "control/qb_wingame.h"
#include "dialogs/d_errbox.h"
#include "dialogs/qb_alertbox.h"
#include "dialogs/qb_boxbase.h"
#include "dialogs/qb_champbox.h"
#include "dialogs/qb_congratbox.h"
#include "dialogs/qb_gamebox.h"
#include "dialogs/qb_languagesink.h"
#include "dialogs/qb_namebox.h"
#include "dialogs/qb_playerbox.h"
#include "dialogs/qb_qtext.h"
#include "dialogs/qb_solbox.h"
#include "model/d_files.h"
#include "model/d_text.h"
#include "model/qb_error.h"
#include "sound/qb_sound.h"
#include "window/qb_help.h"
#include "window/qb_main.h"
#include "window/qb_qthost.h"

namespace fs = std::filesystem;

namespace qb {

namespace {

// With QUIMBO_START_TIMES set, the start-up writes how long each of its steps took to the
// standard error stream: where the time before the first window goes.
const auto gStarted = std::chrono::steady_clock::now();

// The flag is read once; `last` persists between calls, so each line gives the time since start
// and the time since the previous step, for example "main window  412.50 ms  (+38.20)".
void Phase(const char* step) {
  static const bool on = std::getenv("QUIMBO_START_TIMES") != nullptr;
  if (!on) return;
  static auto last = gStarted;
  const auto now = std::chrono::steady_clock::now();
  using TMs = std::chrono::duration<double, std::milli>;
  std::fprintf(stderr, "%-16s %8.2f ms  (+%.2f)\n", step, TMs(now - gStarted).count(),
               TMs(now - last).count());
  last = now;
}

}  // namespace

// ---- Folders and housekeeping ------------------------------------------------------------------

namespace {

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// A folder counts as the program's own when it has an img or a wav subfolder, in any letter case.
bool HoldsContent(const std::string& folder) {
  return FolderExistsAnyCase(folder + "img") || FolderExistsAnyCase(folder + "wav");
}

}  // namespace

// Example: for /usr/bin/ without content, /usr/share/quimbo/ is used if it has content; otherwise
// the executable's folder is kept.
std::string Find_Program_Folder(const std::string& exeFolder) {
  const std::string exe = WithSlash(exeFolder);
  if (HoldsContent(exe)) return exe;
  std::error_code ec;
  const fs::path share = fs::weakly_canonical(fs::path(exe) / ".." / "share" / "quimbo", ec);
  if (!ec && HoldsContent(WithSlash(share.string()))) return WithSlash(share.string());
  return exe;
}

std::string Choose_Data_Folder(const std::string& programFolder, const std::string& fallback,
                               bool& fallbackUsed) {
  const std::string test = programFolder + "TEST.OUT";
  bool writable = false;
  {
    // The folder counts as writable only if a test file can be created, closed without failure and
    // removed again.
    std::ofstream out(test, std::ios::binary);
    writable = out.good();
    out.close();
    writable = writable && !out.fail();
  }
  std::error_code ec;
  if (writable && fs::remove(test, ec) && !ec) {
    fallbackUsed = false;
    return programFolder;
  }
  fallbackUsed = true;
  // If the fallback cannot be made a folder, the program folder is returned even though
  // fallbackUsed stays true.
  fs::create_directories(fallback, ec);
  if (fs::is_directory(fallback, ec)) return WithSlash(fallback);
  return programFolder;
}

void Copy_Text_File(const std::string& source, const std::string& target, bool overwrite) {
  std::error_code ec;
  // A missing source does nothing, and an existing target is kept unless overwrite is set.
  if (!fs::is_regular_file(source, ec) || (!overwrite && fs::exists(target, ec))) return;
  // Through a temporary file: a copy cut short by a full disk would never be made again.
  try {
    // The read is capped at kMaxRecordsFileBytes. Any IoError skips the copy without a message.
    TTextReader in = TTextReader::FromFile(source, kMaxRecordsFileBytes);
    TTextWriter out;
    std::string_view line;
    while (in.ReadLineView(line)) out.WriteLine(line);
    ReplaceFile(target, out.Text());
  } catch (const IoError&) {
  }
}

void Move_Files(const std::string& dataFolder, const std::string& pattern,
                const std::string& target) {
  std::error_code ec;
  fs::create_directories(target, ec);
  for (const std::string& name : ListFiles(dataFolder, pattern)) {
    // A failed rename reports through ec and leaves the file where it was.
    if (FileExistsAnyCase(target + name)) continue;  // the one in place wins
    fs::rename(dataFolder + name, target + name, ec);
  }
}

void Copy_Data_Files(const TFolders& folders, const std::function<void(const std::string&)>& show) {
  if (show) show(Extra_Text(xtCopying));
  const std::string backup = folders.Data + "backup/";
  std::error_code ec;
  fs::create_directories(backup, ec);
  // Overwrite is false, so the first backup made is kept on later starts.
  Copy_Text_File(folders.Data + "quimbo.sol", backup + "quimbo.sol", false);
  Copy_Text_File(folders.Data + "quimbo.hof", backup + "quimbo.hof", false);
  const std::string& program = folders.Program;
  Move_Files(folders.Data, "*.qbg",
             FindPath(folders.Games.substr(0, folders.Games.size() - 1)) + "/");
  Move_Files(folders.Data, "*.qbx", FindPath(program + "qbx") + "/");
  Move_Files(folders.Data, "qb_*.wav", FindPath(program + "wav/Classic") + "/");
  Move_Files(folders.Data, "qb_*.bmp", FindPath(program + "img") + "/");
  if (show) show("");
}

// For an installed program, data and games live in the per-user folder and the shipped games stay
// in the program's qbg folder.
void Use_Installed_Folders(TFolders& folders, const std::string& dataFolder) {
  std::error_code ec;
  folders.Data = WithSlash(dataFolder);
  folders.Games = folders.Data + "qbg/";
  fs::create_directories(folders.Games, ec);
  folders.Shipped = folders.Program + "qbg/";
}

void Offer_Shipped_Solutions(const TFolders& folders) {
  // Example solutions are copied only when data is kept apart from the program and the player has
  // no solutions file yet. Files already present are not replaced, and copy errors are ignored.
  if (FindPath(folders.Program) == FindPath(folders.Data)) return;
  if (FileExistsAnyCase(folders.Data + "quimbo.sol")) return;
  std::error_code ec;
  for (const std::string& name : ListFiles(folders.Program, "*.sox")) {
    if (FileExistsAnyCase(folders.Data + name)) continue;
    fs::copy_file(folders.Program + name, folders.Data + name, ec);
  }
}

// ---- Fonts -------------------------------------------------------------------------------------

std::string First_Font(const std::vector<std::string>& names) {
  // Returns the name as the caller wrote it, for the first candidate found in the installed
  // families regardless of case. Returns empty when none is found.
  const QStringList families = QFontDatabase::families();
  for (const std::string& name : names) {
    if (name.empty()) continue;
    const QString n = ToQt(name);
    for (const QString& f : families) {
      if (f.compare(n, Qt::CaseInsensitive) == 0) return name;
    }
  }
  return {};
}

void TFontSet::Install_Fonts(const std::string& programFolder) {
  struct TChoice {
    const char* Name;
    std::vector<std::string> Files;
  };
  // For each alias, the files are tried in order and the first that loads wins, so the program's
  // own face goes before the system one.
  const std::vector<TChoice> choices = {
      {"D24",
       {programFolder + "QB_D24.ttf", programFolder + "QB_D24.otf",
        "/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf"}},
      {"T11",
       {programFolder + "QB_T11.ttf", programFolder + "QB_T11.otf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"}},
  };
  for (const TChoice& c : choices) {
    for (const std::string& file : c.Files) {
      const std::string path = FindPath(file);
      if (!FileExistsAnyCase(path)) continue;
      const int id = QFontDatabase::addApplicationFont(PathToQt(path));
      if (id < 0) continue;
      const QStringList families = QFontDatabase::applicationFontFamilies(id);
      if (families.isEmpty()) {
        // A file that loads but names no family is unloaded again.
        QFontDatabase::removeApplicationFont(id);
        continue;
      }
      // From now on a font asked for by the alias name resolves to the loaded family.
      QFont::insertSubstitution(c.Name, families.first());
      FFaces.push_back({c.Name, families.first().toStdString(), id});
      break;
    }
  }
}

void TFontSet::Remove_Fonts() {
  // Without an application object, nothing is removed and the list is kept.
  if (QCoreApplication::instance() == nullptr) return;
  for (const TFace& f : FFaces) {
    QFont::removeSubstitutions(QString::fromStdString(f.Name));
    QFontDatabase::removeApplicationFont(f.Id);
  }
  FFaces.clear();
}

// The loaded family behind an alias; empty when no file for it was installed.
std::string TFontSet::Family(const std::string& name) const {
  for (const TFace& f : FFaces) {
    if (f.Name == name) return f.Family;
  }
  return {};
}

// ---- Splash box --------------------------------------------------------------------------------

TSplashBox::TSplashBox(const std::string& imageFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      xPic(new QLabel(this)),
      xTitle(new QLabel(kProgramTitle, this)),
      xVersion(new QLabel(ToQt(Extra_Text(xtVersion) + " " + kVersionText), this)),
      xProgress(new QLabel(this)) {
  setObjectName("SplashBox");
  setWindowTitle(QString(kProgramTitle) + " " + kVersionText);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::yellow);
  setPalette(pal);
  xPic->setObjectName("xPic");
  xProgress->setObjectName("xProgress");
  QPixmap picture;
  // The first of the two pictures that exists and loads is used; otherwise the built-in icon is
  // used.
  for (const char* name : {"qb_spl.bmp", "qb_pic.bmp"}) {
    const std::string path = FindPath(imageFolder + name);
    if (FileExistsAnyCase(path) && picture.load(PathToQt(path))) break;
  }
  if (picture.isNull()) picture.load(":/quimbo.png");
  // Scaled to fit 372 by 216 without distortion.
  xPic->setPixmap(picture.scaled(372, 216, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  xPic->setAlignment(Qt::AlignCenter);
  QFont big = xTitle->font();
  big.setBold(true);
  big.setPointSize(20);
  xTitle->setFont(big);
  for (QLabel* l : {xTitle, xVersion, xProgress}) l->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(xPic);
  layout->addWidget(xTitle);
  layout->addWidget(xVersion);
  layout->addWidget(xProgress);
  xProgress->hide();
}

void TSplashBox::Set_Progress(const std::string& text) {
  if (text.empty()) {
    Hide_Progress();
    return;
  }
  xProgress->setText(ToQt(text));
  xProgress->show();
  // Repainted and pumped at once so that the text appears while start-up is still busy and away
  // from the event loop.
  if (isVisible()) {
    repaint();
    QCoreApplication::processEvents();
  }
}

void TSplashBox::Hide_Progress() {
  xProgress->hide();
}

QString TSplashBox::Progress() const {
  return xProgress->isHidden() ? QString() : xProgress->text();
}

void TSplashBox::Set_Type(const std::string& family) {
  if (family.empty()) return;
  QFont f = font();
  f.setFamily(ToQt(family));
  setFont(f);
}

// A click anywhere closes the box.
void TSplashBox::mousePressEvent(QMouseEvent*) {
  accept();
}

// ---- The language loader's place ---------------------------------------------------------------

void Load_Language(TProgram& program, const std::string& name) {
  // Without the language list, the window or the dialog texts, nothing is loaded; an empty name
  // loads nothing either.
  if (!program.Languages || !program.Main || !program.DialogTexts) return;
  if (name.empty()) return;
  try {
    program.Languages->Load_Language(name, *program.Main, *program.DialogTexts);
  } catch (...) {
    // A file that ends early keeps what it gave, and its name.
    program.Main->LanguageName = program.Languages->Current();
    if (program.Help) program.Help->Set_Language(program.Languages->Current());
    throw;
  }
  program.Main->LanguageName = program.Languages->Current();
  if (program.Help) program.Help->Set_Language(program.Languages->Current());
}

// ---- Start-up ----------------------------------------------------------------------------------

TProgram::TProgram(std::chrono::steady_clock::time_point started) : FStarted(started) {
  Read_Settings();
}

TProgram::~TProgram() {
  // The controller reports to the window while it goes, so it goes first.
  Game.reset();
  if (Help) Help->close();
  Main.reset();
  Splash.reset();
  Fonts.Remove_Fonts();
}

void TProgram::Read_Settings() {
  const std::string exe = WithSlash(QCoreApplication::applicationDirPath().toStdString());
  const std::string program = Find_Program_Folder(exe);
  Folders.Program = program;
  Folders.Data = program;
  Folders.Games = program + "qbg/";
  LanguageFolder = program + "qbx/";
  ImageFolder = program + "img/";
  try {
    Fonts.Install_Fonts(program);
  } catch (...) {
    // A face that cannot be had is no reason not to play.
  }
  Phase("type faces");
  const std::string fallback =
      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() +
      "/Quimbo/";
  // The program folder differs from the executable's folder only when the shared install folder
  // was chosen.
  if (program != exe) {
    Use_Installed_Folders(Folders, fallback);
    FallbackData = true;  // nothing of the shared folder is moved or backed up
  } else {
    Folders.Data = Choose_Data_Folder(program, fallback, FallbackData);
  }
  Settings = Load_Settings(Folders.Data);
  // The splash box speaks the player's language before the window and its language exist.
  try {
    // The language's extra texts are read early so that the splash box and the copy progress
    // appear in the player's language. Any failure is left for the full language load to report.
    const std::string language = TLanguages(LanguageFolder).FileOf(Settings.Language);
    if (!Settings.Language.empty() && FileExistsAnyCase(language)) {
      ReadExtraTexts(std::string(TTextReader::FromFile(language, kMaxLanguageFileBytes).Text()));
    }
  } catch (const std::exception&) {
    // An unreadable file is told about when the language is loaded.
  }
  Splash = std::make_unique<TSplashBox>(ImageFolder);
  FontName = First_Font({Settings.Font, "Verdana", "Tahoma", "Arial"});
  Splash->Set_Type(FontName);
  // Started with --no-splash the box is only the About box: the player box comes first.
  if (!NoSplash) {
    Splash->show();
    Splash->repaint();
    QCoreApplication::processEvents();
  }
  Phase("splash shown");
  if (!FallbackData) {
    // Housekeeping runs only when data sits in the program folder; progress appears only while the
    // splash box is visible.
    Copy_Data_Files(Folders, [this](const std::string& text) {
      if (Splash->isVisible()) Splash->Set_Progress(Status_Text(text));
    });
  }
  Offer_Shipped_Solutions(Folders);
  Phase("housekeeping");
}

void TProgram::Show_Error(const std::exception& e) {
  // Before the error box exists, errors go to standard error, and an Abort is not printed.
  if (Boxes.ErrBox) {
    Boxes.ErrBox->Display(e);
  } else if (dynamic_cast<const Abort*>(&e) == nullptr) {
    std::fprintf(stderr, "Quimbo: %s\n", Message_With_Cause(e).c_str());
  }
}

void TProgram::Wait_Splash_Time() {
  if (NoSplash) return;
  // The splash box stays up a moment, painting and answering clicks meanwhile.
  while (std::chrono::steady_clock::now() - FStarted <= std::chrono::milliseconds(kSplashMs)) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

int TProgram::Run() {
  Env = std::make_unique<TBoxEnv>();
  Env->Title = kProgramTitle;
  Env->High = Settings.High;
  Env->ImageFolder = ImageFolder;
  Env->Splash = Settings.Splash;
  // The lambda reads Sound when called, so creating Sound a few lines later is enough.
  Env->Play = [this](int id, bool asynchronous) { Sound->Play(id, asynchronous); };
  Env->Help = [this](const std::string& topic) {
    if (Help) Help->Show_Topic(topic);
  };
  Clock = std::make_unique<TQtClock>();
  Wave = std::make_unique<TQtWavePlayer>();
  Sound = std::make_unique<TGameSound>(*Wave, [] { QCoreApplication::processEvents(); });
  Sound->SetTheme(Folders.Program, Settings.Waves);
  Dialogs = std::make_unique<TQtDialogs>();

  // The window, the error box and the controller, then the other boxes.
  Main = std::make_unique<TMain>(Settings, Folders, *Sound);
  Phase("main window");
  Main->OnError = [this](const std::exception& e) { Show_Error(e); };
  Main->OnQuit = [] { QCoreApplication::quit(); };
  // The error box exists before the controller is built, so that the catalogue's start-up errors
  // below can be shown in it.
  Boxes.ErrBox = new TErrBox(*Env, Main.get());
  Game = std::make_unique<TWinGame>(Folders, Main->Ui(), *Dialogs, *Sound, *Clock,
                                    [this](const std::string& text) {
                                      if (Splash->isVisible()) {
                                        Splash->Set_Progress(Status_Text(text));
                                      }
                                    });
  Phase("catalogue");
  Game->Slow = Settings.Slow;
  Game->LastPlayer = Settings.Player;
  Main->Set_Game(Game.get());
  Main->Dialogs = Dialogs.get();
  for (const std::string& error : Game->Catalogue().StartupErrors()) Boxes.ErrBox->Show_Text(error);

  Boxes.AlertBox = new TAlertBox(*Env, Main.get());
  Boxes.CongratBox = new TCongratBox(*Env, Main.get());
  Boxes.CongratBox->SetAnchor(Main->Board_Panel());
  Boxes.NameBox = new TNameBox(*Env, Main.get());
  Boxes.PlayerBox = new TPlayerBox(*Env, Main.get());
  Boxes.GameBox = new TGameBox(*Env, Game->Catalogue(), Main.get());
  Boxes.GameBox->SetLastGame(Settings.Game);
  Boxes.SolBox = new TSolBox(
      *Env, Game->Catalogue(),
      [game = Game.get()](const std::string& name, int level) {
        return game->Load_Chosen_Level(name, level);
      },
      Main.get());
  Boxes.ChampBox = new TChampBox(*Env, Game->Catalogue(), *Boxes.SolBox, Main.get());
  Main->OnChampions = [this] { Boxes.ChampBox->Run(); };
  Phase("boxes");
  Languages = std::make_unique<TLanguages>(LanguageFolder);
  DialogTexts = std::make_unique<TDialogLanguage>();
  DialogTexts->Boxes = Boxes;
  Help = new THelpWindow(Folders.Program + "help/", Main.get());
  Dialogs->Parent = Main.get();
  Dialogs->AlertBox = Boxes.AlertBox;
  Dialogs->CongratBox = Boxes.CongratBox;
  Dialogs->NameBox = Boxes.NameBox;
  Dialogs->PlayerBox = Boxes.PlayerBox;
  Dialogs->GameBox = Boxes.GameBox;
  Main->OnHelp = [this](const std::string& topic) { Help->Show_Topic(topic); };
  Main->OnLoadLanguage = [this](const std::string& name) { Load_Language(*this, name); };
  Main->AboutBox = Splash.get();
  // The splash box is hidden only when the window first appears, so it covers the whole start-up.
  Main->OnFirstShow = [this] {
    Splash->hide();
    Splash->Hide_Progress();
  };
  // The boxes show their picture only with colour effects on.
  QObject::connect(Main->Entry("mColor"), &QAction::triggered, Main.get(),
                   [this] { Env->High = Settings.High; });

  Env->LoadPicture();
  Load_Language(*this, "");
  Boxes.PlayerBox->Set_Font(FontName, Settings.Charset, Settings.Fontsize);
  Boxes.ErrBox->Set_Font(FontName, Settings.Charset);
  Main->Set_Fonts(FontName, Settings.Charset, Settings.Fontsize);
  Phase("fonts of the box");
  // A language that fails to load is reported, and play continues with what was loaded.
  try {
    Load_Language(*this, Settings.Language);
  } catch (const std::exception& e) {
    Show_Error(e);
  }

  // What the player box does not show waits until the box is up: the window's layout and
  // pictures, and the other boxes' type.
  Dialogs->WhileAsking = [this] {
    Main->Lay_Out();
    for (TBoxBase* box : std::initializer_list<TBoxBase*>{
             Boxes.AlertBox, Boxes.NameBox, Boxes.GameBox, Boxes.SolBox, Boxes.ChampBox}) {
      box->Set_Font(FontName, Settings.Charset, Settings.Fontsize);
    }
    Boxes.CongratBox->Set_Font(FontName, Settings.Charset, Settings.Fontsize);
    Boxes.SolBox->Set_List_Font("T11");
    Boxes.ChampBox->Set_List_Font("T11");
  };
  Wait_Splash_Time();
  Phase("ask player");
  bool chosen = false;
  Main->Guard([&] { chosen = Game->Start(); });
  // When no player is chosen, the program ends with 0 and never enters the event loop.
  if (!chosen) return 0;
  Main->Show_As_Kept();
  return QApplication::exec();
}

namespace {

// Exceptions that escape an event handler end up here and are shown, instead of ending the
// program.
class TApplication final : public QApplication {
 public:
  using QApplication::QApplication;
  std::function<void(const std::exception&)> OnError;

  // Every exception is reported and the event is treated as not handled, so one failing handler
  // does not end the program.
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Report(e);
    } catch (...) {
      Report(Error(errUnexpected));
    }
    return false;
  }

 private:
  void Report(const std::exception& e) {
    if (OnError) {
      OnError(e);
    } else {
      std::fprintf(stderr, "Quimbo: %s\n", Message_With_Cause(e).c_str());
    }
  }
};

}  // namespace

int Run_Program(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  Phase("main");
  // Help and version are printed without a display.
  const TOptions options = Parse_Options(std::vector<std::string>(argv + 1, argv + argc));
  if (options.Help || options.Version) {
    std::printf("%s", options.Help
                          ? Usage_Text("quimbo").c_str()
                          : (std::string(kProgramTitle) + " " + kVersionText + "\n").c_str());
    return 0;
  }
  TApplication app(argc, argv);
  TApplication::setApplicationName(kProgramTitle);
  TApplication::setApplicationVersion(kVersionText);
  TApplication::setDesktopFileName("quimbo");
  // The window may close while the program still runs; quitting goes through Main->OnQuit instead.
  app.setQuitOnLastWindowClosed(false);
  Phase("application");

  // One running instance a user: a later start hands over its parameters, brings the running
  // window forward and ends before it shows anything.
  TApplicata appli;
  appli.Title = kProgramTitle;
  appli.ProgramID = kProgramID;
  appli.HintColor = Qt::yellow;
  appli.HintPause = 200;
  appli.Icon = QIcon(":/quimbo.png");
  TProgram* running = nullptr;
  // `running` points to the program only while it exists, so a restore request during start-up
  // raises the splash box instead.
  appli.OnRestore = [&running] {
    if (running && running->Main) {
      running->Main->Activate_Requested();
    } else if (running && running->Splash) {
      running->Splash->raise();
    }
  };
  QStringList params;
  // Qt has taken its own arguments out of argv by now.
  for (const std::string& p :
       Parse_Options(std::vector<std::string>(argv + 1, argv + argc)).Params) {
    params << QString::fromLocal8Bit(p.c_str());
  }
  // False means another instance took the parameters; this one ends without showing anything.
  if (!appli.Loaded(params)) return 0;
  Phase("one instance");

  int code = 0;
  try {
    TProgram program(started);
    running = &program;
    program.NoSplash = options.NoSplash;
    app.OnError = [&program](const std::exception& e) { program.Show_Error(e); };
    code = program.Run();
    // Cleared before `program` goes out of scope, because the handler refers to it.
    app.OnError = nullptr;
    running = nullptr;
  } catch (const std::exception& e) {
    running = nullptr;
    app.OnError = nullptr;
    std::fprintf(stderr, "Quimbo: %s\n", e.what());
    code = 1;
  }
  return code;
}

}  // namespace qb
