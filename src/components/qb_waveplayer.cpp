#include "components/qb_waveplayer.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

#include "control/d_paths.h"
#include "sound/d_wave.h"

namespace qb {

TQtWavePlayer::TQtWavePlayer(QObject* parent, std::function<bool()> hasOutput)
    : QObject(parent), FHasOutput(std::move(hasOutput)) {
  if (!FHasOutput) FHasOutput = [] { return !QMediaDevices::audioOutputs().isEmpty(); };
}

TQtWavePlayer::~TQtWavePlayer() {
  if (FWait) FWait->quit();
  // Qt loads samples in a thread of its own, which crashes when the program ends under it: let a
  // load in flight finish first (for a little while at most).
  if (FEffect && FEffect->status() == QSoundEffect::Loading) {
    QEventLoop loop;
    connect(FEffect, &QSoundEffect::statusChanged, &loop, [&] {
      if (FEffect->status() != QSoundEffect::Loading) loop.quit();
    });
    QTimer::singleShot(kLoadGraceMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
}

std::uint64_t TQtWavePlayer::WaitLimitMs(const TWaveInfo& info) {
  return info.DurationMs() + kStartSlackMs;
}

void TQtWavePlayer::Stop() {
  FDeferred = 0;
  if (FEffect) FEffect->stop();
  if (FWait) FWait->quit();
}

bool TQtWavePlayer::Start(const std::string& path, TWaveInfo& info) {
  Stop();
  FLastPath.clear();
  const std::string real = FindPath(path);
  const auto header = ReadWaveHeader(real);
  if (!header) return false;
  info = *header;
  FLastPath = real;
  ++FGeneration;
  return true;
}

void TQtWavePlayer::Load() {
  if (!FEffect) FEffect = new QSoundEffect(this);
  const QUrl url = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(FLastPath)));
  if (FEffect->source() != url) FEffect->setSource(url);
}

void TQtWavePlayer::PlayAsync(const std::string& path) {
  TWaveInfo info;
  if (!Start(path, info)) return;
  if (!FEffect) {
    // Loading the sound system takes a while: the first sound waits for the event loop, so a box
    // that sounds as it opens is on the screen first.
    FDeferred = FGeneration;
    QTimer::singleShot(0, this, [this, mine = FGeneration] {
      if (FDeferred != mine) return;
      FDeferred = 0;
      Load();
      FEffect->play();
    });
    return;
  }
  Load();
  FEffect->play();
}

void TQtWavePlayer::PlayWait(const std::string& path) {
  TWaveInfo info;
  if (!Start(path, info)) return;
  // Without a device the effect claims to play for ever: nothing to hear, nothing to wait for.
  if (!FHasOutput()) return;
  const std::uint64_t mine = FGeneration;
  Load();

  QEventLoop loop;
  QEventLoop* const outer = FWait;
  FWait = &loop;
  QTimer limit;
  limit.setSingleShot(true);
  connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  bool started = false;
  connect(FEffect, &QSoundEffect::playingChanged, &loop, [&] {
    if (FEffect->isPlaying()) {
      started = true;
    } else if (started) {
      loop.quit();
    }
  });
  connect(FEffect, &QSoundEffect::statusChanged, &loop, [&] {
    if (FEffect->status() == QSoundEffect::Error) loop.quit();
  });
  FEffect->play();
  const auto ms = std::min<std::uint64_t>(WaitLimitMs(info), std::numeric_limits<int>::max());
  limit.start(static_cast<int>(ms));
  loop.exec();
  FWait = outer;
  // Past the limit the sound is over whatever the effect says; a newer sound started meanwhile
  // by a handler is left alone.
  if (FGeneration == mine) FEffect->stop();
}

}  // namespace qb
