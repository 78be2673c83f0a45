/*
 * Opens a web address either with the browser command named in $BROWSER or through Qt's desktop
 * services. Browser_Command_Line cuts the command at its placeholder and appends the address.
 * Execute splits that line into a program and its arguments, starts it detached, and throws
 * TBrowserError when either route fails.
 */
#include "components/c_web.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>
#include <cstdlib>

namespace qb {

std::string Browser_Command_Line(const std::string& openCommand, const std::string& url) {
  std::string::size_type cut = openCommand.find("\"%1\"");
  if (cut == std::string::npos) cut = openCommand.find("%1");
  return openCommand.substr(0, cut) + " " + url;
}

namespace {

// The first command of the desktop's $BROWSER list, its "%s" spelt "%1"; empty when none.
std::string Desktop_Browser_Command() {
  const char* env = std::getenv("BROWSER");
  if (env == nullptr) return {};
  std::string command(env);
  // Only the first entry of a colon-separated list is kept. Without a colon, find gives npos and
  // the whole variable stays.
  command = command.substr(0, command.find(':'));
  for (std::string::size_type at = command.find("%s"); at != std::string::npos;
       at = command.find("%s", at + 2)) {
    command.replace(at, 2, "%1");
  }
  return command;
}

}  // namespace

void TWebBrowser::Execute() const {
  const std::string command = Desktop_Browser_Command();
  // A variable made only of blanks counts as unset and falls through to the desktop default.
  if (command.find_first_not_of(' ') != std::string::npos) {
    QStringList args =
        QProcess::splitCommand(QString::fromStdString(Browser_Command_Line(command, Url)));
    if (args.isEmpty()) throw TBrowserError();
    const QString program = args.takeFirst();
    if (!QProcess::startDetached(program, args)) throw TBrowserError();
    return;
  }
  if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(Url)))) throw TBrowserError();
}

}  // namespace qb
