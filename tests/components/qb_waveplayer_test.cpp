#include "components/qb_waveplayer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include "sound/d_wave.h"
#include "support/temp_dir.h"
#include "support/wave_bytes.h"

namespace qb {
namespace {

class WavePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteAll(dir.File("QB_Inp.WAV"), test::SilentWave(50));
    test::WriteAll(dir.File("broken.wav"), "RIFF....WAVEjunk");
  }
  test::TempDir dir;
};

TEST_F(WavePlayerTest, AMissingFilePlaysNothing) {
  TQtWavePlayer player(nullptr, [] { return true; });
  player.PlayAsync(dir.File("qb_none.wav"));
  EXPECT_EQ(player.LastPath(), "");
  player.PlayWait(dir.File("qb_none.wav"));
  EXPECT_EQ(player.LastPath(), "");
}

TEST_F(WavePlayerTest, ABrokenFilePlaysNothing) {
  TQtWavePlayer player(nullptr, [] { return true; });
  player.PlayAsync(dir.File("broken.wav"));
  EXPECT_EQ(player.LastPath(), "");
  player.PlayWait(dir.File("broken.wav"));
  EXPECT_EQ(player.LastPath(), "");
}

TEST_F(WavePlayerTest, FilesAreFoundWhateverTheCaseOfTheirName) {
  TQtWavePlayer player(nullptr, [] { return false; });
  player.PlayAsync(dir.File("qb_inp.wav"));
  EXPECT_EQ(player.LastPath(), dir.File("QB_Inp.WAV"));
  player.Stop();
  // A request that finds nothing forgets the sound before it.
  player.PlayAsync(dir.File("qb_none.wav"));
  EXPECT_EQ(player.LastPath(), "");
}

TEST_F(WavePlayerTest, WaitingWithoutAnOutputDeviceReturns) {
  TQtWavePlayer player(nullptr, [] { return false; });
  player.PlayWait(dir.File("qb_inp.wav"));
  EXPECT_EQ(player.LastPath(), dir.File("QB_Inp.WAV"));
}

TEST_F(WavePlayerTest, AWaitEndsAtTheFilesOwnLengthWhenTheEffectNeverReportsItsEnd) {
  // With a device that never plays, the effect may claim to play for ever; the wait must end by
  // the file's own length all the same. The test hangs (and times out) if it does not.
  TQtWavePlayer player(nullptr, [] { return true; });
  player.PlayWait(dir.File("qb_inp.wav"));
  player.PlayWait(dir.File("qb_inp.wav"));
  EXPECT_EQ(player.LastPath(), dir.File("QB_Inp.WAV"));
}

TEST_F(WavePlayerTest, StopEndsAWaitAndEventsAreHandledMeanwhile) {
  // A minute-long sound: only Stop, sent from an event handled during the wait, ends it in time.
  test::WriteAll(dir.File("long.wav"), test::SilentWave(60000));
  TQtWavePlayer player(nullptr, [] { return true; });
  bool handled = false;
  QTimer::singleShot(20, [&] {
    handled = true;
    player.Stop();
  });
  player.PlayWait(dir.File("long.wav"));
  EXPECT_TRUE(handled);
}

TEST_F(WavePlayerTest, ANewSoundStartedDuringAWaitEndsTheWait) {
  test::WriteAll(dir.File("long.wav"), test::SilentWave(60000));
  TQtWavePlayer player(nullptr, [] { return true; });
  QTimer::singleShot(20, [&] { player.PlayAsync(dir.File("qb_inp.wav")); });
  player.PlayWait(dir.File("long.wav"));
  EXPECT_EQ(player.LastPath(), dir.File("QB_Inp.WAV"));
}

TEST_F(WavePlayerTest, TheSoundSystemLoadsWithTheFirstSoundFromTheEventLoop) {
  // The first sound that does not wait starts from the event loop, unless it was stopped or
  // replaced meanwhile; a missing file loads nothing.
  struct TCase {
    const char* Name;
    const char* File;
    bool StopFirst;
    bool Loaded;
  };
  for (const TCase& c : {TCase{"played", "qb_inp.wav", false, true},
                         TCase{"stopped before the loop ran", "qb_inp.wav", true, false},
                         TCase{"missing", "qb_none.wav", false, false}}) {
    SCOPED_TRACE(c.Name);
    TQtWavePlayer player(nullptr, [] { return false; });
    EXPECT_FALSE(player.Loaded());
    player.PlayAsync(dir.File(c.File));
    EXPECT_FALSE(player.Loaded());
    if (c.StopFirst) player.Stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(player.Loaded(), c.Loaded);
  }
}

TEST_F(WavePlayerTest, AWaitingSoundLoadsTheSoundSystemAtOnce) {
  TQtWavePlayer player(nullptr, [] { return true; });
  player.PlayAsync(dir.File("qb_inp.wav"));
  player.PlayWait(dir.File("qb_inp.wav"));
  EXPECT_TRUE(player.Loaded());
  EXPECT_EQ(player.LastPath(), dir.File("QB_Inp.WAV"));
}

TEST(WavePlayer, TheWaitLimitIsTheLengthPlusTheStartingTime) {
  TWaveInfo info;
  info.ByteRate = 8000;
  info.DataBytes = 4000;
  EXPECT_EQ(TQtWavePlayer::WaitLimitMs(info), 500 + TQtWavePlayer::kStartSlackMs);
  info.DataBytes = 0;
  EXPECT_EQ(TQtWavePlayer::WaitLimitMs(info), TQtWavePlayer::kStartSlackMs);
}

}  // namespace
}  // namespace qb
