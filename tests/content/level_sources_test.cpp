// The level sources in tools/levels and the shipped games built from them: a source changed
// without running regenerate.sh, or a game file changed by hand, would ship levels that no
// source describes and solutions proven for boards nobody can rebuild.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli/level_source.h"
#include "games/qb_mapset.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

const fs::path kData = QUIMBO_DATA_DIR;
const fs::path kSources = QUIMBO_LEVELS_DIR;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelSources, EveryShippedGameIsWhatItsSourceBuilds) {
  std::set<std::string> built;
  for (const auto& e : fs::directory_iterator(kSources)) {
    if (e.path().extension() != ".lev") continue;
    SCOPED_TRACE(e.path().filename().string());
    TMapSet source;
    std::string why;
    ASSERT_TRUE(ReadLevelSource(ReadText(e.path()), source, why)) << why;
    const std::string file = GameFileName(source.GameName(), ".qbg");
    built.insert(file);
    TMapSet shipped;
    ASSERT_NO_THROW(shipped.LoadGameFile((kData / "qbg" / file).string(), true, false));
    EXPECT_EQ(shipped.GameName(), source.GameName());
    EXPECT_EQ(shipped.Author(), source.Author());
    EXPECT_EQ(shipped.Stars(), source.Stars());
    ASSERT_EQ(shipped.N_Lev(), source.N_Lev());
    for (int l = 1; l <= source.N_Lev(); ++l) {
      EXPECT_EQ(shipped.Map(l)->Name(), source.Map(l)->Name()) << "level " << l;
      EXPECT_TRUE(shipped.Map(l)->SameCells(*source.Map(l))) << "level " << l;
    }
  }
  // A shipped game without a source could not be regenerated at all.
  for (const auto& e : fs::directory_iterator(kData / "qbg")) {
    if (e.path().extension() != ".qbg") continue;
    EXPECT_EQ(built.count(e.path().filename().string()), 1u) << e.path().filename();
  }
}

}  // namespace
}  // namespace qb
