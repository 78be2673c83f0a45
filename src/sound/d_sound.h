#pragma once
// A small sound player: a registry of wave file names by id, and one play operation that stops
// whatever plays and starts the new sound, waiting for it or not.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qb {

// What plays the wave files: the window's multimedia layer, or a fake in tests.
class TWavePlayer {
 public:
  virtual ~TWavePlayer() = default;
  virtual void Stop() = 0;
  // Starts the file and returns at once; a missing or broken file plays nothing.
  virtual void PlayAsync(const std::string& path) = 0;
  // Plays the file and returns when it has ended; a missing or broken file plays nothing.
  virtual void PlayWait(const std::string& path) = 0;
};

class TSoundPlayer {
 public:
  // `pump` lets the window handle waiting messages before each sound.
  explicit TSoundPlayer(TWavePlayer& player, std::function<void()> pump = {});
  virtual ~TSoundPlayer() = default;

  // Stores the file name under the next id (1, 2, 3 ...) and returns it; 0 when all 255 are used.
  int RegisterSound(const std::string& fileName);
  void Play(int id, bool asynchronous);
  int Count() const { return static_cast<int>(FNames.size()); }
  const std::string& FileName(int id) const { return FNames.at(static_cast<std::size_t>(id - 1)); }

  bool SoundOn = true;
  std::string SoundFolder;  // ends in "/"
  int SilentSound = 0;      // played in place of any other while sound is off
  int ErrorSound = 0;

 private:
  TWavePlayer& FPlayer;
  std::function<void()> FPump;
  std::vector<std::string> FNames;
};

}  // namespace qb
