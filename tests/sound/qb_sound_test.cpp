/*
 * Tests TGameSound against a player that records each request as text. It checks the sound table,
 * how PlayEffect chooses between waiting and asynchronous play, the silent file used by the "Off"
 * theme, ids that play nothing, and the retry rule of DrawTheme.
 */
#include "sound/qb_sound.h"

#include <gtest/gtest.h>

#include <vector>

namespace qb {
namespace {

// Records what the player was asked to do.
class FakeWavePlayer final : public TWavePlayer {
 public:
  // Each call appends one entry, so tests compare the exact order, such as "stop" followed by
  // "wait <path>".
  void Stop() override { calls.push_back("stop"); }
  void PlayAsync(const std::string& path) override { calls.push_back("async " + path); }
  void PlayWait(const std::string& path) override { calls.push_back("wait " + path); }
  std::vector<std::string> calls;
};

TEST(Sound, RegistersTheSeventeenSoundsInOrder) {
  FakeWavePlayer wave;
  TGameSound sound(wave);
  EXPECT_EQ(sound.Count(), 17);
  EXPECT_EQ(sound.FileName(sndNull), "qb_null.wav");
  EXPECT_EQ(sound.FileName(sndDebox), "qb_debox.wav");
  EXPECT_EQ(sound.FileName(sndExit), "qb_exit.wav");
  EXPECT_EQ(sound.SilentSound, sndNull);
  EXPECT_EQ(sound.ErrorSound, sndError);
}

TEST(Sound, EffectsWaitExceptTheAsynchronousSet) {
  FakeWavePlayer wave;
  TGameSound sound(wave);
  sound.SetTheme("/prog/", "Classic");
  int pumps = 0;
  for (int id = 1; id <= 17; ++id) {
    wave.calls.clear();
    sound.PlayEffect(id);
    const bool async = TGameSound::IsAsynchronous(id);
    ASSERT_EQ(wave.calls.size(), 2u);
    EXPECT_EQ(wave.calls[0], "stop");
    EXPECT_EQ(wave.calls[1], (async ? "async " : "wait ") + std::string("/prog/wav/Classic/") +
                                 sound.FileName(id));
  }
  // The callback passed second runs during a waiting play; here one waiting play of sndWin runs it
  // once.
  TGameSound pumped(wave, [&] { ++pumps; });
  pumped.Play(sndWin, false);
  EXPECT_EQ(pumps, 1);
}

TEST(Sound, OffPlaysTheSilentSoundWithTheRequestedMode) {
  FakeWavePlayer wave;
  TGameSound sound(wave);
  sound.SetTheme("/p/", "Off");
  EXPECT_FALSE(sound.SoundOn);
  // false asks for a waiting play and true for an asynchronous one. The mode is kept while the
  // file becomes qb_null.wav.
  sound.Play(sndExit, false);
  sound.Play(sndInp, true);
  EXPECT_EQ(wave.calls, (std::vector<std::string>{"stop", "wait /p/wav/Off/qb_null.wav", "stop",
                                                  "async /p/wav/Off/qb_null.wav"}));
}

TEST(Sound, UnknownIdsPlayNothing) {
  FakeWavePlayer wave;
  TGameSound sound(wave);
  // Ids 0 and 18 both reach the player with no call at all, not even "stop".
  sound.Play(0, true);
  sound.Play(18, true);
  EXPECT_TRUE(wave.calls.empty());
}

TEST(Sound, ThemeDraw) {
  // Draws repeat the last theme: the tenth draw is kept anyway.
  int draws = 0;
  EXPECT_EQ(DrawTheme(1, 1, [&](int) { return ++draws, 1; }), 1);
  EXPECT_EQ(draws, 10);
  std::vector<int> seq = {2, 2, 3};
  std::size_t i = 0;
  // The drawer gives 2, 2 and then 3. Both 2s repeat the last theme and are drawn again, so 3 is
  // taken on the third draw.
  EXPECT_EQ(DrawTheme(3, 2, [&](int) { return seq[i++]; }), 3);
  // With a first argument of 0 the result is 0, whatever the drawer returns.
  EXPECT_EQ(DrawTheme(0, 1, [&](int) { return 1; }), 0);
}

}  // namespace
}  // namespace qb
