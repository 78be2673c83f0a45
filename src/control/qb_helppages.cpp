/*
 * Maps help topics to HTML page files and finds the page to open in a language, and builds the
 * address of the HTML manual. Help_Page builds each candidate name through Help_File_Name and
 * tries the chosen language before English, while Manual_Address tries the installed manual before
 * the program folder's own help.
 */
#include "control/qb_helppages.h"

#include <cctype>
#include <filesystem>

#include "control/d_paths.h"

namespace qb {

namespace fs = std::filesystem;

const std::vector<std::string>& Help_Topics() {
  static const std::vector<std::string> topics = {
      topic::Welcome,         topic::GameWindow,  topic::GameEditor,
      topic::LoadingGames,    topic::PlayerName,  topic::GameAndLevelNames,
      topic::HallOfChampions, topic::BestResults, topic::Keys,
  };
  return topics;
}

std::string Help_File_Name(const std::string& topic) {
  std::string name;
  for (char c : topic) {
    const auto u = static_cast<unsigned char>(c);
    // Letters and digits are kept in lower case, blanks and underscores become "_", and any other
    // sign is dropped, such as the apostrophe in "Champion's".
    if (std::isalnum(u)) {
      name += static_cast<char>(std::tolower(u));
    } else if (c == ' ' || c == '_') {
      name += '_';
    }
  }
  return name + ".html";
}

std::string Help_Page(const std::string& helpFolder, const std::string& language,
                      const std::string& topic) {
  for (const std::string& lang : {language, std::string("English")}) {
    if (lang.empty()) continue;
    const std::string page = FindPath(helpFolder + lang + "/" + Help_File_Name(topic));
    if (FileExistsAnyCase(page)) return page;
  }
  return {};
}

std::string Manual_Address(const std::string& programFolder) {
  std::error_code ec;
  const fs::path installed =
      fs::weakly_canonical(fs::path(programFolder) / ".." / "doc" / "quimbo" / "index.html", ec);
  // The error code keeps filesystem failures from throwing, so a failed lookup just moves on to
  // the next candidate.
  for (const fs::path& page : {installed, fs::path(programFolder) / "help" / "index.html"}) {
    if (fs::is_regular_file(page, ec)) return "file://" + fs::absolute(page, ec).string();
  }
  // When neither page is on disk, the program folder's address is still returned, so the caller
  // always gets an address.
  return "file://" + (fs::path(programFolder) / "help" / "index.html").string();
}

}  // namespace qb
