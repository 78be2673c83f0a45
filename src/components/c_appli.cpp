/*
 * Finds other running instances of the program for the same user through local socket services
 * named from ProgramID, the user id and a slot number, and can pass them the start parameters or a
 * restore request. Loaded is called at start. It applies the title, icon and hint settings, then
 * probes the slots while holding a lock file, and either answers false so that the program quits,
 * or listens on the first free slot. Commands travel as a QStringList in a QDataStream block, and
 * Handle passes each one to the OnParams, OnParam or OnRestore callback. Only one TApplicata may
 * exist at a time.
 */
#include "components/c_appli.h"

#include <unistd.h>

#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPalette>
#include <QProxyStyle>
#include <QRandomGenerator>
#include <QStyle>
#include <QToolTip>
#include <atomic>

namespace qb {

namespace {

// One component a program: the running instance has one listening service.
std::atomic<int> gLive{0};

// Instance slots probed when counting; more running instances than this are not counted.
constexpr int kMaxSlots = 32;
// Milliseconds allowed to connect, to write and to disconnect.
constexpr int kConnectMs = 1000;

// The first string of a command names its kind.
constexpr const char* kParams = "PARAMS";
constexpr const char* kParam = "PARAM";
constexpr const char* kRestore = "RESTORE";

// The pause before a hint shows is a style hint in Qt.
class THintStyle final : public QProxyStyle {
 public:
  // Replaces only the hint wake-up delay; every other hint comes from the base style named by
  // base.
  THintStyle(const QString& base, int pause) : QProxyStyle(base), FPause(pause) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return FPause;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

 private:
  int FPause;
};

// A slot counts as live only when a server accepts within kConnectMs. The probe is aborted without
// sending anything.
bool Answers(const QString& service) {
  QLocalSocket probe;
  probe.connectToServer(service);
  const bool live = probe.waitForConnected(kConnectMs);
  probe.abort();
  return live;
}

}  // namespace

TApplicata::TApplicata(QObject* parent) : QObject(parent) {
  // fetch_add returns the previous count, so anything above 0 means one already exists. The count
  // is undone before throwing because the destructor does not run when a constructor throws.
  if (gLive.fetch_add(1) > 0) {
    gLive.fetch_sub(1);
    throw TDuplicateError();
  }
  for (int i = 0; i < 10; ++i) {
    // bounded(24) gives 0 to 23, so the ten letters appended to ProgramID are A to X.
    ProgramID += QChar('A' + static_cast<char>(QRandomGenerator::global()->bounded(24)));
  }
}

TApplicata::~TApplicata() {
  if (FServer) FServer->close();
  FServer.reset();
  gLive.fetch_sub(1);
}

QString TApplicata::ServiceName(int slot) const {
  // Slot 1 has no suffix: with id X and user 1000, slot 1 is "X-1000" and slot 3 is "X-1000-3".
  QString name = ProgramID + "-" + QString::number(::getuid());
  if (slot > 1) name += "-" + QString::number(slot);
  return name;
}

QString TApplicata::Listening() const {
  return FServer ? FServer->serverName() : QString();
}

QStringList TApplicata::ParamCommand(int passing, const QStringList& params) {
  // ppOneTurn sends all parameters in one PARAMS command; any other passing sends PARAM, whose
  // parameters Handle delivers one at a time.
  QStringList lines{passing == ppOneTurn ? kParams : kParam};
  lines += params;
  return lines;
}

void TApplicata::Apply_Settings() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!Title.isEmpty() && QCoreApplication::applicationName() != Title) {
    QCoreApplication::setApplicationName(Title);
    QGuiApplication::setApplicationDisplayName(Title);
  }
  // The icon, the hint palette and the style need a QApplication; with only a core application
  // just the name is set.
  if (app == nullptr) return;
  if (!Icon.isNull()) QApplication::setWindowIcon(Icon);
  QPalette tips = QToolTip::palette();
  if (tips.color(QPalette::ToolTipBase) != HintColor) {
    tips.setColor(QPalette::ToolTipBase, HintColor);
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
  }
  if (QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) != HintPause) {
    // A new style is made only when the delay differs, so calling this again does not stack
    // styles.
    QApplication::setStyle(new THintStyle(QApplication::style()->name(), HintPause));
  }
}

bool TApplicata::Loaded(const QStringList& params) {
  Apply_Settings();
  // Two starts at the same moment must not both take the first place.
  QLockFile lock(QDir::temp().filePath(ServiceName(1) + ".lock"));
  lock.setStaleLockTime(0);
  lock.tryLock(5000);

  // All slots are probed: found counts the live ones, last is the highest live slot, and free is
  // the lowest silent one.
  int found = 0, last = 0, free = 0;
  for (int slot = 1; slot <= kMaxSlots; ++slot) {
    if (Answers(ServiceName(slot))) {
      ++found;
      last = slot;
    } else if (free == 0) {
      free = slot;
    }
  }
  // The + 1 counts this instance.
  FInstanceCount = found + 1;
  if (FInstanceCount > AllowedInstances) {
    if (OnSecondInstance) OnSecondInstance();
    if (!params.isEmpty()) Send(ServiceName(last), ParamCommand(ParamPassing, params));
    if (FoundAction == faRestoreAndQuit || FoundAction == faRestore) {
      Send(ServiceName(last), {kRestore});
    }
    // faRestore asks the other instance to restore and then keeps this one running as well.
    if (FoundAction == faRestoreAndQuit || FoundAction == faQuit) return false;
  }
  // When every slot answers, the program runs without listening.
  if (free != 0) Listen(free);
  return true;
}

void TApplicata::Listen(int slot) {
  const QString name = ServiceName(slot);
  // Nobody answers there: a socket left behind by a crash goes.
  QLocalServer::removeServer(name);
  FServer = std::make_unique<QLocalServer>();
  // UserAccessOption limits the socket to the same user, as the user id in the name does.
  FServer->setSocketOptions(QLocalServer::UserAccessOption);
  if (!FServer->listen(name)) {
    FServer.reset();  // the game runs on, it only cannot be found
    return;
  }
  connect(FServer.get(), &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Receive(socket); });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      // Bytes that arrived before the readyRead connection existed are read at once.
      if (socket->bytesAvailable() > 0) Receive(socket);
    }
  });
}

void TApplicata::Receive(QLocalSocket* socket) {
  QDataStream in(socket);
  in.setVersion(QDataStream::Qt_6_0);
  for (;;) {
    // The transaction rolls back a block that is only partly here; the loop handles several
    // commands that arrive in one read.
    in.startTransaction();
    QStringList command;
    in >> command;
    if (!in.commitTransaction()) return;  // the rest is still on its way
    Handle(command);
  }
}

void TApplicata::Handle(const QStringList& command) {
  // Empty commands and unknown kinds are ignored.
  if (command.isEmpty()) return;
  const QString& kind = command.front();
  if (kind == kParams) {
    if (OnParams) OnParams(command.mid(1));
  } else if (kind == kParam) {
    if (OnParam) {
      for (const QString& p : command.mid(1)) OnParam(p);
    }
  } else if (kind == kRestore) {
    if (OnRestore) OnRestore();
  }
}

bool TApplicata::Send(const QString& service, const QStringList& command) {
  QLocalSocket socket;
  socket.connectToServer(service);
  // False when no server accepts within kConnectMs; nothing is written then.
  if (!socket.waitForConnected(kConnectMs)) return false;
  QByteArray block;
  QDataStream out(&block, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_0);
  out << command;
  socket.write(block);
  const bool sent = socket.waitForBytesWritten(kConnectMs);
  socket.disconnectFromServer();
  // Waits for the disconnect so that the written data leaves before the socket is destroyed.
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kConnectMs);
  return sent;
}

}  // namespace qb
