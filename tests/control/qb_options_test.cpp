// The game's command line: its own options, and what it hands to a running instance.

#include "control/qb_options.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

// Only the game's own options are removed. A file name, an unknown option such as -x and any other
// argument stay in Params in their given order.
TEST(Options, OwnOptionsAreTakenAndTheRestIsHandedOnInOrder) {
  const TOptions o = Parse_Options({"game.qbg", "--no-splash", "-x", "second"});
  EXPECT_TRUE(o.NoSplash);
  EXPECT_FALSE(o.Help);
  EXPECT_FALSE(o.Version);
  EXPECT_EQ(o.Params, (std::vector<std::string>{"game.qbg", "-x", "second"}));
}

TEST(Options, HelpAndVersionInTheirShortAndLongForms) {
  EXPECT_TRUE(Parse_Options({"--help"}).Help);
  EXPECT_TRUE(Parse_Options({"-h"}).Help);
  EXPECT_TRUE(Parse_Options({"--version"}).Version);
  EXPECT_TRUE(Parse_Options({"-v"}).Version);
  EXPECT_TRUE(Parse_Options({}).Params.empty());
}

// The two dashes themselves are dropped, and options after them are not recognised.
TEST(Options, AfterTwoDashesEverythingIsAParameter) {
  const TOptions o = Parse_Options({"--", "--help", "--no-splash"});
  EXPECT_FALSE(o.Help);
  EXPECT_FALSE(o.NoSplash);
  EXPECT_EQ(o.Params, (std::vector<std::string>{"--help", "--no-splash"}));
}

// The program name is passed in; the check needs only each long option to appear somewhere in the
// text.
TEST(Options, TheUsageNamesEveryOption) {
  const std::string usage = Usage_Text("quimbo");
  for (const char* option : {"--no-splash", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace qb
