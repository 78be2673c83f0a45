#pragma once
// Faults of the disk for the tests, put in through the program's file-call seam: a disk that
// fills after so many bytes, a rename that fails for one file, the N-th call of any kind that
// fails with a given error, and a record of the writes, flushes and renames in their order. The
// real calls come back when the object goes.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "model/d_files.h"
#include "support/temp_dir.h"

namespace qb::test {

class FileFaults final {
 public:
  FileFaults() {
    Current() = this;
    FileCalls() = TFileCalls{&Open, &Write, &Fsync, &Close, &Link, &Rename, &Remove};
  }
  ~FileFaults() {
    FileCalls() = RealFileCalls();
    Current() = nullptr;
  }
  FileFaults(const FileFaults&) = delete;
  FileFaults& operator=(const FileFaults&) = delete;

  // Writes fail with "No space left on device" once this many more bytes were written.
  void FillDiskAfter(std::size_t bytes) {
    FFull = true;
    FRoom = bytes;
  }
  // Renames onto a file of this name (in any folder) fail; an empty name lets them all pass.
  void FailRenameOnto(const std::string& name) { FRenameBlocked = name; }
  // Removals of a file of this name (in any folder) fail as on a read-only folder.
  void FailRemoveOf(const std::string& name) { FRemoveBlocked = name; }
  // The call numbered `n` (counted from 1 over every call of the seam from now on) fails with
  // `error`; the calls before and after it do what the system does.
  void FailCall(long n, int error) {
    FCalls = 0;
    FKinds.clear();
    FRenamed.clear();
    FFailAt = n;
    FError = error;
  }
  void Heal() {
    FFull = false;
    FRenameBlocked.clear();
    FRemoveBlocked.clear();
    FFailAt = 0;
  }
  // How many calls of the seam were made since it was put in (or since FailCall), and their
  // kinds in order: "open", "write", "flush", "close", "link", "rename <to>", "remove <path>".
  long Calls() const { return FCalls; }
  const std::vector<std::string>& Kinds() const { return FKinds; }
  // The bytes each successful rename put in place, by the number of its call.
  const std::map<long, std::string>& Renamed() const { return FRenamed; }

  // What happened, in order: "write <bytes>", "flush file", "flush folder", "rename <name>".
  const std::vector<std::string>& Events() const { return FEvents; }

 private:
  static FileFaults*& Current() {
    static FileFaults* current = nullptr;
    return current;
  }
  // Counts the call; true when it is the one to fail, with errno set.
  static bool Fails(const std::string& kind) {
    FileFaults& f = *Current();
    f.FKinds.push_back(kind);
    if (++f.FCalls != f.FFailAt) return false;
    errno = f.FError;
    return true;
  }
  static int Open(const char* path, int flags, mode_t mode) {
    return Fails("open") ? -1 : ::open(path, flags, mode);
  }
  static int Close(int fd) {
    // A failed close still frees the descriptor, as the system's does.
    const bool fails = Fails("close");
    const int result = ::close(fd);
    if (fails) errno = Current()->FError;
    return fails ? -1 : result;
  }
  static int Link(const char* from, const char* to) {
    return Fails("link") ? -1 : ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
  }
  static int Remove(const char* path) {
    if (Fails("remove " + std::string(path))) return -1;
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    if (!Current()->FRemoveBlocked.empty() && name == Current()->FRemoveBlocked) {
      errno = EROFS;
      return -1;
    }
    return ::unlink(path);
  }
  static ssize_t Write(int fd, const void* data, std::size_t size) {
    if (Fails("write")) return -1;
    FileFaults& f = *Current();
    std::size_t n = size;
    if (f.FFull) {
      if (f.FRoom == 0) {
        errno = ENOSPC;
        return -1;
      }
      n = size < f.FRoom ? size : f.FRoom;
      f.FRoom -= n;
    }
    const ssize_t done = ::write(fd, data, n);
    if (done > 0) f.FEvents.push_back("write " + std::to_string(done));
    return done;
  }
  static int Fsync(int fd) {
    if (Fails("flush")) return -1;
    struct stat info {};
    ::fstat(fd, &info);
    Current()->FEvents.push_back(S_ISDIR(info.st_mode) ? "flush folder" : "flush file");
    return ::fsync(fd);
  }
  static int Rename(const char* from, const char* to) {
    if (Fails("rename " + std::string(to))) return -1;
    FileFaults& f = *Current();
    std::string name = to;
    name = name.substr(name.rfind('/') + 1);
    f.FEvents.push_back("rename " + name);
    if (!f.FRenameBlocked.empty() && name == f.FRenameBlocked) {
      errno = EACCES;
      return -1;
    }
    const int done = ::rename(from, to);
    // What the file holds from this call on, for the tests that follow a save call by call.
    if (done == 0) f.FRenamed[f.FCalls] = ReadAll(to);
    return done;
  }

  bool FFull = false;
  std::size_t FRoom = 0;
  std::string FRenameBlocked;
  std::string FRemoveBlocked;
  std::vector<std::string> FEvents;
  std::vector<std::string> FKinds;
  std::map<long, std::string> FRenamed;
  long FCalls = 0;
  long FFailAt = 0;
  int FError = 0;
};

}  // namespace qb::test
