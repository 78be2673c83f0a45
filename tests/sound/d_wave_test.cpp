/*
 * Tests ParseWaveHeader and ReadWaveHeader on byte strings built with the support helpers. It
 * covers well-formed headers in several formats, extra chunks before the data, a file cut short, a
 * data length of all ones, and a list of broken inputs that must all give no result. The last test
 * reads real files from a temporary folder.
 */
#include "sound/d_wave.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/wave_bytes.h"

namespace qb {
namespace {

using test::Chunk;
using test::FormatChunk;
using test::Riff;

// Passes the string's full length as the size, so each case sees exactly the bytes it built.
std::optional<TWaveInfo> Parse(const std::string& bytes) {
  return ParseWaveHeader(bytes, bytes.size());
}

TEST(WaveHeader, ReadsTheFormatAndThePlayingTime) {
  struct Case {
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint16_t bits;
    std::uint32_t ms;
  };
  // Expected block align and byte rate follow from each case, e.g. stereo 16-bit at 44100 Hz gives
  // a block align of 2 * 16 / 8 = 4 and a byte rate of 176400.
  for (const Case c : {Case{1, 8000, 8, 100}, Case{2, 44100, 16, 250}, Case{1, 22050, 16, 1000}}) {
    const auto info = Parse(test::SilentWave(c.ms, c.channels, c.rate, c.bits));
    ASSERT_TRUE(info) << c.rate;
    EXPECT_EQ(info->Format, 1);
    EXPECT_EQ(info->Channels, c.channels);
    EXPECT_EQ(info->SampleRate, c.rate);
    EXPECT_EQ(info->BitsPerSample, c.bits);
    EXPECT_EQ(info->BlockAlign, c.channels * c.bits / 8);
    EXPECT_EQ(info->ByteRate, c.rate * c.channels * c.bits / 8);
    EXPECT_EQ(info->DurationMs(), c.ms) << c.rate;
  }
}

TEST(WaveHeader, ThePlayingTimeIsRoundedUp) {
  // 8001 bytes at 8000 bytes a second play a little over one second.
  const auto info = Parse(Riff(FormatChunk(1, 8000, 8) + Chunk("data", std::string(8001, 'x'))));
  ASSERT_TRUE(info);
  // 8001 bytes at 8000 bytes a second are 1000.125 ms, which rounds up to 1001.
  EXPECT_EQ(info->DurationMs(), 1001u);
}

TEST(WaveHeader, ChunksBeforeTheDataAreSkippedWithTheirPadding) {
  // The three-byte "odd" body gives the LIST chunk an odd length, so the parser must step over a
  // pad byte to reach the "fact" header.
  const std::string bytes = Riff(FormatChunk(1, 8000, 8) + Chunk("LIST", "odd") +
                                 Chunk("fact", "1234") + Chunk("data", std::string(800, 'x')));
  const auto info = Parse(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->DataBytes, 800u);
  EXPECT_EQ(info->DurationMs(), 100u);
}

TEST(WaveHeader, ACutFileCountsOnlyTheDataItHolds) {
  std::string bytes = Riff(FormatChunk(1, 8000, 8) + Chunk("data", std::string(8000, 'x')));
  // Dropping 7200 bytes from the tail leaves 800 of the 8000 declared data bytes, which is 100 ms
  // at 8000 bytes a second.
  bytes.resize(bytes.size() - 7200);
  const auto info = Parse(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->DataBytes, 800u);
  EXPECT_EQ(info->DurationMs(), 100u);
}

TEST(WaveHeader, AStreamingLengthIsBoundedByTheFile) {
  // The "data" tag is followed by a length of 0xFFFFFFFF and then 1600 real bytes, so the length
  // is clipped to 1600 bytes, or 200 ms.
  std::string bytes = Riff(FormatChunk(1, 8000, 8)) + "data";
  test::PutU32(bytes, 0xFFFFFFFFu);
  bytes += std::string(1600, 'x');
  const auto info = Parse(bytes);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->DurationMs(), 200u);
}

TEST(WaveHeader, BrokenFilesAreRefused) {
  // A 16-byte format body built by hand: format 1, one channel, 8000 Hz, a byte rate of 0, a block
  // align of 1 and 8 bits.
  std::string zeroRate;
  test::PutU16(zeroRate, 1);
  test::PutU16(zeroRate, 1);
  test::PutU32(zeroRate, 8000);
  test::PutU32(zeroRate, 0);
  test::PutU16(zeroRate, 1);
  test::PutU16(zeroRate, 8);
  std::string noChannels = zeroRate;
  // Offset 2 is the low byte of the channel count and offset 8 the low byte of the byte rate, so
  // only the channel count is wrong here.
  noChannels[2] = 0;
  noChannels[8] = '\x40';
  const std::string data = Chunk("data", std::string(100, 'x'));
  const std::string good = Riff(FormatChunk(1, 8000, 8) + data);
  struct Case {
    const char* why;
    std::string bytes;
  };
  // "not a wave" names "AVI " as its form type. "format cut short" stops at 30 bytes, ten bytes
  // into the format body after the 12-byte RIFF header and the 8-byte chunk header.
  const Case cases[] = {
      {"empty", ""},
      {"only RIFF", "RIFF"},
      {"not a wave", std::string("RIFF\x10\0\0\0AVI ", 12) + FormatChunk(1, 8000, 8) + data},
      {"no RIFF", "RIFX" + good.substr(4)},
      {"no format", Riff(data)},
      {"data before format", Riff(data + FormatChunk(1, 8000, 8))},
      {"no data", Riff(FormatChunk(1, 8000, 8))},
      {"short format", Riff(Chunk("fmt ", "12345678") + data)},
      {"zero byte rate", Riff(Chunk("fmt ", zeroRate) + data)},
      {"no channels", Riff(Chunk("fmt ", noChannels) + data)},
      {"format cut short", good.substr(0, 30)},
      {"text", "This is not a sound at all, just words."},
  };
  for (const auto& c : cases) EXPECT_FALSE(Parse(c.bytes)) << c.why;
}

TEST(WaveHeader, ReadsFiles) {
  test::TempDir dir;
  test::WriteAll(dir.File("a.wav"), test::SilentWave(300));
  test::WriteAll(dir.File("b.wav"), "garbage");
  const auto info = ReadWaveHeader(dir.File("a.wav"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->DurationMs(), 300u);
  EXPECT_FALSE(ReadWaveHeader(dir.File("b.wav")));
  EXPECT_FALSE(ReadWaveHeader(dir.File("missing.wav")));
  EXPECT_FALSE(ReadWaveHeader(dir.Folder()));
}

}  // namespace
}  // namespace qb
