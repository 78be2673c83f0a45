#pragma once
// The application component: application-wide settings (title, icon, hint colour and pause,
// help file) placed once in the program, and the keeper of one running instance. A surplus
// start finds a running instance, hands it its command-line parameters, asks it to come to the
// front and ends before it shows anything.

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace qb {

// A second application component in one program.
class TDuplicateError final : public std::runtime_error {
 public:
  TDuplicateError() : std::runtime_error(kMessage) {}
  static constexpr const char* kMessage = "You can have only one TApplicata component in a project";
};

// How parameters reach the running instance.
enum TParamPassing : int {
  ppOneParam = 0,  // one "PARAM" command, handed to OnParam once for each parameter
  ppOneTurn = 1,   // one "PARAMS" command, handed to OnParams as one list
};

// What a surplus instance does.
enum TFoundAction : int {
  faRestoreAndQuit = 0,  // bring the running one to the front, then end
  faRestore = 1,         // bring the running one to the front and go on running
  faQuit = 2,            // end at once
};

class TApplicata final : public QObject {
  Q_OBJECT

 public:
  // TDuplicateError while another component lives.
  explicit TApplicata(QObject* parent = nullptr);
  ~TApplicata() override;
  TApplicata(const TApplicata&) = delete;
  TApplicata& operator=(const TApplicata&) = delete;

  QString Hint;
  QColor HintColor = QColor(0xFF, 0xFF, 0x80);  // light yellow
  int HintPause = 800;                          // milliseconds before a hint shows
  bool ShowHint = true;
  QString HelpFile;
  QIcon Icon;
  QString Title;
  // The name the running instance listens under; ten random letters "A".."X" until set.
  QString ProgramID;
  int AllowedInstances = 1;
  int ParamPassing = ppOneTurn;
  int FoundAction = faRestoreAndQuit;

  // In the running instance: parameters handed over by a later start.
  std::function<void(const QStringList&)> OnParams;
  std::function<void(const QString&)> OnParam;
  // A later start asks this instance to come to the front (and restore a minimised window).
  std::function<void()> OnRestore;
  // In a surplus instance, before it hands over and ends.
  std::function<void()> OnSecondInstance;

  // Applies the settings to the application, then checks the running instances: returns false
  // when this instance is surplus and is to end now (with exit code 0), true when it runs on.
  // `params` are the command-line parameters without the program's name.
  bool Loaded(const QStringList& params);

  // The running instances found by Loaded, this one included.
  int InstanceCount() const { return FInstanceCount; }
  // The service this instance listens under; empty when it does not listen.
  QString Listening() const;
  // The service of instance slot k (1, 2, ...): the program identifier joined with the user id,
  // so that two users of one machine never meet.
  QString ServiceName(int slot) const;

  // The lines of the command a surplus start sends: "PARAMS" or "PARAM", then one a parameter.
  static QStringList ParamCommand(int passing, const QStringList& params);

 private:
  void Apply_Settings();
  void Listen(int slot);
  void Receive(QLocalSocket* socket);
  void Handle(const QStringList& command);
  static bool Send(const QString& service, const QStringList& command);

  std::unique_ptr<QLocalServer> FServer;
  int FInstanceCount = 0;
};

}  // namespace qb
