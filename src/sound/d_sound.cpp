#include "sound/d_sound.h"

namespace qb {

TSoundPlayer::TSoundPlayer(TWavePlayer& player, std::function<void()> pump)
    : FPlayer(player), FPump(std::move(pump)) {}

int TSoundPlayer::RegisterSound(const std::string& fileName) {
  if (FNames.size() >= 255) return 0;
  FNames.push_back(fileName);
  return static_cast<int>(FNames.size());
}

void TSoundPlayer::Play(int id, bool asynchronous) {
  // With sound off the silent sound still plays, so whatever was playing stops.
  if (!SoundOn) id = SilentSound;
  if (id <= 0 || id > Count()) return;
  const std::string path = SoundFolder + FileName(id);
  if (FPump) FPump();
  FPlayer.Stop();
  if (asynchronous) {
    FPlayer.PlayAsync(path);
  } else {
    FPlayer.PlayWait(path);
  }
}

}  // namespace qb
