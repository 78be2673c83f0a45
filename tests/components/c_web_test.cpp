// The web page launcher: where the address goes in a browser's open command, and a browser
// that is started or cannot be.

#include "components/c_web.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(WebBrowser, TheAddressReplacesThePlaceholderOrFollowsTheCommand) {
  const std::string url = "file:///usr/share/doc/quimbo/index.html";
  struct Case {
    const char* command;
    std::string expected;
  } cases[] = {
      // The cut keeps the blank before the placeholder, and one more blank is added.
      {"/usr/bin/browser \"%1\"", "/usr/bin/browser  " + url},
      {"/usr/bin/browser %1", "/usr/bin/browser  " + url},
      {"/usr/bin/browser", "/usr/bin/browser " + url},
      // A quoted placeholder wins over a bare one that comes first.
      {"browser %1 \"%1\"", "browser %1  " + url},
      {"browser --new \"%1\" --then %1", "browser --new  " + url},
      {"", " " + url},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Browser_Command_Line(c.command, url), c.expected) << c.command;
  }
}

// $BROWSER for the length of one test.
class BrowserVariable {
 public:
  explicit BrowserVariable(const std::string& value) {
    if (const char* old = std::getenv("BROWSER")) FOld = old;
    ::setenv("BROWSER", value.c_str(), 1);
  }
  ~BrowserVariable() {
    if (FOld) {
      ::setenv("BROWSER", FOld->c_str(), 1);
    } else {
      ::unsetenv("BROWSER");
    }
  }

 private:
  std::optional<std::string> FOld;
};

TEST(WebBrowser, TheDesktopsBrowserCommandGetsTheAddress) {
  test::TempDir dir;
  const std::string script = dir.Folder() + "browser.sh";
  const std::string got = dir.Folder() + "opened";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\nprintf '%s' \"$*\" > '" << got << ".part' && mv '" << got << ".part' '"
        << got << "'\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  BrowserVariable browser(script + " --page %s:/usr/bin/other");
  TWebBrowser b;
  b.Url = "file:///tmp/x.html";
  b.Execute();
  for (int i = 0; i < 100 && !fs::exists(got); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(test::ReadAll(got), "--page file:///tmp/x.html");
}

TEST(WebBrowser, ABrowserThatCannotBeStartedIsALaunchError) {
  BrowserVariable browser("/nonexistent/quimbo-browser %s");
  TWebBrowser b;
  b.Url = "file:///tmp/x.html";
  try {
    b.Execute();
    FAIL() << "no error";
  } catch (const TBrowserError& e) {
    EXPECT_STREQ(e.what(), "Browser launch error");
  }
}

}  // namespace
}  // namespace qb
