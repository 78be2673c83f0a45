#pragma once
// The settings file "quimbo.ini": every setting the game keeps is read here at start-up and
// written here at close, so the file's sections, keys and their order live in one place.

#include <array>
#include <string>

namespace qb {

class TIniFile;

inline constexpr const char* kSettingsFile = "quimbo.ini";

// The picture and lines of the congratulation box, set by hand in the section "Splash" (never
// written). The lines, colours and bold type count only with a picture of one's own.
struct TSplashSettings {
  std::string Image;  // the picture's file; empty for the game's own
  bool Bold = false;
  std::array<std::string, 4> Lines;
  // Each line's colour name: a missing key takes the name of the line before, "Red" the first.
  std::array<std::string, 4> Colors;
  bool operator==(const TSplashSettings&) const = default;
};

// What the settings file holds, read at start-up and written back at close.
struct TSettings {
  std::string Font = "Verdana";   // [Language] Font: the preferred type face (never written)
  int Charset = 0;                // [Language] Charset (never written)
  std::string Language;           // [Language] Language: empty for the built-in English
  int Fontsize = 10;              // [Language] Fontsize (never written)
  std::string Waves = "Classic";  // [Sound] Waves: the theme; "Off" is no sound
  bool RandomSound = true;        // [Sound] Random
  int Sprites = 1;                // [Graphics] Sprites: the picture set 1..10
  bool RandomSprites = true;      // [Graphics] Random
  bool High = true;               // [Graphics] High: colour effects
  bool Slow = false;              // [Game] Slow: lasts one run, the section is erased at close
  std::string Player;             // [Game] Player: the last player
  std::string Game;               // [Game] Game: the last game
  int Width = 0;                  // [Window] Width, Height: the window's size when it is neither
  int Height = 0;                 //   maximised nor full screen; 0 for the board's least size
  bool Maximized = false;         // [Window] Maximized
  bool FullScreen = false;        // [Window] FullScreen
  int Replay = 1;                 // [Window] Replay: replay speed, 0 slow .. 3 instant
  // [Help] HomePage: the program's web page; empty for the installed manual (never written).
  std::string HomePage;
  TSplashSettings Splash;  // [Splash] (never written)
  bool operator==(const TSettings&) const = default;
};

// Every key of the file; a missing key or a value that is not a number gives the default.
TSettings Read_Settings_File(const TIniFile& ini);
// What the program keeps at close: the sections "Level", "Sound" and "Game" are erased first,
// "English" is written as the empty language, and the game only when one is loaded (non-empty).
void Write_Settings_File(TIniFile& ini, const TSettings& settings, const std::string& language,
                         const std::string& player, const std::string& loadedGame);

// The settings of the data folder's file; a missing or unreadable file gives the defaults (it is
// written anew at close).
TSettings Load_Settings(const std::string& dataFolder);
// Writes what the program keeps into the data folder's file, keeping every line it does not own,
// through a temporary file. IoError when the file cannot be read or written.
void Save_Settings(const std::string& dataFolder, const TSettings& settings,
                   const std::string& language, const std::string& player,
                   const std::string& loadedGame);

}  // namespace qb
