#pragma once
// The game's seventeen sounds with their fixed ids, which of them play without waiting, and the
// choice of a sound theme (a folder of wave files under the program's "wav" folder).

#include <functional>
#include <string>

#include "sound/d_sound.h"

namespace qb {

enum TSoundId {
  sndNull = 1,
  sndError = 2,
  sndStup = 3,
  sndKill = 4,
  sndWin = 5,
  sndStone = 6,
  sndBox = 7,
  sndBomb = 8,
  sndDebox = 9,
  sndPick = 10,
  sndAll = 11,
  sndSnap = 12,
  sndRest = 13,
  sndInp = 14,
  sndTada = 15,
  sndChamp = 16,
  sndExit = 17,
};

class TGameSound final : public TSoundPlayer {
 public:
  // Registers the seventeen sounds in their order.
  explicit TGameSound(TWavePlayer& player, std::function<void()> pump = {});

  // Plays without waiting exactly the sounds of the asynchronous set.
  void PlayEffect(int id) { Play(id, IsAsynchronous(id)); }
  static bool IsAsynchronous(int id);

  // Chooses a theme by name ("Off" switches sound off); the folder is the program folder's
  // "wav/<name>/".
  void SetTheme(const std::string& programFolder, const std::string& theme);
  const std::string& Theme() const { return FTheme; }

 private:
  std::string FTheme = "Classic";
};

// Draws a theme number 1..count that differs from the last one if it can: at most ten draws,
// the tenth kept even when it repeats. `random(n)` gives 1..n. Returns 0 when count is 0.
int DrawTheme(int count, int lastDrawn, const std::function<int(int)>& random);

}  // namespace qb
