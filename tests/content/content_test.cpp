// The shipped program folder: every game loads with its checksums and every level can be played,
// every sprite set has its eleven pictures at its size, every picture is a bitmap the window can
// show, every sound theme has all the game's sounds as short PCM wave files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "games/qb_mapset.h"
#include "sound/d_wave.h"
#include "sound/qb_sound.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

const fs::path kData = QUIMBO_DATA_DIR;

struct TBitmap {
  bool ok = false;
  int width = 0, height = 0, bits = 0, compression = -1;
};

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The header of an uncompressed Windows bitmap, and whether the file holds all its pixels.
TBitmap ReadBitmap(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b(std::istreambuf_iterator<char>(in), {});
  TBitmap bmp;
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return bmp;
  bmp.width = static_cast<int>(Le(b, 18, 4));
  bmp.height = static_cast<int>(static_cast<std::int32_t>(Le(b, 22, 4)));
  if (bmp.height < 0) bmp.height = -bmp.height;
  bmp.bits = static_cast<int>(Le(b, 28, 2));
  bmp.compression = static_cast<int>(Le(b, 30, 4));
  const std::size_t row = (static_cast<std::size_t>(bmp.width) * bmp.bits / 8 + 3) / 4 * 4;
  const std::size_t offset = Le(b, 10, 4);
  bmp.ok = bmp.width > 0 && offset + row * static_cast<std::size_t>(bmp.height) <= b.size();
  return bmp;
}

TEST(Content, EveryGameLoadsWithItsChecksumsAndEveryLevelIsPlayable) {
  int games = 0;
  for (const auto& e : fs::directory_iterator(kData / "qbg")) {
    if (e.path().extension() != ".qbg") continue;
    ++games;
    TMapSet game;
    ASSERT_NO_THROW(game.LoadGameFile(e.path().string(), true, false)) << e.path();
    EXPECT_EQ(game.Version(), "3.00") << e.path();
    EXPECT_EQ(game.N_Lev(), MaxLev) << e.path();
    EXPECT_EQ(GameFileName(game.GameName(), ".qbg"), e.path().filename().string());
    EXPECT_FALSE(game.TestFlag(flReadOnly)) << e.path();
    for (int l = 1; l <= game.N_Lev(); ++l) {
      EXPECT_TRUE(game.Map(l)->IsPlayable()) << e.path() << " level " << l;
      EXPECT_FALSE(game.Map(l)->Name().empty()) << e.path() << " level " << l;
    }
  }
  EXPECT_GE(games, 6);
}

TEST(Content, EverySpriteSetHasItsElevenPicturesAtItsSize) {
  const char* const files[] = {"0-empty", "1-grass", "2-wall", "3-stone",  "4-food", "5-box1",
                               "6-box2",  "7-box3",  "8-bomb", "9-quimbo", "a-loser"};
  const struct {
    const char* folder;
    int size;
  } sets[] = {{"sml/apples", 16},   {"sml/carrots", 16},   {"sml/hamburgers", 16},
              {"sml/pumpkins", 16}, {"big/apples", 24},    {"big/hamburgers", 24},
              {"big/pumpkins", 24}, {"big/mushrooms", 24}, {"big/extra", 24}};
  for (const auto& set : sets) {
    for (const char* f : files) {
      const fs::path path = kData / "img" / set.folder / (std::string(f) + ".bmp");
      const TBitmap bmp = ReadBitmap(path);
      EXPECT_TRUE(bmp.ok) << path;
      EXPECT_EQ(bmp.width, set.size) << path;
      EXPECT_EQ(bmp.height, set.size) << path;
      EXPECT_EQ(bmp.compression, 0) << path;
    }
  }
  // The player's own set starts empty: it is offered once its first picture is there.
  EXPECT_FALSE(fs::exists(kData / "img/big/user/0-empty.bmp"));
  EXPECT_TRUE(fs::exists(kData / "img/big/user/README.txt"));
}

TEST(Content, ThePicturesAreBitmaps) {
  for (const char* name : {"qb_pic.bmp", "qb_spl.bmp", "qb_pan.bmp", "qb_box.bmp", "qb_fin.bmp"}) {
    const TBitmap bmp = ReadBitmap(kData / "img" / name);
    EXPECT_TRUE(bmp.ok) << name;
    EXPECT_EQ(bmp.compression, 0) << name;
  }
  EXPECT_EQ(ReadBitmap(kData / "img/qb_pic.bmp").width, 744);
  EXPECT_EQ(ReadBitmap(kData / "img/qb_pic.bmp").height, 432);
}

TEST(Content, EveryThemeHasEverySoundAsShortPcm) {
  struct TNoPlayer final : TWavePlayer {
    void Stop() override {}
    void PlayAsync(const std::string&) override {}
    void PlayWait(const std::string&) override {}
  } player;
  TGameSound sounds(player);
  int themes = 0;
  bool classic = false;
  for (const auto& e : fs::directory_iterator(kData / "wav")) {
    if (!e.is_directory()) continue;
    ++themes;
    classic = classic || e.path().filename() == "Classic";
    for (int id = 1; id <= sounds.Count(); ++id) {
      const fs::path path = e.path() / sounds.FileName(id);
      const auto wave = ReadWaveHeader(path.string());
      ASSERT_TRUE(wave.has_value()) << path;
      EXPECT_EQ(wave->Format, 1) << path;
      EXPECT_EQ(wave->BitsPerSample, 16) << path;
      // Effects heard during play stay short; fanfares may last a little longer.
      const std::uint64_t limit = TGameSound::IsAsynchronous(id) ? 400 : 2500;
      EXPECT_LE(wave->DurationMs(), limit) << path;
    }
  }
  EXPECT_GE(themes, 3);
  EXPECT_TRUE(classic);
}

}  // namespace
}  // namespace qb
