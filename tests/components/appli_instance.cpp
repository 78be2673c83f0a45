// A program that keeps one instance the way the game does, for tests that start it several
// times: appli_instance ID ALLOWED [PARAMETER...]. It tells on its standard output what happens
// to it ("RUNNING <service>", "SURPLUS", "PARAMS <p1>|<p2>", "PARAM <p>", "RESTORE") and ends
// when a later start hands it the parameter "quit", or after a minute. It tells the hint colour
// and pause it set as well ("HINT #ffff80 800").

#include <QApplication>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <cstdio>
#include <cstdlib>

#include "components/c_appli.h"

namespace {

void Tell(const QString& line) {
  std::printf("%s\n", line.toLocal8Bit().constData());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  if (args.size() < 2) return 2;
  qb::TApplicata appli;
  appli.ProgramID = args.takeFirst();
  appli.AllowedInstances = args.takeFirst().toInt();
  if (const char* passing = std::getenv("APPLI_PASSING")) appli.ParamPassing = std::atoi(passing);
  if (const char* found = std::getenv("APPLI_FOUND")) appli.FoundAction = std::atoi(found);
  appli.OnParams = [](const QStringList& params) {
    Tell("PARAMS " + params.join('|'));
    if (params.contains("quit")) QCoreApplication::quit();
  };
  appli.OnParam = [](const QString& param) {
    Tell("PARAM " + param);
    if (param == "quit") QCoreApplication::quit();
  };
  appli.OnRestore = [] { Tell("RESTORE"); };
  appli.OnSecondInstance = [&appli] { Tell("SECOND " + QString::number(appli.InstanceCount())); };
  if (!appli.Loaded(args)) {
    Tell("SURPLUS");
    return 0;
  }
  Tell("RUNNING " + appli.Listening());
  Tell("HINT " + QToolTip::palette().color(QPalette::ToolTipBase).name() + " " +
       QString::number(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay)));
  QTimer::singleShot(60000, &app, &QCoreApplication::quit);
  return QApplication::exec();
}
