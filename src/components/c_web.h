#pragma once
// The web page launcher: opens an address in the player's web browser.

#include <stdexcept>
#include <string>

namespace qb {

// How the browser window is asked to show; the desktop's window manager decides on Linux, so
// the value is kept for the settings' sake only.
enum TCmdKind : int {
  ssHide,
  ssMaximize,
  ssMinimize,
  ssRestore,
  ssShow,
  ssShowDefault,
  ssShowMaximized,
  ssShowMinimized,
  ssShowMinNoActivate,
  ssShowNA,
  ssShowNoActivate,
  ssShowNormal,
};

// The browser could not be started.
class TBrowserError final : public std::runtime_error {
 public:
  TBrowserError() : std::runtime_error(kMessage) {}
  static constexpr const char* kMessage = "Browser launch error";
};

// The command line that opens `url` with a browser's open command: the command is cut just
// before its first quoted placeholder ("%1" in double quotes), else before its first bare "%1",
// else kept whole; then a blank and the address follow.
std::string Browser_Command_Line(const std::string& openCommand, const std::string& url);

class TWebBrowser final {
 public:
  std::string Url;
  TCmdKind Command = ssShowDefault;

  // Opens Url: with the browser command the desktop names in $BROWSER (its "%s" or "%1" is
  // where the address goes) when one is set, else with the desktop's default browser.
  // TBrowserError when the browser cannot be started.
  void Execute() const;
};

}  // namespace qb
