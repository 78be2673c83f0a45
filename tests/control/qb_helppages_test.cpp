// The help pages: every topic a window or a box opens has a page in every shipped language, and
// a language without a page of a topic falls back to English.

#include "control/qb_helppages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kShippedLanguages = {"English", "German", "French"};

bool Known(const std::string& topic) {
  const auto& t = Help_Topics();
  return std::find(t.begin(), t.end(), topic) != t.end();
}

TEST(HelpPages, EveryTopicHasAPageInEveryShippedLanguage) {
  for (const std::string& language : kShippedLanguages) {
    for (const std::string& topic : Help_Topics()) {
      const std::string page = QUIMBO_HELP_DIR + language + "/" + Help_File_Name(topic);
      ASSERT_TRUE(fs::is_regular_file(page)) << page;
      const std::string html = test::ReadAll(page);
      EXPECT_NE(html.find("<title>"), std::string::npos) << page;
      EXPECT_NE(html.find("<h2>"), std::string::npos) << page;
      // Links between pages name pages that are there.
      const std::regex link("href=\"([^\"]+)\"");
      for (std::sregex_iterator m(html.begin(), html.end(), link), end; m != end; ++m) {
        EXPECT_TRUE(fs::is_regular_file(QUIMBO_HELP_DIR + language + "/" + (*m)[1].str()))
            << page << " links to " << (*m)[1].str();
      }
    }
    EXPECT_TRUE(fs::is_regular_file(QUIMBO_HELP_DIR + language + "/index.html")) << language;
  }
  EXPECT_TRUE(fs::is_regular_file(std::string(QUIMBO_HELP_DIR) + "index.html"));
}

// The topics named in the code: the constants of the topic list, and any name handed to a help
// call or a box as text. Each must be a topic the help knows.
TEST(HelpPages, EveryTopicNamedInTheCodeIsKnown) {
  const std::regex constant("constexpr const char\\* \\w+ = \"([^\"]+)\"");
  const std::regex literal(
      "(?:OnHelp|Show_Topic|Env\\.Help|TBoxBase\\(env,)\\s*\\(?\\s*\"([^\"]+)\"");
  std::set<std::string> named;
  for (const auto& entry : fs::recursive_directory_iterator(QUIMBO_SRC_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string code = test::ReadAll(entry.path().string());
    const bool list = entry.path().filename() == "qb_helppages.h";
    for (std::sregex_iterator m(code.begin(), code.end(), list ? constant : literal), end; m != end;
         ++m) {
      named.insert((*m)[1].str());
    }
  }
  EXPECT_GE(named.size(), 9u);
  for (const std::string& topic : named) EXPECT_TRUE(Known(topic)) << topic;
}

TEST(HelpPages, PageFileNamesAreTheTopicInLowerCaseWithoutSigns) {
  EXPECT_EQ(Help_File_Name("Champion's_best_level_results"), "champions_best_level_results.html");
  EXPECT_EQ(Help_File_Name("Player name"), "player_name.html");
  EXPECT_EQ(Help_File_Name("The_game_window"), "the_game_window.html");
}

TEST(HelpPages, ALanguageWithoutThePageFallsBackToEnglish) {
  test::TempDir dir;
  const std::string help = dir.Folder();
  fs::create_directories(help + "English");
  fs::create_directories(help + "German");
  std::ofstream(help + "English/welcome.html") << "<title>Welcome</title>";
  std::ofstream(help + "English/keys.html") << "<title>Keys</title>";
  std::ofstream(help + "German/welcome.html") << "<title>Willkommen</title>";
  EXPECT_EQ(Help_Page(help, "German", "Welcome"), help + "German/welcome.html");
  EXPECT_EQ(Help_Page(help, "German", "Keys"), help + "English/keys.html");
  EXPECT_EQ(Help_Page(help, "Klingon", "Welcome"), help + "English/welcome.html");
  EXPECT_EQ(Help_Page(help, "German", "Game_editor"), "");
}

TEST(HelpPages, TheManualIsTheInstalledOneBesideTheProgramFolder) {
  test::TempDir dir;
  const std::string share = dir.Folder() + "share/";
  fs::create_directories(share + "quimbo/help");
  std::ofstream(share + "quimbo/help/index.html") << "x";
  // Without the installed manual, the program folder's own help.
  EXPECT_EQ(Manual_Address(share + "quimbo/"), "file://" + share + "quimbo/help/index.html");
  fs::create_directories(share + "doc/quimbo");
  std::ofstream(share + "doc/quimbo/index.html") << "x";
  EXPECT_EQ(Manual_Address(share + "quimbo/"),
            "file://" + fs::canonical(share + "doc/quimbo/index.html").string());
}

}  // namespace
}  // namespace qb
