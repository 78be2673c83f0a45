#pragma once
// Whole files read and written safely: readers open only regular files and refuse anything larger
// than its kind of file can be; a rewrite goes through a temporary file of its own, flushed to
// disk before and after its rename; the results of one data folder are changed under a lock, so
// that several programs on one folder never lose each other's records.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qb {

// The largest file each reader takes; a larger one is damaged (or not a file of that kind at
// all, such as /dev/zero), never read until memory runs out.
inline constexpr std::size_t kMaxGameFileBytes = 1u << 20;       // nine levels are a few KB
inline constexpr std::size_t kMaxGameHeaderBytes = 64u << 10;    // three lines
inline constexpr std::size_t kMaxLevelSourceBytes = 1u << 20;    // nine boards and comments
inline constexpr std::size_t kMaxSolutionFileBytes = 64u << 20;  // 4500 lines of 4096 moves: 19 MB
inline constexpr std::size_t kMaxRecordsFileBytes = 64u << 20;   // a million records
inline constexpr std::size_t kMaxProgressFileBytes = 16u << 20;  // thousands of parked levels
inline constexpr std::size_t kMaxSettingsFileBytes = 1u << 20;
inline constexpr std::size_t kMaxLanguageFileBytes = 4u << 20;

// The bytes of a whole regular file of at most `limit` bytes. IoError, saying why, when it
// cannot be opened (missing, permission denied, a loop of links, a name too long...), is not a
// regular file (a FIFO would hang the reader) or is larger than the limit.
std::string ReadWholeFile(const std::string& path, std::size_t limit);
// The file's first lines: at least `lines` of them, within `limit` bytes (IoError beyond).
std::string ReadFileHead(const std::string& path, int lines, std::size_t limit);

// Writes the bytes to a temporary file of a unique name in the folder of `path` and renames it
// over `path`: a full disk, a killed process or a concurrent save leaves the old file whole. The
// file and then its folder are flushed to disk, so a power cut after the rename finds the new
// contents. A file reached through symbolic links is replaced where the links lead, and keeps
// its permissions. IoError on any failure, with the temporary file removed.
void ReplaceFile(const std::string& path, std::string_view contents);

// Removes the temporary files that programs killed while saving left in the folder (those of
// programs still running are kept); returns how many went.
int RemoveLeftoverTemporaries(const std::string& folder);

// An exclusive advisory lock on a data folder, held while a results file is read, changed and
// written back, so that programs sharing the folder take turns. It is a flock() lock on the file
// "quimbo.lck" in the folder. flock rather than fcntl record locks: a flock lock belongs to the
// open file description, so it is never dropped behind our back when some other descriptor of the
// file is closed, two threads of one program exclude each other as two programs do, and the
// system drops it with its program. A thread that already holds the lock of the folder takes it
// again at once, so an operation made of smaller saves can hold it around all of them.
class TFolderLock final {
 public:
  // Waits for the lock (IoError after about ten seconds, or when the lock file cannot be made).
  explicit TFolderLock(const std::string& folder);
  // Takes the lock only when it is free at once; Held() tells.
  TFolderLock(const std::string& folder, bool wait);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;
  bool Held() const { return FFd >= 0 || FNested; }

 private:
  int FFd = -1;
  bool FNested = false;  // this thread held the lock already
  dev_t FDevice = 0;
  ino_t FInode = 0;
};

inline constexpr const char* kLockFile = "quimbo.lck";

// Removes a file the program wrote (through the seam below); a file already gone is no error.
// IoError, saying why, when it stays.
void RemoveFile(const std::string& path);

// The system calls every rewrite goes through, from the first open to the last flush and the
// removal of what a failed save left. One small table of function pointers rather than an
// interface passed down through every writer: production code calls it as it would call the
// system, and the tests put in calls that fail like a full disk or a broken device at any step.
// The program never changes them.
struct TFileCalls {
  int (*Open)(const char* path, int flags, mode_t mode);
  ssize_t (*Write)(int fd, const void* data, std::size_t size);
  int (*Fsync)(int fd);
  int (*Close)(int fd);
  // Names an unnamed file (the path of its descriptor under /proc) as linkat() does.
  int (*Link)(const char* from, const char* to);
  int (*Rename)(const char* from, const char* to);
  int (*Remove)(const char* path);
};
TFileCalls& FileCalls();
// The real system calls.
TFileCalls RealFileCalls();

}  // namespace qb
