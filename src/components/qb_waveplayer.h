#pragma once
// Wave files played through Qt Multimedia for the game's sound player.

#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

#include "sound/d_sound.h"

class QEventLoop;
class QSoundEffect;

namespace qb {

struct TWaveInfo;

// Plays one wave file at a time; to be destroyed before the application object. Paths are found
// without regard to letter case; a missing or broken file plays nothing. A waiting play lets the
// window handle its events meanwhile, and never waits longer than the file's own playing time (plus
// a little for starting), so a sound service that never reports the end cannot hang the game.
// The sound system is loaded with the first sound, and a first sound that does not wait starts
// from the event loop: the window that asks for it shows without waiting for the sound system.
class TQtWavePlayer final : public QObject, public TWavePlayer {
  Q_OBJECT

 public:
  // `hasOutput` tells whether there is a device to play on; by default, the system's outputs.
  explicit TQtWavePlayer(QObject* parent = nullptr, std::function<bool()> hasOutput = {});
  ~TQtWavePlayer() override;

  void Stop() override;
  void PlayAsync(const std::string& path) override;
  void PlayWait(const std::string& path) override;

  // The file (as found on disk) that the last request accepted for playing; empty when it found
  // nothing to play.
  const std::string& LastPath() const { return FLastPath; }
  // Whether the sound system has been loaded for a sound yet.
  bool Loaded() const { return FEffect != nullptr; }

  // The longest a waiting play waits for a file of that header.
  static std::uint64_t WaitLimitMs(const TWaveInfo& info);
  static constexpr std::uint64_t kStartSlackMs = 300;
  // The longest the destructor waits for a sample that is still loading.
  static constexpr int kLoadGraceMs = 2000;

 private:
  // Stops what plays and takes `path` as the next sound; false when there is nothing to play.
  bool Start(const std::string& path, TWaveInfo& info);
  // Hands the taken file to the effect, made on first use.
  void Load();

  QSoundEffect* FEffect = nullptr;
  std::function<bool()> FHasOutput;
  QEventLoop* FWait = nullptr;
  std::uint64_t FGeneration = 0;  // counts started sounds, so a wait knows whether its sound runs
  std::uint64_t FDeferred = 0;    // the sound waiting for the event loop to start it; 0 for none
  std::string FLastPath;
};

}  // namespace qb
