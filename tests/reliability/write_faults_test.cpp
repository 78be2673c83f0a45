// Every save of every file the program rewrites, with each of its file calls failing in turn
// like a full disk or a broken device: the old file stays byte for byte with nothing left beside
// it, the player is told, and the next save works.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

#include "support/file_faults.h"
#include "support/row_names.h"
#include "write_world.h"

namespace qb {
namespace {

using TFiles = std::map<std::string, std::string>;

// The kinds of the calls, with the paths they name made relative to the root.
std::vector<std::string> Relative(const std::vector<std::string>& kinds, const std::string& root) {
  std::vector<std::string> out;
  for (const std::string& kind : kinds) {
    const std::size_t blank = kind.find(' ');
    out.push_back(blank == std::string::npos
                      ? kind
                      : kind.substr(0, blank + 1) +
                            std::filesystem::relative(kind.substr(blank + 1), root).string());
  }
  return out;
}

// The files as they stand once the calls before call `n` (from 1) are made: a file whose
// temporary file was renamed over it has what that rename put in place, a removed file is gone,
// every other file has its old bytes.
TFiles ExpectedAt(const std::vector<std::string>& kinds, const std::map<long, std::string>& renamed,
                  long n, const TFiles& before) {
  TFiles files = before;
  for (long call = 1; call < n && call <= static_cast<long>(kinds.size()); ++call) {
    const std::string& kind = kinds[static_cast<std::size_t>(call - 1)];
    const std::size_t blank = kind.find(' ');
    if (blank == std::string::npos) continue;
    const std::string file = kind.substr(blank + 1);
    if (kind.starts_with("rename")) {
      files[file] = renamed.at(call);
    } else {
      files.erase(file);
    }
  }
  return files;
}

// The files that differ, by name, for a short message.
std::string Differences(const TFiles& got, const TFiles& expected) {
  std::string out;
  for (const auto& [name, bytes] : got) {
    const auto e = expected.find(name);
    if (e == expected.end()) {
      out += " unexpected " + name + ";";
    } else if (e->second != bytes) {
      out += " " + name + " has " + std::to_string(bytes.size()) + " bytes, not the " +
             std::to_string(e->second.size()) + " expected;";
    }
  }
  for (const auto& [name, bytes] : expected) {
    if (got.count(name) == 0) out += " missing " + name + ";";
  }
  return out;
}

class WriteFaults : public ::testing::TestWithParam<test::TSave> {};

TEST_P(WriteFaults, aFailureAtAnyCallKeepsTheOldFileAndIsTold) {
  const test::TSave& save = GetParam();
  // A save without faults: how many calls it makes, in what order, and what it leaves.
  std::vector<std::string> kinds;
  std::map<long, std::string> renamed;
  TFiles before, after;
  {
    test::TWriteWorld w;
    if (save.Prepare) save.Prepare(w);
    before = test::Snapshot(w.Root());
    test::FileFaults faults;
    ASSERT_TRUE(save.Save(w));
    kinds = Relative(faults.Kinds(), w.Root());
    renamed = faults.Renamed();
    after = test::Snapshot(w.Root());
    save.Check(w);
  }
  ASSERT_NE(before, after) << "the save changes nothing";
  ASSERT_FALSE(kinds.empty());
  for (const int error : {ENOSPC, EIO}) {
    for (long n = 1; n <= static_cast<long>(kinds.size()); ++n) {
      SCOPED_TRACE("call " + std::to_string(n) + " (" + kinds[n - 1] + ") fails with " +
                   std::strerror(error));
      test::TWriteWorld w;
      if (save.Prepare) save.Prepare(w);
      ASSERT_EQ(test::Snapshot(w.Root()), before);
      bool saved = true;
      {
        test::FileFaults faults;
        faults.FailCall(n, error);
        saved = save.Save(w);
        // Nothing else runs into a fault of a call that never came.
        ASSERT_GE(faults.Calls(), n);
      }
      EXPECT_FALSE(saved) << "a failed save reported as done";
      // Each file is whole and alone: the old one until its new contents took its place, the
      // new one after (when the folder could not be flushed, or a second file failed).
      const TFiles expected = ExpectedAt(kinds, renamed, n, before);
      EXPECT_EQ(Differences(test::Snapshot(w.Root()), expected), "");
      // The program goes on: the same save works once the disk does.
      ASSERT_TRUE(save.Save(w));
      if (expected == before) {
        EXPECT_EQ(Differences(test::Snapshot(w.Root()), after), "");
      }
      EXPECT_NO_THROW(save.Check(w));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRewrittenFile, WriteFaults, ::testing::ValuesIn(test::EverySave()),
                         test::TRowName());

}  // namespace
}  // namespace qb
