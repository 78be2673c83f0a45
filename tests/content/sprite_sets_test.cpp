// The pieces of every shipped sprite set, and of the built-in sets, are told apart at a glance:
// any two pieces of a set differ clearly, in colour and without it, and the three strengths of a
// box differ in their drawing, not only in a shade of the wood.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qb {
namespace {

namespace fs = std::filesystem;

const fs::path kImages = fs::path(QUIMBO_DATA_DIR) / "img";
const fs::path kBuiltIn = QUIMBO_SPRITES_DIR;

const char* const kPieces[] = {"0-empty", "1-grass", "2-wall", "3-stone",  "4-food", "5-box1",
                               "6-box2",  "7-box3",  "8-bomb", "9-quimbo", "a-loser"};
constexpr int kBox1 = 5;

// Below these mean differences per pixel (0..255) two pieces start to look alike on the board.
constexpr double kMinPieceGap = 16.0;       // any two pieces, in colour and in grey
constexpr double kMinBoxGap = 22.0;         // two box strengths, in colour and in grey
constexpr double kMinBoxDrawingGap = 20.0;  // two box strengths, each piece's mean tone removed

using TRgb = std::array<int, 3>;

struct TPicture {
  int size = 0;
  std::vector<TRgb> pixels;  // rows top to bottom
};

std::uint32_t Le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// A square 24-bit uncompressed bitmap, stored bottom-up or top-down; empty on anything else.
TPicture ReadPicture(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string b(std::istreambuf_iterator<char>(in), {});
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 28, 2) != 24 || Le(b, 30, 4) != 0)
    return {};
  const int w = static_cast<int>(Le(b, 18, 4));
  const int h = static_cast<int>(static_cast<std::int32_t>(Le(b, 22, 4)));
  if (w <= 0 || w != std::abs(h)) return {};
  const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
  const std::size_t offset = Le(b, 10, 4);
  if (offset + stride * static_cast<std::size_t>(w) > b.size()) return {};
  TPicture pic{w, {}};
  for (int y = 0; y < w; ++y) {
    const std::size_t row = offset + stride * static_cast<std::size_t>(h > 0 ? w - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      const auto at = [&](int c) { return static_cast<unsigned char>(b[row + 3 * x + c]); };
      pic.pixels.push_back({at(2), at(1), at(0)});
    }
  }
  return pic;
}

double Grey(const TRgb& p) {
  return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
}

double MeanGrey(const TPicture& a) {
  double sum = 0;
  for (const auto& p : a.pixels) sum += Grey(p);
  return sum / static_cast<double>(a.pixels.size());
}

// Mean absolute difference per pixel and channel.
double ColourGap(const TPicture& a, const TPicture& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    for (int c = 0; c < 3; ++c) sum += std::abs(a.pixels[i][c] - b.pixels[i][c]);
  return sum / (3.0 * static_cast<double>(a.pixels.size()));
}

// Mean absolute difference of the grey tones: what is left without colour. With `drawing`, each
// picture's mean tone is taken off first, so a piece that is only lighter or darker than another
// does not count as different.
double GreyGap(const TPicture& a, const TPicture& b, bool drawing = false) {
  const double shift = drawing ? MeanGrey(a) - MeanGrey(b) : 0.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    sum += std::abs(Grey(a.pixels[i]) - Grey(b.pixels[i]) - shift);
  return sum / static_cast<double>(a.pixels.size());
}

struct TSet {
  fs::path folder;
  int size;
};

std::vector<TSet> AllSets() {
  return {{kImages / "sml/apples", 16},
          {kImages / "sml/carrots", 16},
          {kImages / "sml/hamburgers", 16},
          {kImages / "sml/pumpkins", 16},
          {kImages / "big/apples", 24},
          {kImages / "big/hamburgers", 24},
          {kImages / "big/pumpkins", 24},
          {kImages / "big/mushrooms", 24},
          {kImages / "big/extra", 24},
          {kBuiltIn / "sml", 16},
          {kBuiltIn / "big", 24}};
}

// The eleven pieces of a set, or nothing (with a failure) when one is missing or of another size.
std::vector<TPicture> ReadSet(const TSet& set) {
  std::vector<TPicture> pieces;
  for (const char* name : kPieces) {
    const fs::path path = set.folder / (std::string(name) + ".bmp");
    pieces.push_back(ReadPicture(path));
    EXPECT_EQ(pieces.back().size, set.size) << path;
    if (pieces.back().size != set.size) return {};
  }
  return pieces;
}

bool IsBox(int k) {
  return k >= kBox1 && k < kBox1 + 3;
}

TEST(SpriteSets, AnyTwoPiecesOfASetDifferClearlyInColourAndWithoutIt) {
  for (const TSet& set : AllSets()) {
    const auto pieces = ReadSet(set);
    if (pieces.empty()) continue;
    for (int i = 0; i < 11; ++i) {
      for (int j = i + 1; j < 11; ++j) {
        const double minimum = IsBox(i) && IsBox(j) ? kMinBoxGap : kMinPieceGap;
        EXPECT_GE(ColourGap(pieces[i], pieces[j]), minimum)
            << set.folder << ": " << kPieces[i] << " and " << kPieces[j] << " in colour";
        EXPECT_GE(GreyGap(pieces[i], pieces[j]), minimum)
            << set.folder << ": " << kPieces[i] << " and " << kPieces[j] << " in grey";
      }
    }
  }
}

TEST(SpriteSets, TheThreeBoxStrengthsDifferInTheirDrawingNotOnlyInTone) {
  for (const TSet& set : AllSets()) {
    const auto pieces = ReadSet(set);
    if (pieces.empty()) continue;
    for (int i = kBox1; i < kBox1 + 3; ++i)
      for (int j = i + 1; j < kBox1 + 3; ++j)
        EXPECT_GE(GreyGap(pieces[i], pieces[j], true), kMinBoxDrawingGap)
            << set.folder << ": " << kPieces[i] << " and " << kPieces[j];
  }
}

// A box that differs from the intact one by a thin crack and a darker wood is what the margins
// are there to refuse.
TEST(SpriteSets, AHairlineCrackAndADarkerWoodAreNotAClearMargin) {
  const TPicture intact = ReadPicture(kImages / "sml/apples/7-box3.bmp");
  ASSERT_EQ(intact.size, 16);
  TPicture cracked = intact;
  for (auto& p : cracked.pixels)
    for (int& c : p) c = c * 9 / 10;
  for (int k = 2; k < 14; ++k) cracked.pixels[static_cast<std::size_t>(k * 16 + k)] = {26, 14, 4};
  EXPECT_LT(ColourGap(intact, cracked), kMinBoxGap);
  EXPECT_LT(GreyGap(intact, cracked), kMinBoxGap);
  EXPECT_LT(GreyGap(intact, cracked, true), kMinBoxDrawingGap);
  // and the same picture against itself has no gap at all
  EXPECT_EQ(ColourGap(intact, intact), 0.0);
  EXPECT_EQ(GreyGap(intact, intact, true), 0.0);
}

}  // namespace
}  // namespace qb
