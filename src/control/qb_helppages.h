#pragma once
// The help pages: one HTML file a topic and a language, in the help folder's language folders
// ("help/German/game_editor.html"). The same pages make the installed HTML manual.

#include <string>
#include <vector>

namespace qb {

// Every topic a window or a box opens, by the names they use.
namespace topic {
inline constexpr const char* Welcome = "Welcome";
inline constexpr const char* GameWindow = "The_game_window";
inline constexpr const char* GameEditor = "Game_editor";
inline constexpr const char* LoadingGames = "Loading_games";
inline constexpr const char* HallOfChampions = "Hall_of_champions";
inline constexpr const char* BestResults = "Champion's_best_level_results";
inline constexpr const char* PlayerName = "Player name";
inline constexpr const char* GameAndLevelNames = "Game and level names";
inline constexpr const char* Keys = "Keys";
}  // namespace topic

// The topics in the order the help window lists them.
const std::vector<std::string>& Help_Topics();
// The page file of a topic: lower case, blanks and underscores as "_", other signs left out
// ("Champion's_best_level_results" is "champions_best_level_results.html").
std::string Help_File_Name(const std::string& topic);
// The page of a topic in the language; the English page when the language has none; empty
// when neither exists. `helpFolder` ends in "/".
std::string Help_Page(const std::string& helpFolder, const std::string& language,
                      const std::string& topic);
// The address the web page command opens unless the settings name another: the installed HTML
// manual ("share/doc/quimbo/index.html" beside the program folder "share/quimbo/"), else the
// program folder's own help. `programFolder` ends in "/".
std::string Manual_Address(const std::string& programFolder);

}  // namespace qb
