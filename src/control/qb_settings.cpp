/*
 * Maps TSettings to and from the sections and keys of the settings file through TIniFile. Reading
 * fills each field from its key, with the field's TSettings default as the fallback, and reads the
 * congratulation box from section "Splash". Writing erases the sections the program owns and
 * writes back only the keys it keeps. Load_Settings falls back to defaults when loading throws
 * IoError. Save_Settings loads the existing file first, so lines the program does not own stay.
 */
#include "control/qb_settings.h"

#include <algorithm>

#include "control/d_ini.h"
#include "model/qb_error.h"

namespace qb {

namespace {

TSplashSettings Read_Splash(const TIniFile& ini) {
  TSplashSettings s;
  s.Image = ini.ReadString("Splash", "Image", "");
  s.Bold = ini.ReadBool("Splash", "Bold", false);
  // A name that is no colour still passes on as the next line's default.
  std::string color = "Red";
  for (std::size_t i = 0; i < s.Lines.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    s.Lines[i] = ini.ReadString("Splash", "Line" + n, "");
    color = ini.ReadString("Splash", "Color" + n, color);
    s.Colors[i] = color;
  }
  return s;
}

}  // namespace

TSettings Read_Settings_File(const TIniFile& ini) {
  // A default-constructed TSettings whose member initialisers supply every fallback value.
  const TSettings d;
  TSettings s;
  s.Font = ini.ReadString("Language", "Font", d.Font);
  s.Waves = ini.ReadString("Sound", "Waves", d.Waves);
  s.RandomSound = ini.ReadBool("Sound", "Random", d.RandomSound);
  s.Sprites = ini.ReadInteger("Graphics", "Sprites", d.Sprites);
  s.RandomSprites = ini.ReadBool("Graphics", "Random", d.RandomSprites);
  s.Charset = ini.ReadInteger("Language", "Charset", d.Charset);
  s.Language = ini.ReadString("Language", "Language", d.Language);
  s.Fontsize = ini.ReadInteger("Language", "Fontsize", d.Fontsize);
  s.Slow = ini.ReadBool("Game", "Slow", d.Slow);
  s.Player = ini.ReadString("Game", "Player", d.Player);
  s.Game = ini.ReadString("Game", "Game", d.Game);
  s.High = ini.ReadBool("Graphics", "High", d.High);
  s.Width = ini.ReadInteger("Window", "Width", d.Width);
  s.Height = ini.ReadInteger("Window", "Height", d.Height);
  s.Maximized = ini.ReadBool("Window", "Maximized", d.Maximized);
  s.FullScreen = ini.ReadBool("Window", "FullScreen", d.FullScreen);
  // Clamped to the four replay speeds, so Replay=7 reads as 3 and -1 as 0.
  s.Replay = std::clamp(ini.ReadInteger("Window", "Replay", d.Replay), 0, 3);
  s.HomePage = ini.ReadString("Help", "HomePage", d.HomePage);
  s.Splash = Read_Splash(ini);
  return s;
}

void Write_Settings_File(TIniFile& ini, const TSettings& settings, const std::string& language,
                         const std::string& player, const std::string& loadedGame) {
  // "Slow" lives in "Game" and lasts one run; "Level" is no longer used.
  ini.EraseSection("Level");
  ini.EraseSection("Sound");
  ini.EraseSection("Game");
  ini.WriteString("Language", "Language", language == "English" ? std::string() : language);
  ini.WriteInteger("Graphics", "Sprites", settings.Sprites);
  ini.WriteBool("Graphics", "Random", settings.RandomSprites);
  ini.WriteBool("Graphics", "High", settings.High);
  ini.WriteString("Game", "Player", player);
  // With no game loaded the key is not written, and since "Game" was erased above, the last game
  // is forgotten.
  if (!loadedGame.empty()) ini.WriteString("Game", "Game", loadedGame);
  ini.WriteString("Sound", "Waves", settings.Waves);
  ini.WriteBool("Sound", "Random", settings.RandomSound);
  ini.WriteInteger("Window", "Width", settings.Width);
  ini.WriteInteger("Window", "Height", settings.Height);
  ini.WriteBool("Window", "Maximized", settings.Maximized);
  ini.WriteBool("Window", "FullScreen", settings.FullScreen);
  ini.WriteInteger("Window", "Replay", settings.Replay);
}

TSettings Load_Settings(const std::string& dataFolder) {
  try {
    return Read_Settings_File(TIniFile::Load(dataFolder + kSettingsFile));
  } catch (const IoError&) {
    // Reading an empty TIniFile makes every key missing, so every field takes its default.
    return Read_Settings_File(TIniFile());
  }
}

void Save_Settings(const std::string& dataFolder, const TSettings& settings,
                   const std::string& language, const std::string& player,
                   const std::string& loadedGame) {
  // Unlike Load_Settings, an IoError from loading or saving here reaches the caller.
  TIniFile ini = TIniFile::Load(dataFolder + kSettingsFile);
  Write_Settings_File(ini, settings, language, player, loadedGame);
  ini.Save();
}

}  // namespace qb
