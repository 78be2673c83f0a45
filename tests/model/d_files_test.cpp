/*
 * Checks the file layer: ReplaceFile writes new contents beside a file and renames them over it,
 * RemoveLeftoverTemporaries clears temporaries left by processes that ended, ReadWholeFile and
 * ReadFileHead read only regular files within a byte bound, and TFolderLock excludes other
 * holders. Each case works in its own test::TempDir folder. While a test::FileFaults object is
 * alive, it fills the disk or fails a rename on request and records the order of writes, flushes
 * and renames. Several cases fork child processes that save, get killed or try the lock while the
 * parent works on the same folder.
 */
#include "model/d_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "model/d_text.h"
#include "model/qb_error.h"
#include "support/file_faults.h"
#include "support/temp_dir.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

// The names in the folder, sorted.
std::vector<std::string> Names(const test::TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.Folder())) {
    names.push_back(e.path().filename().string());
  }
  // directory_iterator yields entries in no set order, so sorting lets the names be compared with
  // a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// Returns the text of the IoError that act throws, or "no error" when act returns normally. Any
// other exception type passes through to the test.
std::string ErrorOf(const std::function<void()>& act) {
  try {
    act();
  } catch (const IoError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ReplaceFile, WritesAndReplacesLeavingNothingElse) {
  test::TempDir dir;
  const std::string path = dir.File("x.txt");
  ReplaceFile(path, "one");
  ReplaceFile(path, "two");
  EXPECT_EQ(test::ReadAll(path), "two");
  // Only x.txt is left, so neither save left a temporary file beside it.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"x.txt"}));
  // The folder named in the path does not exist, so the save fails with IoError instead of
  // returning.
  EXPECT_THROW(ReplaceFile(dir.File("missing/folder.txt"), "x"), IoError);
}

TEST(ReplaceFile, aDiskFilledAtAnyByteLeavesTheOldFileWhole) {
  test::TempDir dir;
  const std::string path = dir.File("quimbo.hof");
  const std::string old = "1 2 3 Alpha|Ann\r\n";
  test::WriteAll(path, old);
  const std::string next = old + "2 5 9 Alpha|Bob\r\n3 1 1 Beta|Cy\r\n";
  // Lets room bytes through before the disk counts as full, for every room from 0 up to one byte
  // short of the new contents. The old contents are 17 bytes and the new ones 49, so rounds 0 to
  // 48 each fail at a different byte.
  for (std::size_t room = 0; room < next.size(); ++room) {
    // A fresh FileFaults for each round, ending with the round's scope; none is alive at the final
    // save below.
    test::FileFaults faults;
    faults.FillDiskAfter(room);
    const std::string why = ErrorOf([&] { ReplaceFile(path, next); });
    EXPECT_NE(why.find("No space left on device"), std::string::npos) << room << ": " << why;
    EXPECT_EQ(test::ReadAll(path), old) << room;
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"quimbo.hof"})) << room;
  }
  // With no faults alive, the same save succeeds.
  ReplaceFile(path, next);
  EXPECT_EQ(test::ReadAll(path), next);
}

TEST(ReplaceFile, aFailedRenameIsAnErrorAndLeavesNoTemporaryFile) {
  test::TempDir dir;
  const std::string path = dir.File("quimbo.sol");
  test::WriteAll(path, "old");
  test::FileFaults faults;
  // Only the rename onto quimbo.sol fails, after the temporary has been written.
  faults.FailRenameOnto("quimbo.sol");
  EXPECT_THROW(ReplaceFile(path, "new"), IoError);
  EXPECT_EQ(test::ReadAll(path), "old");
  // The temporary written before the failed rename is gone again.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"quimbo.sol"}));
}

TEST(ReplaceFile, theFileIsFlushedBeforeItsRenameAndTheFolderAfter) {
  test::TempDir dir;
  test::FileFaults faults;
  ReplaceFile(dir.File("quimbo.ini"), "[Main]\r\n");
  // "[Main]\r\n" is 8 bytes. They are flushed before the rename gives them the file's name, and
  // the folder is flushed after it so that the new directory entry reaches the disk too.
  EXPECT_EQ(faults.Events(), (std::vector<std::string>{"write 8", "flush file", "rename quimbo.ini",
                                                       "flush folder"}));
}

TEST(ReplaceFile, keepsTheModeAndWritesThroughSymbolicLinks) {
  test::TempDir dir;
  const std::string path = dir.File("private.hof");
  test::WriteAll(path, "old");
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ReplaceFile(path, "new");
  // Masking with fs::perms::all drops set-id and sticky bits, so only the permission bits are
  // compared.
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // A link to a link to the file: both links stay, the file takes the new contents.
  fs::create_directory(dir.File("real"));
  test::WriteAll(dir.File("real/quimbo.sol"), "old");
  // hop is a relative link, resolved from its own folder to real/quimbo.sol; quimbo.sol is an
  // absolute link to hop.
  fs::create_symlink("real/quimbo.sol", dir.File("hop"));
  fs::create_symlink(dir.File("hop"), dir.File("quimbo.sol"));
  ReplaceFile(dir.File("quimbo.sol"), "new");
  // Renaming over quimbo.sol itself would have turned the link into a plain file, so both links
  // staying shows the save followed them to the target.
  EXPECT_TRUE(fs::is_symlink(dir.File("quimbo.sol")));
  EXPECT_TRUE(fs::is_symlink(dir.File("hop")));
  EXPECT_EQ(test::ReadAll(dir.File("real/quimbo.sol")), "new");
  // A link that leads nowhere yet makes the file it names.
  fs::create_symlink("real/later.sav", dir.File("later.sav"));
  // real/later.sav does not exist yet; the save creates it there and the link is left in place.
  ReplaceFile(dir.File("later.sav"), "made");
  EXPECT_EQ(test::ReadAll(dir.File("real/later.sav")), "made");
  // A loop of links is refused.
  fs::create_symlink(dir.File("b"), dir.File("a"));
  fs::create_symlink(dir.File("a"), dir.File("b"));
  // Only the phrase "symbolic links" is looked for in the error text.
  EXPECT_NE(ErrorOf([&] { ReplaceFile(dir.File("a"), "x"); }).find("symbolic links"),
            std::string::npos);
}

TEST(ReplaceFile, concurrentSavesOfOneFileNeverMeetInATemporaryFile) {
  test::TempDir dir;
  const std::string path = dir.File("quimbo.hof");
  // The two contents differ in length and letter, so a file mixed from both or cut short matches
  // neither.
  const std::string mine(5000, 'a'), theirs(7000, 'b');
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child reports only through its exit status, because a gtest failure recorded in the
    // forked process would not reach the parent. _exit ends it without running the parent's copied
    // teardown.
    bool ok = true;
    for (int i = 0; i < 200; ++i) {
      try {
        ReplaceFile(path, theirs);
      } catch (...) {
        ok = false;
      }
    }
    ::_exit(ok ? 0 : 1);
  }
  for (int i = 0; i < 200; ++i) {
    ReplaceFile(path, mine);
    const std::string now = test::ReadAll(path);
    // Each read must see one whole version; which one depends on which process renamed last.
    ASSERT_TRUE(now == mine || now == theirs) << now.size();
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Once both processes are done, no temporary of either is left.
  EXPECT_EQ(Names(dir), (std::vector<std::string>{"quimbo.hof"}));
}

TEST(ReplaceFile, aProgramKilledWhileSavingLeavesTheOldOrTheNewFile) {
  test::TempDir dir;
  const std::string path = dir.File("quimbo.sol");
  // Large contents make each save take long enough for the kill to land in the middle of one.
  const std::string old(100000, 'o'), fresh(300000, 'n');
  test::WriteAll(path, old);
  for (int round = 0; round < 5; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves without end, writing fresh in even rounds and old in odd ones, until it is
      // killed.
      for (;;) ReplaceFile(path, round % 2 == 0 ? fresh : old);
    }
    // The wait grows by 3 ms a round (5, 8, 11, 14, 17 ms), so the kill falls at different points
    // of a save.
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + 3 * round));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::string now = test::ReadAll(path);
    EXPECT_TRUE(now == old || now == fresh) << now.size();
    // Whatever the killed program left beside the file goes at the next start.
    RemoveLeftoverTemporaries(dir.Folder());
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"quimbo.sol"}));
  }
}

TEST(RemoveLeftoverTemporaries, removesThoseOfEndedProgramsOnly) {
  test::TempDir dir;
  const pid_t ended = ::fork();
  // A child that exits at once and is reaped gives a pid whose program has ended.
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  // A temporary's name is the file name, the writer's pid, a dash and a counter, then ".tmp~".
  // This one carries the pid of this still-running process.
  const std::string running = dir.File("quimbo.sol." + std::to_string(::getpid()) + "-3.tmp~");
  test::WriteAll(running, "being written");
  test::WriteAll(dir.File("quimbo.hof." + std::to_string(ended) + "-1.tmp~"), "left");
  // These two names use other forms, without a pid.
  test::WriteAll(dir.File("quimbo.sol.tmp~"), "left by an earlier version");
  test::WriteAll(dir.File("quimbo.sav-"), "left by an earlier version");
  test::WriteAll(dir.File("quimbo.sav"), "kept");
  // Three files are removed: the ended pid's temporary and the two older-form files. The running
  // pid's temporary and the plain quimbo.sav stay.
  EXPECT_EQ(RemoveLeftoverTemporaries(dir.Folder()), 3);
  EXPECT_EQ(Names(dir),
            (std::vector<std::string>{"quimbo.sav", fs::path(running).filename().string()}));
}

TEST(ReadWholeFile, refusesWhatIsNoRegularFileOrTooLarge) {
  test::TempDir dir;
  test::WriteAll(dir.File("ten"), "0123456789");
  // A bound equal to the file's size is enough, so 10 bytes read with a bound of 10 but fail with
  // 9.
  EXPECT_EQ(ReadWholeFile(dir.File("ten"), 10), "0123456789");
  EXPECT_NE(ErrorOf([&] { ReadWholeFile(dir.File("ten"), 9); }).find("larger than 9 bytes"),
            std::string::npos);
  // /dev/zero is a character device that never ends, so it is refused by its type.
  EXPECT_NE(ErrorOf([] { ReadWholeFile("/dev/zero", 1000); }).find("not a regular file"),
            std::string::npos);
  // A FIFO nobody writes to would block the reader for ever.
  ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_NE(ErrorOf([&] { ReadWholeFile(dir.File("fifo"), 1000); }).find("not a regular file"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { ReadFileHead(dir.File("fifo"), 3, 1000); }).find("not a regular"),
            std::string::npos);
  // A folder is refused for the same reason.
  EXPECT_NE(ErrorOf([&] { ReadWholeFile(dir.Folder(), 1000); }).find("not a regular file"),
            std::string::npos);
  // A header without line ends is read no further than its bound.
  test::WriteAll(dir.File("flat"), std::string(5000, 'x'));
  // The 5000 bytes hold no line feed, so the 2000-byte bound is passed before 3 lines are found.
  EXPECT_NE(ErrorOf([&] { ReadFileHead(dir.File("flat"), 3, 2000); }).find("larger than"),
            std::string::npos);
  test::WriteAll(dir.File("head"), "a\nb\nc\n" + std::string(5000, 'x'));
  // Only the first 6 bytes are compared, since the head may hold more than the asked lines.
  EXPECT_EQ(ReadFileHead(dir.File("head"), 3, 2000).substr(0, 6), "a\nb\nc\n");
}

TEST(ReadWholeFile, tellsWhyAFileCannotBeOpened) {
  test::TempDir dir;
  // a and b point at each other, so opening either fails with ELOOP.
  fs::create_symlink(dir.File("b"), dir.File("a"));
  fs::create_symlink(dir.File("a"), dir.File("b"));
  test::WriteAll(dir.File("locked"), "x");
  // With no permission bits at all, opening the file fails for any user but the superuser.
  fs::permissions(dir.File("locked"), fs::perms::none);
  struct TCase {
    std::string path;
    std::string why;
  };
  // A 300-character name is longer than a single name component may be on the usual file systems.
  std::vector<TCase> cases = {
      {dir.File("missing.qbg"), "No such file or directory"},
      {dir.File("a"), "Too many levels of symbolic links"},
      {dir.File(std::string(300, 'n')), "File name too long"},
  };
  // The superuser may open any file.
  if (::geteuid() != 0) cases.push_back({dir.File("locked"), "Permission denied"});
  for (const TCase& c : cases) {
    const std::string why = ErrorOf([&] { ReadWholeFile(c.path, 100); });
    // The message holds the path, then the system's text for the error.
    EXPECT_NE(why.find("Cannot open file " + c.path + ": " + c.why), std::string::npos) << why;
  }
}

TEST(FolderLock, excludesAnotherHolderAndLetsTheHolderInAgain) {
  test::TempDir dir;
  // std::optional lets the first hold be released part-way through by reset.
  std::optional<TFolderLock> first(std::in_place, dir.Folder());
  // Taking the lock creates the kLockFile file in the folder.
  EXPECT_TRUE(fs::exists(dir.File(kLockFile)));
  // The same thread takes it again at once (an operation made of smaller saves).
  EXPECT_TRUE(TFolderLock(dir.Folder(), false).Held());
  // Another thread of the program, like another program, must wait.
  bool otherHeld = true;
  std::thread([&] { otherHeld = TFolderLock(dir.Folder(), false).Held(); }).join();
  EXPECT_FALSE(otherHeld);
  const pid_t child = ::fork();
  // The child exits with 0 only if it was refused the lock.
  if (child == 0) ::_exit(TFolderLock(dir.Folder(), false).Held() ? 1 : 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Once the first hold is released, another thread takes the lock.
  first.reset();
  std::thread([&] { otherHeld = TFolderLock(dir.Folder(), false).Held(); }).join();
  EXPECT_TRUE(otherHeld);
}

}  // namespace
}  // namespace qb
