/*
 * Sets up the game's sound player: it registers the sound files in id order, marks which effects
 * play without waiting, picks a theme folder, and draws a random theme number that avoids the last
 * one.
 */
#include "sound/qb_sound.h"

namespace qb {

namespace {
const char* const kFiles[] = {
    "qb_null.wav", "qb_error.wav", "qb_stup.wav",  "qb_kill.wav",  "qb_win.wav",  "qb_ston.wav",
    "qb_box.wav",  "qb_bomb.wav",  "qb_debox.wav", "qb_pick.wav",  "qb_all.wav",  "qb_snap.wav",
    "qb_rest.wav", "qb_inp.wav",   "qb_tada.wav",  "qb_champ.wav", "qb_exit.wav",
};
}  // namespace

TGameSound::TGameSound(TWavePlayer& player, std::function<void()> pump)
    : TSoundPlayer(player, std::move(pump)) {
  // Ids come from registration order, 1 to 17, so kFiles must stay in TSoundId order.
  for (const char* f : kFiles) RegisterSound(f);
  SilentSound = sndNull;
  ErrorSound = sndError;
}

bool TGameSound::IsAsynchronous(int id) {
  switch (id) {
    case sndStone:
    case sndBox:
    case sndBomb:
    case sndDebox:
    case sndPick:
    case sndSnap:
    case sndRest:
      return true;
    default:
      return false;
  }
}

void TGameSound::SetTheme(const std::string& programFolder, const std::string& theme) {
  FTheme = theme;
  // "Off" leaves SoundOn false, so Play plays the silent sound instead.
  SoundOn = theme != "Off";
  SoundFolder = programFolder + "wav/" + theme + "/";
}

int DrawTheme(int count, int lastDrawn, const std::function<int(int)>& random) {
  if (count <= 0) return 0;
  int k = 0;
  for (int draw = 0; draw < 10; ++draw) {
    k = random(count);
    // Stops at the first draw unlike lastDrawn. With count 1 and lastDrawn 1, all ten draws repeat
    // and 1 is returned.
    if (k != lastDrawn) break;
  }
  return k;
}

}  // namespace qb
